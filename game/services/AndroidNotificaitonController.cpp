/*
 * Turns reminder descriptions into entries of the shared LocalNotificationService, which keeps the
 * schedule and delivers it. A channel has to be registered before anything is scheduled, because
 * scheduling posts on the channel remembered from the last registration. The id the service hands
 * back goes into the stored preferences, where a later cancel can find it.
 */
#include "game/services/AndroidNotificaitonController.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "game/services/LocalNotificationService.h"
#include "game/services/LocalTime.h"

namespace Game::Modules::LocalNotifcation {

using Services::LocalNotificationService;

namespace {
// Handed back by the platform when the notification opens the app.
constexpr const char* kIntentData = R"({"title": "Notification Cli", "data": ""})";
}  // namespace

void AndroidNotificaitonController::RequestAutorization() {
  auto& service = LocalNotificationService::Instance();
  if (!service.HasPermission()) service.RequestPermission();
  engine::Log::Info("Notificaiton Authorization is done");
}

void AndroidNotificaitonController::RegisterNotificaitonChannel(const std::string& channelId,
                                                                const std::string& name,
                                                                const std::string& description) {
  LocalNotificationService::Instance().RegisterChannel({channelId, name, description, 4});
  channelName = channelId;
  engine::Log::Info(channelId + " :Notificaiton Channel Registered: " + name);
}

void AndroidNotificaitonController::ScheduleNotificaiton(const LocalNotificationData& data) {
  using namespace std::chrono;
  // A day counts as a fixed 24 hours, so days = 1 and hours = 2 fire 26 hours from now, whatever
  // the local clock does in between.
  const auto fireAt = engine::WallClock::Now() + hours(24 * data.days) + hours(data.hours) +
                      minutes(data.min) + seconds(data.sec);
  Services::ScheduledNotification n;
  n.channelId = channelName;
  n.title = data.title;
  n.body = data.body;
  n.intentData = kIntentData;
  n.fireAtUtc = duration_cast<seconds>(fireAt.time_since_epoch()).count();
  n.fireAtLocal = data.localFireTime;
  // Send adds an entry and never replaces a pending one. To move a reminder, cancel the id stored
  // under its key first, since the lines below overwrite that id.
  const int id = LocalNotificationService::Instance().Send(n);
  engine::Log::Info("Notification Sceduled for: " +
                    Services::LocalTime::Format(LocalNotificationService::FireTime(n)));
  engine::Preferences::SetInt(data.notificationIDKey, id);
  engine::Preferences::Save();
}

void AndroidNotificaitonController::CancelNotification(int id) {
  LocalNotificationService::Instance().Cancel(id);
}

}  // namespace Game::Modules::LocalNotifcation
