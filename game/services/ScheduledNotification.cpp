/*
 * Maps notifications and channels to and from JSON through the free functions that nlohmann::json
 * finds by argument-dependent lookup.
 */
#include "game/services/ScheduledNotification.h"

namespace Game::Services {

void to_json(nlohmann::json& j, const ScheduledNotification& n) {
  j = {{"id", n.id},
       {"channelId", n.channelId},
       {"title", n.title},
       {"body", n.body},
       {"intentData", n.intentData},
       {"fireAtUtc", n.fireAtUtc},
       {"fireAtLocal", n.fireAtLocal}};
}

void from_json(const nlohmann::json& j, ScheduledNotification& n) {
  // The id is the one required key: at throws when it is absent, while the other absent keys take
  // defaults.
  n.id = j.at("id").get<int32_t>();
  n.channelId = j.value("channelId", "");
  n.title = j.value("title", "");
  n.body = j.value("body", "");
  n.intentData = j.value("intentData", "");
  n.fireAtUtc = j.value("fireAtUtc", int64_t{0});
  n.fireAtLocal = j.value("fireAtLocal", "");
}

void to_json(nlohmann::json& j, const NotificationChannel& c) {
  j = {
      {"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}};
}

void from_json(const nlohmann::json& j, NotificationChannel& c) {
  c.id = j.at("id").get<std::string>();
  c.name = j.value("name", "");
  c.description = j.value("description", "");
  // The fallback matches the default in the struct, so a channel stored without an importance
  // compares equal to a fresh one.
  c.importance = j.value("importance", 4);
}

}  // namespace Game::Services
