#pragma once
#include <stdexcept>
#include <string>

namespace server {

// A storage failure (SQLite error, busy database, unopenable file).
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The transaction lost a race with another one (serialisation failure, deadlock, a unique key
// taken meanwhile); it was rolled back and running the request again may succeed.
class StoreConflict : public StoreError {
 public:
  using StoreError::StoreError;
};

// The transaction ran past the time one request may take and was interrupted; it changed
// nothing.
class StoreTimeout : public StoreError {
 public:
  using StoreError::StoreError;
};

// The database cannot be reached (it is down or restarting, or the connection broke).
class StoreUnavailable : public StoreError {
 public:
  using StoreError::StoreError;
};

}  // namespace server
