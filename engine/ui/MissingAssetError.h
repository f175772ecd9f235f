#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// An asset that is not where the library looked; what() is one line naming it and the folder.
class MissingAssetError : public std::runtime_error {
 public:
  explicit MissingAssetError(const std::string& line) : std::runtime_error(line) {}
};

}  // namespace engine
