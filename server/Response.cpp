/*
 * Builds call results and converts them to and from the wire form. A success holds either a JSON
 * value or shared ready-made text; ToJson inserts such text unparsed, so cached answers skip
 * serialization. Parse rebuilds a Response from the same form.
 */
#include "server/Response.h"

namespace server {
namespace {

std::string Dump(const nlohmann::json& json) {
  // Replace invalid UTF-8 instead of throwing: stored strings come from outside.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

nlohmann::json Response::Data() const {
  if (dataText_) {
    data_ = nlohmann::json::parse(*dataText_, nullptr, false);
    // From here on `data_` holds the result, and ToJson serializes it instead of copying the text.
    dataText_.reset();
  }
  return data_;
}

Response Response::Success(nlohmann::json result) {
  Response response;
  response.data_ = std::move(result);
  return response;
}

Response Response::SuccessText(std::shared_ptr<const std::string> resultText) {
  Response response;
  response.dataText_ = std::move(resultText);
  return response;
}

Response Response::Failure(ErrorCode code, std::string text) {
  Response response;
  response.code = code;
  response.message = std::move(text);
  return response;
}

Response Response::Parse(const std::string& text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("code") || !json["code"].is_number_integer()) {
    return Failure(ErrorCode::InternalError, "unreadable response from the backend");
  }
  // A code this build has no name for is kept as its number and treated as a failure, since only 0
  // counts as success.
  auto code = static_cast<ErrorCode>(json["code"].get<int>());
  if (code == ErrorCode::Ok) return Success(json.value("data", nlohmann::json::object()));
  std::string message;
  if (json.contains("errorMessage") && json["errorMessage"].is_string()) {
    message = json["errorMessage"].get<std::string>();
  }
  return Failure(code, std::move(message));
}

std::string Response::ToJson() const {
  if (Ok()) {
    // The text goes in as it is, so whoever calls SuccessText must pass one complete JSON value.
    return "{\"code\":0,\"data\":" + (dataText_ ? *dataText_ : Dump(data_)) + "}";
  }
  nlohmann::json json;
  json["code"] = static_cast<int>(code);
  json["error"] = ErrorName(code);
  json["errorMessage"] = message;
  return Dump(json);
}

}  // namespace server
