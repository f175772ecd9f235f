#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Networking::PlayFab {

// One request to the backend, as both transports carry it.
struct BackendRequest {
  std::string op;      // operation name, e.g. "executeFunction"
  std::string ticket;  // session ticket; empty for the login itself
  std::string body;    // the arguments as JSON object text
};

// The backend's answer to one request: code 0 with the operation's result, or a numeric error
// code with its name and message. Wire form of the HTTP API:
//   {"code":0,"data":<result>}   {"code":1201,"error":"InvalidTicket","errorMessage":"..."}
struct BackendReply {
  int code = 0;
  std::string error;    // the code's name; empty on success
  std::string message;  // empty on success
  nlohmann::json data;  // the result on success

  bool Ok() const { return code == 0; }

  // A failure made on this side ("the backend did not answer").
  static BackendReply Unavailable(std::string message);
  // The reply in wire-form `text`; text that is not one becomes an InternalError failure.
  static BackendReply FromWire(const std::string& text);

  static constexpr int kServiceUnavailable = 1500;
  static constexpr int kInternalError = 1501;
};

}  // namespace Game::Networking::PlayFab
