/*
 * Keeps one reminder of each kind on the schedule and reports delivered and clicked notifications
 * to analytics. At start it schedules the two reminders that aim at a fixed local hour, opens the
 * notification service and begins polling it. The wheel reminder follows an event of the wheel
 * view, and the come-back reminder follows a loss of focus or destruction. All of them end in
 * Schedule, reached through ScheduleAt for a local time or ScheduleAfter for a plain delay.
 */
#include "game/services/NativeNotificatonController.h"

#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/progression/SpinTheWheelView.h"
#include "game/services/AnalyticsManager.h"

namespace Game::Modules::LocalNotifcation {

using Services::LocalNotificationService;
using Services::LocalTime;

// idKey is both the preferences key under which Schedule looks for the id of the earlier reminder
// and the key handed on with the new one, so two kinds must not share it.
struct NativeNotificatonController::Kind {
  const char* channelId;
  const char* channelName;
  const char* title;
  const char* body;
  const char* idKey;
};

namespace {
using Kind = NativeNotificatonController::Kind;
const Kind kLeaderboard{"leaderboard", "Leaderboard", "Leaderboard",
                        "Final Push! The leaderboard competition is about to end. Spin now for a "
                        "chance to claim top honors and fantastic prizes. Don't miss out!",
                        NativeNotificatonController::LEADERBOARD_NOTIFICATIONID};
const Kind kDailyLogin{"daily_login_reward", "Daily Login Reward", "Daily Login reward",
                       "Don't miss out on your daily login bonus! Spin into action now and claim "
                       "your free coins.",
                       NativeNotificatonController::DAILYLOGIN_NOTIFICATIONID};
const Kind kSpinWheel{"spin_wheel", "Spin wheel", "Spin wheel",
                      "The Spin Wheel is now available, give it a whirl now!",
                      NativeNotificatonController::SPINWHEEL_NOTIFICATIONID};
const Kind kPlayGame{"play_game", "Play Game", "Play Game",
                     "Feeling lucky? The slots are calling your name in LUMORA MINI! Spin your "
                     "way to fortune and fun. Don't miss out \xE2\x80\x93 your next jackpot could "
                     "be just a spin away!",
                     NativeNotificatonController::PLAYGAME_NOTIFICATIONID};
}  // namespace

void NativeNotificatonController::OnCreate() {
  Singleton::OnCreate();
  // A second instance stops here and leaves its controller unresolved, since only the singleton is
  // meant to schedule.
  if (Instance() != this) return;
  if (!androidNotificaitonController)
    androidNotificaitonController = GetComponent<AndroidNotificaitonController>();
}

void NativeNotificatonController::OnStart() {
  engine::Preferences::SetString(LAST_LOGIN_KEY, LocalTime::Format(engine::WallClock::Now()));
  if (androidNotificaitonController) androidNotificaitonController->RequestAutorization();
  // The argument 0 selects the fixed local hour. Both reminders are rescheduled before Open deals
  // with what fell due while the game was closed, and polling starts after that.
  ScheduleLeaderBoardNotification(0);
  ScheduleDailyLoginNotificaiton(0);
  LocalNotificationService::Instance().Open(engine::WallClock::Now());
  StartRoutine(PollRoutine());
}

void NativeNotificatonController::OnEnable() {
  // Each subscription here has its counterpart in OnDisable with the same object and method, so
  // disabling and enabling again does not leave double handlers.
  SpinWheel::SpinTheWheelView::onWheelTimeScheduled.Add(
      this, &NativeNotificatonController::ScheduleSpinWheelNotificaiton);
  LocalNotificationService::OnNotificationReceived.Add(this,
                                                       &NativeNotificatonController::OnReceived);
  LocalNotificationService::OnNotificationClicked.Add(this,
                                                      &NativeNotificatonController::OnClicked);
}

void NativeNotificatonController::OnDisable() {
  SpinWheel::SpinTheWheelView::onWheelTimeScheduled.Remove(
      this, &NativeNotificatonController::ScheduleSpinWheelNotificaiton);
  LocalNotificationService::OnNotificationReceived.Remove(this,
                                                          &NativeNotificatonController::OnReceived);
  LocalNotificationService::OnNotificationClicked.Remove(this,
                                                         &NativeNotificatonController::OnClicked);
}

// Losing focus and quitting both leave the player a come-back reminder.
void NativeNotificatonController::OnFocus(bool focused) {
  // The new reminder replaces the earlier one, so the 172800 seconds (two days) count from the
  // last time the player left.
  if (!focused) ScedulePlayGameNotification(kPlayGameSeconds);
}

void NativeNotificatonController::OnDestroy() {
  // Destroying a duplicate must not push back the reminder that belongs to the real instance.
  if (Instance() == this) ScedulePlayGameNotification(kPlayGameSeconds);
}

engine::Routine NativeNotificatonController::PollRoutine() {
  for (;;) {
    // Polling comes before the wait, so the first check does not lose a second. The loop has no
    // exit of its own.
    LocalNotificationService::Instance().Poll(engine::WallClock::Now());
    co_await engine::WaitRealSeconds(1);
  }
}

LocalTime::Fields NativeNotificatonController::LeaderboardTime(const LocalTime::Fields& now) {
  LocalTime::Fields at = now;
  // With Sunday as 0, a Wednesday (3) adds 4 days, while a Sunday adds 7 even before 22:00. The
  // day may run past the end of the month; Resolve rolls it over.
  at.day += 7 - now.weekday;
  at.hour = 22;
  at.minute = at.second = 0;
  return at;
}

LocalTime::Fields NativeNotificatonController::DailyLoginTime(const LocalTime::Fields& now) {
  LocalTime::Fields at = now;
  // On the 31st this gives day 32, which Resolve turns into the 1st of the next month.
  at.day += 1;
  at.hour = 16;
  at.minute = at.second = 0;
  return at;
}

void NativeNotificatonController::Schedule(const Kind& kind, LocalNotificationData data) {
  // Without the platform controller no reminder is scheduled, and the callers are not told.
  if (!androidNotificaitonController) return;
  // Cancelling by the stored id before scheduling is what keeps a kind from piling up, for example
  // when focus is lost again and again.
  if (engine::Preferences::HasKey(kind.idKey)) {
    const int id = engine::Preferences::GetInt(kind.idKey);
    androidNotificaitonController->CancelNotification(id);
    engine::Log::Info(std::to_string(id) + ": Local Notificaiton Canceled: " + kind.idKey);
  }
  data.title = kind.title;
  data.body = kind.body;
  data.notificationIDKey = kind.idKey;
  // The channel is registered ahead of the notification on each call, so no separate setup step
  // has to run first.
  androidNotificaitonController->RegisterNotificaitonChannel(
      kind.channelId, kind.channelName, AndroidNotificaitonController::kChannelDescription);
  androidNotificaitonController->ScheduleNotificaiton(data);
}

// A local hour: the delay is split as the platform wants it, and the local time goes along so
// the service keeps the hour through zone and daylight-saving changes.
void NativeNotificatonController::ScheduleAt(const Kind& kind, const LocalTime::Fields& when) {
  const auto target = LocalTime::Resolve(when);
  // Rounding up keeps the delay from ending before the target: 10.2 seconds left become 11. A
  // target already past gives 0 rather than negative parts.
  int64_t left = std::chrono::ceil<std::chrono::seconds>(target - engine::WallClock::Now()).count();
  if (left < 0) left = 0;
  LocalNotificationData data;
  // For example, 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds.
  data.days = static_cast<int32_t>(left / 86400);
  data.hours = static_cast<int32_t>(left / 3600 % 24);
  data.min = static_cast<int32_t>(left / 60 % 60);
  data.sec = static_cast<int32_t>(left % 60);
  // The text is made from the resolved instant, not from `when`, whose day may be 32 or whose hour
  // may be skipped by a clock change.
  data.localFireTime = LocalTime::Format(LocalTime::At(target));
  Schedule(kind, data);
}

// Leaves localFireTime unset, so this reminder is a pure delay and is not tied to a local hour.
void NativeNotificatonController::ScheduleAfter(const Kind& kind, int64_t totalSeconds) {
  LocalNotificationData data;
  data.days = static_cast<int32_t>(totalSeconds / 86400);
  data.hours = static_cast<int32_t>(totalSeconds / 3600 % 24);
  data.min = static_cast<int32_t>(totalSeconds / 60 % 60);
  data.sec = static_cast<int32_t>(totalSeconds % 60);
  Schedule(kind, data);
}

void NativeNotificatonController::ScheduleLeaderBoardNotification(int32_t totalSeconds) {
  if (totalSeconds != 0) return ScheduleAfter(kLeaderboard, totalSeconds);
  ScheduleAt(kLeaderboard, LeaderboardTime(LocalTime::At(engine::WallClock::Now())));
}

void NativeNotificatonController::ScheduleDailyLoginNotificaiton(int32_t totalSeconds) {
  if (totalSeconds != 0) return ScheduleAfter(kDailyLogin, totalSeconds);
  ScheduleAt(kDailyLogin, DailyLoginTime(LocalTime::At(engine::WallClock::Now())));
}

void NativeNotificatonController::ScheduleSpinWheelNotificaiton(int32_t hours, int32_t minutes,
                                                                int32_t seconds) {
  // Widening to 64 bits before multiplying keeps a large hour count from overflowing.
  ScheduleAfter(kSpinWheel, int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds);
}

// Whole hours are kept: a wait of more than a day must not come round early.
void NativeNotificatonController::ScheduleDailySpinWheelNotificaiton(int32_t totalSeconds) {
  // 90000 seconds give 25:0:0 here, and ScheduleAfter later splits that into 1 day and 1 hour.
  const int32_t hours = totalSeconds / 3600;
  const int32_t minutes = totalSeconds / 60 % 60;
  const int32_t seconds = totalSeconds % 60;
  engine::Log::Info("ScheduleSpinWheelNotificaiton => " + std::to_string(hours) + ":" +
                    std::to_string(minutes) + ":" + std::to_string(seconds));
  ScheduleSpinWheelNotificaiton(hours, minutes, seconds);
}

void NativeNotificatonController::ScedulePlayGameNotification(int32_t totalSeconds) {
  ScheduleAfter(kPlayGame, totalSeconds);
}

void NativeNotificatonController::OnReceived(const LocalNotificationService::Delivered& n) {
  // A notification without intent data is not reported as received; clicks have no such condition.
  if (n.intentData.empty()) return;
  if (auto* analytics = Managers::AnalyticsManager::Instance())
    analytics->TrackNotificationEvent("push_notification_received", n.title, n.id);
}

// A click brings the game forward and is reported.
void NativeNotificatonController::OnClicked(const LocalNotificationService::Delivered& n) {
  engine::Platform::BringToFront();
  if (auto* analytics = Managers::AnalyticsManager::Instance())
    analytics->TrackNotificationEvent("push_notification_clicked", n.title, n.id);
}

}  // namespace Game::Modules::LocalNotifcation
