#pragma once
#include <string>

namespace server {

// One call to the service, as both transports deliver it.
struct Request {
  std::string op;      // operation name, e.g. "executeFunction"
  std::string ticket;  // session ticket from login; empty for login itself
  std::string body;    // the arguments: JSON object text; empty means {}
};

}  // namespace server
