#pragma once
#include <cstdint>
#include <string>

namespace Game::Modules::LocalNotifcation {

// One reminder to post: its texts, the stored-preference key that keeps the posted id, and the
// delay from now until it fires. A reminder tied to a local hour also names that local time
// ("2026-03-08T22:00:00"), so that a move to another zone or a daylight-saving change keeps it
// on that hour; empty for plain delays.
struct LocalNotificationData {
  std::string title, subtitle, body, smallIcon, largeIcon;
  std::string notificationIDKey;
  int32_t days = 0, hours = 0, min = 0, sec = 0;
  std::string localFireTime;
};

}  // namespace Game::Modules::LocalNotifcation
