#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/frame/Singleton.h"
#include "game/services/AndroidNotificaitonController.h"
#include "game/services/LocalNotificationService.h"
#include "game/services/LocalTime.h"

namespace Game::Modules::LocalNotifcation {

// Schedules the four reminders (leaderboard end, daily login bonus, wheel unlocked, come back),
// each replacing its earlier one, and reports notifications received and clicked.
class NativeNotificatonController : public Utility::Singleton<NativeNotificatonController> {
 public:
  static constexpr const char* LEADERBOARD_NOTIFICATIONID = "leaderboard_id";
  static constexpr const char* DAILYLOGIN_NOTIFICATIONID = "daily_login_id";
  static constexpr const char* SPINWHEEL_NOTIFICATIONID = "spin_wheel_id";
  static constexpr const char* PLAYGAME_NOTIFICATIONID = "play_game_id";
  static constexpr const char* LAST_LOGIN_KEY = "last_login_key";
  static constexpr int32_t kPlayGameSeconds = 172800;

  engine::Ptr<AndroidNotificaitonController> androidNotificaitonController;

  // 0: the coming Sunday 22:00 local (a week later on a Sunday); else after totalSeconds.
  void ScheduleLeaderBoardNotification(int32_t totalSeconds);
  // 0: the next day 16:00 local; else after totalSeconds.
  void ScheduleDailyLoginNotificaiton(int32_t totalSeconds);
  void ScheduleSpinWheelNotificaiton(int32_t hours, int32_t minutes, int32_t seconds);
  void ScheduleDailySpinWheelNotificaiton(int32_t totalSeconds);
  void ScedulePlayGameNotification(int32_t totalSeconds);

  // The local times the fixed reminders aim at, from the local time `now`.
  static Services::LocalTime::Fields LeaderboardTime(const Services::LocalTime::Fields& now);
  static Services::LocalTime::Fields DailyLoginTime(const Services::LocalTime::Fields& now);

  // One kind of reminder: its channel, texts and id key.
  struct Kind;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;
  void OnDestroy() override;

 private:
  void Schedule(const Kind& kind, LocalNotificationData data);
  void ScheduleAt(const Kind& kind, const Services::LocalTime::Fields& when);
  void ScheduleAfter(const Kind& kind, int64_t totalSeconds);
  void OnReceived(const Services::LocalNotificationService::Delivered& n);
  void OnClicked(const Services::LocalNotificationService::Delivered& n);
  engine::Routine PollRoutine();
};

}  // namespace Game::Modules::LocalNotifcation
