// Delivery through the desktop's notification server: the test owns the server name on a
// private session bus (with_session_bus.sh starts and stops the bus), sees what the game shows
// and clicks it.
#include <chrono>
#include <thread>

#include "engine/platform/HeadlessPlatformServices.h"
#include "tests/services/NotificationFixture.h"
#include "tests/services/NotificationListener.h"

namespace lumora::test {
namespace {

class NotificationBusTest : public NotificationFixture {
 protected:
  // Steps frames until `done`, for at most a few seconds of real time (the bus is another
  // process).
  bool StepUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      app_.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }
};

TEST_F(NotificationBusTest, ADueReminderReachesTheServerAndAClickBringsTheGameForward) {
  ASSERT_NE(std::getenv("DBUS_SESSION_BUS_ADDRESS"), nullptr) << "run through with_session_bus.sh";
  NotificationListener listener;
  ASSERT_TRUE(listener.Ready());
  SetZone("UTC");
  StartRun(Local("2026-03-04T10:00:00"));
  controller_->ScheduleSpinWheelNotificaiton(0, 10, 0);
  const int id = PendingTitled("Spin wheel").front().id;

  engine::WallClock::Freeze(Local("2026-03-04T10:10:00"));
  app_.RunFor(1.1);
  ASSERT_TRUE(listener.WaitForCalls(1));
  const auto call = listener.Calls().front();
  EXPECT_EQ(call.summary, "Spin wheel");
  EXPECT_EQ(call.body, "The Spin Wheel is now available, give it a whirl now!");
  EXPECT_EQ(call.appName, "Lumora Mini");
  EXPECT_NE(std::find(call.actions.begin(), call.actions.end(), "default"), call.actions.end());
  EXPECT_EQ(LocalNotificationService::Instance().Notifier().ShownOnDesktop(), 1);
  EXPECT_EQ(LocalNotificationService::Instance().Notifier().Logged(), 0);

  auto* headless = engine::Platform::Headless();
  ASSERT_NE(headless, nullptr);
  const int raisedBefore = headless->BroughtToFront();
  listener.Click(call.id);
  const std::string clicked =
      "push_notification_clicked|notification_name=Spin wheel|notification_id=" +
      std::to_string(id) + "|notification_type=push";
  EXPECT_TRUE(StepUntil([&] {
    return std::find(analytics_.begin(), analytics_.end(), clicked) != analytics_.end();
  })) << "no click event";
  EXPECT_EQ(headless->BroughtToFront(), raisedBefore + 1);
  // A click is reported once.
  app_.RunFor(2.2);
  EXPECT_EQ(std::count(analytics_.begin(), analytics_.end(), clicked), 1);
}

}  // namespace
}  // namespace lumora::test
