#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Services {

// A notification waiting in the desktop schedule. It fires at `fireAtLocal` (a wall-clock time
// in the device's zone, resolved afresh every time) when that is set, else at `fireAtUtc`.
struct ScheduledNotification {
  int32_t id = 0;
  std::string channelId;
  std::string title;
  std::string body;
  std::string intentData;
  int64_t fireAtUtc = 0;  // seconds since the epoch
  std::string fireAtLocal;

  bool operator==(const ScheduledNotification&) const = default;
};

// A notification channel: where notifications are posted, with its importance.
struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int32_t importance = 4;  // high

  bool operator==(const NotificationChannel&) const = default;
};

void to_json(nlohmann::json& j, const ScheduledNotification& n);
void from_json(const nlohmann::json& j, ScheduledNotification& n);
void to_json(nlohmann::json& j, const NotificationChannel& c);
void from_json(const nlohmann::json& j, NotificationChannel& c);

}  // namespace Game::Services
