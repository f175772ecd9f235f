#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "server/ErrorCode.h"

namespace server {

// The outcome of one call. Wire form (HTTP body):
//   success  {"code":0,"data":<result>}
//   failure  {"code":1201,"error":"InvalidTicket","errorMessage":"..."}
struct Response {
  ErrorCode code = ErrorCode::Ok;
  std::string message;                              // failure text; empty on success
  nlohmann::json data = nlohmann::json::object();  // the operation's result on success

  bool Ok() const { return code == ErrorCode::Ok; }

  // A success carrying `result`.
  static Response Success(nlohmann::json result);
  // A failure with `code` and `text`.
  static Response Failure(ErrorCode code, std::string text);
  // Reads the wire form back; text that is not a response becomes an InternalError failure.
  static Response Parse(const std::string& text);

  // The wire form.
  std::string ToJson() const;
  // The HTTP status that carries this response.
  int HttpStatus() const { return HttpStatusFor(code); }
};

}  // namespace server
