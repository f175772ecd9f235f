// The four reminders: when each fires over a table of start times and zones (daylight-saving
// changes included), replacement of the earlier one, the schedule across restarts and what
// became due while the game was closed. No session bus here: delivery is a logged line.
#include <chrono>

#include "engine/platform/Files.h"
#include "engine/platform/Preferences.h"
#include "game/progression/SpinTheWheelView.h"
#include "tests/services/NotificationFixture.h"

namespace lumora::test {
namespace {

using namespace std::chrono_literals;

// Runs the reminder controllers with no desktop to deliver to, so what would be shown ends up in
// the recorded log. Tests set the zone, start a run on a frozen clock and inspect the pending list
// through Only and SecondsAhead. Time moves only when a test freezes the clock anew or advances
// it, which makes exact seconds comparable.
class NotificationScheduleTest : public NotificationFixture {
 protected:
  void SetUp() override {
    NotificationFixture::SetUp();
    // Both variables have to go: with no address set, a D-Bus client may still find the bus socket
    // in the runtime directory.
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    unsetenv("XDG_RUNTIME_DIR");
  }
  // The one pending notification titled `title`.
  ScheduledNotification Only(const std::string& title) {
    const auto found = PendingTitled(title);
    EXPECT_EQ(found.size(), 1u) << title;
    // An EXPECT does not stop the function, so an empty list needs its own result here; front() on
    // it would be undefined. With duplicates the test fails and goes on with the first.
    return found.empty() ? ScheduledNotification{} : found.front();
  }
  // Real elapsed seconds from the frozen clock, not the difference of the local clock readings;
  // the two differ across a daylight-saving change.
  int64_t SecondsAhead(const ScheduledNotification& n) const {
    return std::chrono::duration_cast<std::chrono::seconds>(LocalNotificationService::FireTime(n) -
                                                            engine::WallClock::Now())
        .count();
  }
};

// Gives each expected reminder twice, as local text and as seconds to wait. A wrong zone offset
// can leave one of them right, but not both.
struct FireCase {
  const char* zone;
  const char* start;  // local
  const char* leaderboardAt;
  int64_t leaderboardSeconds;
  const char* dailyAt;
  int64_t dailySeconds;
};

// Adds only the parameter, so the cases share the set-up and helpers of the plain tests.
class ReminderFireTimeTest : public NotificationScheduleTest,
                             public ::testing::WithParamInterface<FireCase> {};

TEST_P(ReminderFireTimeTest, TheLeaderboardAndDailyRemindersLandOnTheirLocalHour) {
  const FireCase& c = GetParam();
  // The zone comes first because Local reads the start text in the current zone.
  SetZone(c.zone);
  // Starting the run is enough to schedule both reminders; the test makes no scheduling call
  // itself.
  StartRun(Local(c.start));
  const ScheduledNotification board = Only("Leaderboard");
  EXPECT_EQ(LocalTime::Format(LocalNotificationService::FireTime(board)), c.leaderboardAt);
  EXPECT_EQ(SecondsAhead(board), c.leaderboardSeconds);
  EXPECT_EQ(board.channelId, "leaderboard");
  const ScheduledNotification daily = Only("Daily Login reward");
  EXPECT_EQ(LocalTime::Format(LocalNotificationService::FireTime(daily)), c.dailyAt);
  EXPECT_EQ(SecondsAhead(daily), c.dailySeconds);
  EXPECT_EQ(daily.channelId, "daily_login_reward");
}

// The daily reminder falls on the next calendar day at 16:00, even when today's 16:00 is still
// ahead: from midnight that is 24 + 16 = 40 h, or 144000 s. In the spring case, 20:00 to 22:00 the
// next day reads as 26 h on the clock but lasts 25 h, or 90000 s; in autumn it lasts 27 h, or
// 97200 s.
INSTANTIATE_TEST_SUITE_P(
    StartTimes, ReminderFireTimeTest,
    ::testing::Values(
        // A Sunday before 22:00 waits for the next Sunday: 7 days and 1 hour.
        FireCase{"Europe/Berlin", "2026-03-01T21:00:00", "2026-03-08T22:00:00", 608400,
                 "2026-03-02T16:00:00", 68400},
        FireCase{"Europe/Berlin", "2026-03-01T22:30:00", "2026-03-08T22:00:00", 603000,
                 "2026-03-02T16:00:00", 63000},
        // Saturday night: the next day at 22:00.
        FireCase{"Europe/Berlin", "2026-02-28T23:30:00", "2026-03-01T22:00:00", 81000,
                 "2026-03-01T16:00:00", 59400},
        // The month's last second before 16:00: 24 h 0 min 1 s.
        FireCase{"Asia/Tokyo", "2026-01-31T15:59:59", "2026-02-01T22:00:00", 108001,
                 "2026-02-01T16:00:00", 86401},
        // Midnight of the year's last day: 40 h; Sunday is in the next year.
        FireCase{"UTC", "2026-12-31T00:00:00", "2027-01-03T22:00:00", 338400, "2027-01-01T16:00:00",
                 144000},
        // Clocks go forward in the night: the local hour holds, one hour fewer to wait.
        FireCase{"Europe/Berlin", "2026-03-28T20:00:00", "2026-03-29T22:00:00", 90000,
                 "2026-03-29T16:00:00", 68400},
        // Clocks go back: one hour more.
        FireCase{"America/New_York", "2026-10-31T20:00:00", "2026-11-01T22:00:00", 97200,
                 "2026-11-01T16:00:00", 75600}));

TEST_F(NotificationScheduleTest, ALocalReminderKeepsItsHourWhenThePlayerChangesZone) {
  SetZone("Europe/Berlin");
  StartRun(Local("2026-03-04T10:00:00"));
  // Changed after scheduling, so only the stored reminder is put to the test. Kept as a fixed
  // instant, 22:00 in Berlin would read 17:00 in New York on that day.
  SetZone("America/New_York");
  const auto fire = LocalNotificationService::FireTime(Only("Leaderboard"));
  EXPECT_EQ(LocalTime::Format(fire), "2026-03-08T22:00:00");
}

TEST_F(NotificationScheduleTest, StartingTwiceLeavesOneReminderOfEachKind) {
  SetZone("Europe/Berlin");
  StartRun(Local("2026-03-04T10:00:00"));
  // Read before the restart, because the second run stores its new id under the same key.
  const int firstBoard =
      engine::Preferences::GetInt(NativeNotificatonController::LEADERBOARD_NOTIFICATIONID);
  // An hour later both reminders still aim at the same times, so a duplicate would not show in the
  // times, only in the counts and ids.
  Restart(Local("2026-03-04T11:00:00"));
  EXPECT_EQ(PendingTitled("Leaderboard").size(), 1u);
  EXPECT_EQ(PendingTitled("Daily Login reward").size(), 1u);
  const int secondBoard =
      engine::Preferences::GetInt(NativeNotificatonController::LEADERBOARD_NOTIFICATIONID);
  EXPECT_NE(firstBoard, secondBoard);
  EXPECT_EQ(Only("Leaderboard").id, secondBoard);
  // The log line proves that the first reminder was cancelled by its own id.
  EXPECT_EQ(
      CountLines(std::to_string(firstBoard) + ": Local Notificaiton Canceled: leaderboard_id"), 1);
  // Every channel carries the shared description and high importance.
  for (const auto& channel : LocalNotificationService::Instance().Channels()) {
    EXPECT_EQ(channel.description, "Genric Notificaitons");
    EXPECT_EQ(channel.importance, 4);
  }
}

TEST_F(NotificationScheduleTest, LosingFocusTwiceKeepsOneComeBackReminderFromTheSecondTime) {
  SetZone("UTC");
  StartRun(Local("2026-03-04T10:00:00"));
  engine::Engine::SetFocused(false);
  engine::WallClock::Advance(5h);
  // Focus has to return in between, so that the next call is a second loss of focus.
  engine::Engine::SetFocused(true);
  engine::Engine::SetFocused(false);
  const ScheduledNotification back = Only("Play Game");
  // 48 h from the second loss at 15:00. Had the reminder of 10:00 been kept, 43 h (154800 s) would
  // be left.
  EXPECT_EQ(SecondsAhead(back), 172800);
  EXPECT_EQ(back.channelId, "play_game");
  EXPECT_EQ(back.intentData, R"({"title": "Notification Cli", "data": ""})");
}

TEST_F(NotificationScheduleTest, TheWheelsLockSchedulesItsReminderAndALaterLockReplacesIt) {
  SetZone("UTC");
  StartRun(Local("2026-03-04T10:00:00"));
  // Raised on the view's static event, with no wheel built; the controller has to be subscribed
  // for a reminder to appear.
  Game::Modules::SpinWheel::SpinTheWheelView::onWheelTimeScheduled.Raise(4, 0, 0);
  EXPECT_EQ(SecondsAhead(Only("Spin wheel")), 4 * 3600);
  Game::Modules::SpinWheel::SpinTheWheelView::onWheelTimeScheduled.Raise(1, 2, 3);
  // 1 h, 2 min and 3 s: 3600 + 120 + 3. Only also checks that the 4 h reminder is gone.
  EXPECT_EQ(SecondsAhead(Only("Spin wheel")), 3723);
  // From seconds: more than a day ahead stays more than a day ahead.
  controller_->ScheduleDailySpinWheelNotificaiton(26 * 3600 + 5);
  // 93605 s. Hours wrapped at 24 would leave 2 h and 5 s, or 7205 s.
  EXPECT_EQ(SecondsAhead(Only("Spin wheel")), 26 * 3600 + 5);
  EXPECT_EQ(CountLines("ScheduleSpinWheelNotificaiton => 26:0:5"), 1);
}

TEST_F(NotificationScheduleTest, TheScheduleSurvivesARestartAndFiresWhileTheGameRuns) {
  SetZone("UTC");
  StartRun(Local("2026-03-04T10:00:00"));
  controller_->ScheduleSpinWheelNotificaiton(0, 10, 0);
  const ScheduledNotification wheel = Only("Spin wheel");
  Restart(Local("2026-03-04T10:05:00"));
  // Compares the whole record, so a change to any compared field in saving or loading shows up,
  // not just a changed time.
  EXPECT_EQ(Only("Spin wheel"), wheel);
  // One second early. The clock stays frozen while the frames run, so 1.5 s of frames must not
  // make the reminder due.
  engine::WallClock::Freeze(Local("2026-03-04T10:09:59"));
  app_.RunFor(1.5);
  EXPECT_EQ(PendingTitled("Spin wheel").size(), 1u);
  // Exactly the due time, which already counts as due.
  engine::WallClock::Freeze(Local("2026-03-04T10:10:00"));
  app_.RunFor(1.5);
  EXPECT_TRUE(PendingTitled("Spin wheel").empty());
  EXPECT_EQ(CountLines("Notification " + std::to_string(wheel.id) +
                       ": Spin wheel - The Spin Wheel is now available, give it a whirl now!"),
            1);
  EXPECT_EQ(LocalNotificationService::Instance().Notifier().Logged(), 1);
  int received = 0;
  // The analytics event is counted as well as the log line, since delivery has to report itself
  // once.
  for (const auto& e : analytics_)
    received += e.find("push_notification_received") != std::string::npos;
  EXPECT_EQ(received, 1);
}

// What fell due while the game was closed: shown once when at most an hour late, else dropped.
TEST_F(NotificationScheduleTest, DueWhileClosedIsShownOnceWhenRecentElseDropped) {
  struct Case {
    std::chrono::seconds late;
    bool shown;
  };
  // The 60 and 61 minute cases mark the edge: exactly an hour late is still shown.
  for (const Case c : {Case{10min, true}, Case{60min, true}, Case{61min, false}, Case{3h, false}}) {
    SetZone("UTC");
    StartRun(Local("2026-03-04T10:00:00"));
    // Due at 11:00, so the restarts below come at 11:10, 12:00, 12:01 and 14:00.
    controller_->ScheduleSpinWheelNotificaiton(1, 0, 0);
    const int id = Only("Spin wheel").id;
    // Counted before the game closes, so that only lines written after the restart enter the
    // comparison.
    const int logged = CountLines("Notification " + std::to_string(id) + ": Spin wheel");
    engine::Engine::Reset();  // the game is closed
    LocalNotificationService::Reset();
    Restart(Local("2026-03-04T11:00:00") + c.late);
    app_.RunFor(1.5);
    EXPECT_EQ(CountLines("Notification " + std::to_string(id) + ": Spin wheel") - logged,
              c.shown ? 1 : 0)
        << c.late.count();
    // The quotes round the title keep this line apart from the one for a shown reminder, which has
    // a colon before the title.
    EXPECT_EQ(CountLines("Notification " + std::to_string(id) + " \"Spin wheel\" fell due while"),
              c.shown ? 0 : 1);
    // Shown or dropped, it must leave the pending list, or it would come up again in a later run.
    EXPECT_TRUE(PendingTitled("Spin wheel").empty());
    engine::Engine::Reset();
    LocalNotificationService::Reset();
    // Each case starts from nothing: a leftover schedule or stored id would be picked up by the
    // next StartRun, and old lines would enter its counts.
    std::filesystem::remove(dir_ / LocalNotificationService::kFileName);
    engine::Preferences::DeleteAll();
    lines_.clear();
  }
}

TEST_F(NotificationScheduleTest, AnUnreadableScheduleStartsEmpty) {
  // Written before the run starts, so the service meets the broken file when it first loads its
  // schedule.
  ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / LocalNotificationService::kFileName, "{oops"));
  SetZone("UTC");
  StartRun(Local("2026-03-04T10:00:00"));
  // The two are the leaderboard and daily reminders that every start schedules; the broken file
  // adds none and does not stop them.
  EXPECT_EQ(LocalNotificationService::Instance().Pending().size(), 2u);
  EXPECT_EQ(CountLines("is unreadable"), 1);
}

}  // namespace
}  // namespace lumora::test
