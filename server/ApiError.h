#pragma once
#include <stdexcept>
#include <string>

#include "server/ErrorCode.h"

namespace server {

// Thrown inside a request to fail it with `code`; the request's transaction is rolled back.
class ApiError : public std::runtime_error {
 public:
  ApiError(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}

  ErrorCode code() const { return code_; }

 private:
  ErrorCode code_;
};

}  // namespace server
