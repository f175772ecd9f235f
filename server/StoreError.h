#pragma once
#include <stdexcept>
#include <string>

namespace server {

// A storage failure (SQLite error, busy database, unopenable file).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace server
