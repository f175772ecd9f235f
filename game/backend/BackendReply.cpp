/*
 * Builds the replies that do not come straight from a service result: local failures, and answers
 * parsed from wire text.
 */
#include "game/backend/BackendReply.h"

namespace Game::Networking::PlayFab {

BackendReply BackendReply::Unavailable(std::string message) {
  return {kServiceUnavailable, "ServiceUnavailable", std::move(message), nullptr};
}

BackendReply BackendReply::FromWire(const std::string& text) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // takes the InternalError path.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (!j.is_object() || !j.contains("code") || !j["code"].is_number_integer())
    return {kInternalError, "InternalError", "unreadable answer from the backend", nullptr};
  BackendReply reply;
  reply.code = j["code"].get<int>();
  if (reply.Ok()) {
    // A success without "data" carries an empty object.
    reply.data = j.value("data", nlohmann::json::object());
    return reply;
  }
  if (auto it = j.find("error"); it != j.end() && it->is_string())
    reply.error = it->get<std::string>();
  if (auto it = j.find("errorMessage"); it != j.end() && it->is_string())
    reply.message = it->get<std::string>();
  return reply;
}

}  // namespace Game::Networking::PlayFab
