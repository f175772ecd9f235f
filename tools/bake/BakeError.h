#pragma once
#include <stdexcept>
#include <string>

namespace lumora::bake {

// A catalogue or bake failure; the message is one line that names the asset at fault.
class BakeError : public std::runtime_error {
 public:
  explicit BakeError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace lumora::bake
