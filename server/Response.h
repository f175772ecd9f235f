#pragma once
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ErrorCode.h"

namespace server {

// The outcome of one call. Wire form (HTTP body):
//   success  {"code":0,"data":<result>}
//   failure  {"code":1201,"error":"InvalidTicket","errorMessage":"..."}
// A Response is not meant to be read from two threads at once (Data() may parse lazily).
class Response {
 public:
  ErrorCode code = ErrorCode::Ok;
  std::string message;  // failure text; empty on success

  bool Ok() const { return code == ErrorCode::Ok; }
  // A copy of the operation's result on success (null on failure).
  nlohmann::json Data() const;

  // A success carrying `result`.
  static Response Success(nlohmann::json result);
  // A success whose result is already in wire form (answers served from a cache).
  static Response SuccessText(std::shared_ptr<const std::string> resultText);
  // A failure with `code` and `text`.
  static Response Failure(ErrorCode code, std::string text);
  // Reads the wire form back; text that is not a response becomes an InternalError failure.
  static Response Parse(const std::string& text);

  // The wire form.
  std::string ToJson() const;
  // The HTTP status that carries this response.
  int HttpStatus() const { return HttpStatusFor(code); }

 private:
  mutable nlohmann::json data_;
  mutable std::shared_ptr<const std::string> dataText_;
};

}  // namespace server
