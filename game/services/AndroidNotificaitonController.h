#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/services/LocalNotificationData.h"

namespace Game::Modules::LocalNotifcation {

// Talks to the device's local-notification service: permission, channels and posting. On the
// desktop the service is Services::LocalNotificationService.
class AndroidNotificaitonController : public engine::Component {
 public:
  static constexpr const char* kPermission = "android.permission.POST_NOTIFICATIONS";
  static constexpr const char* kChannelDescription = "Genric Notificaitons";

  // The channel registered last; notifications are posted on it.
  std::string channelName;

  void RequestAutorization();
  void RegisterNotificaitonChannel(const std::string& channelId, const std::string& channelName,
                                   const std::string& description);
  // Posts `data` on the remembered channel, firing after its delay (or at its local time), and
  // stores the id under data.notificationIDKey.
  void ScheduleNotificaiton(const LocalNotificationData& data);
  // Cancels the notification `id`.
  void CancelNotification(int id);
};

}  // namespace Game::Modules::LocalNotifcation
