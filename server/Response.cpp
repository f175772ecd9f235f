#include "server/Response.h"

namespace server {

Response Response::Success(nlohmann::json result) {
  Response response;
  response.data = std::move(result);
  return response;
}

Response Response::Failure(ErrorCode code, std::string text) {
  Response response;
  response.code = code;
  response.message = std::move(text);
  response.data = nullptr;
  return response;
}

Response Response::Parse(const std::string& text) {
  nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object() || !json.contains("code") || !json["code"].is_number_integer()) {
    return Failure(ErrorCode::InternalError, "unreadable response from the backend");
  }
  auto code = static_cast<ErrorCode>(json["code"].get<int>());
  if (code == ErrorCode::Ok) return Success(json.value("data", nlohmann::json::object()));
  std::string message;
  if (json.contains("errorMessage") && json["errorMessage"].is_string()) {
    message = json["errorMessage"].get<std::string>();
  }
  return Failure(code, std::move(message));
}

std::string Response::ToJson() const {
  nlohmann::json json;
  json["code"] = static_cast<int>(code);
  if (Ok()) {
    json["data"] = data;
  } else {
    json["error"] = ErrorName(code);
    json["errorMessage"] = message;
  }
  // Replace invalid UTF-8 instead of throwing: stored strings come from clients.
  return json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace server
