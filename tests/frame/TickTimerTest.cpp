/*
 * Checks a timer component that adds up frame time and raises a tick for each gathered second,
 * next to one event per update and one per fixed update. The fixture counts all three through
 * subscriptions that last as long as the test object. Connection changes are raised as events, and
 * the timer pauses and resumes on them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/frame/InternetConnectionStatus.h"
#include "game/frame/TickTimer.h"

namespace Game::Utility {
namespace {

using engine::Engine;

class TickTimerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    timer = engine::SceneObject::Create("Timer")->AddComponent<TickTimer>();
  }
  void TearDown() override { Engine::Reset(); }

  static void SetConnected(bool connected) {
    InternetConnectionStatus::OnInternetConnectionStatusChanged.Raise(connected);
  }

  TickTimer* timer = nullptr;
  int ticks = 0, updateTicks = 0, fixedTicks = 0;
  engine::Event<>::Subscription s1 = TickTimer::OnTick.Add([this] { ++ticks; });
  engine::Event<>::Subscription s2 = TickTimer::OnUpdateTick.Add([this] { ++updateTicks; });
  engine::Event<>::Subscription s3 = TickTimer::OnFixedUpdateTick.Add([this] { ++fixedTicks; });
  // A quarter of a second is exact in binary, so four frames add up to exactly 1 and the tick
  // falls on frames 4 and 8 without rounding drift.
  engine::HeadlessBackend app{0.25};
};

TEST_F(TickTimerTest, TicksOncePerGatheredSecond) {
  std::vector<int> afterEachFrame;
  for (int i = 0; i < 9; ++i) {
    app.Step();
    afterEachFrame.push_back(ticks);
  }
  EXPECT_EQ(afterEachFrame, (std::vector<int>{0, 0, 0, 1, 1, 1, 1, 2, 2}));
  EXPECT_EQ(updateTicks, 9);
}

TEST_F(TickTimerTest, LongFrameTicksOnceAndCarriesTheRestToTheNextFrames) {
  const double frame = 1.0 / 60;
  // One frame raises at most one tick: 2.5 leaves 1.5, the next frame ticks again and leaves about
  // 0.52, and the third only adds to that.
  app.Step(2.5);
  EXPECT_EQ(ticks, 1);
  app.Step(frame);
  EXPECT_EQ(ticks, 2);
  app.Step(frame);
  EXPECT_EQ(ticks, 2);
  EXPECT_NEAR(timer->tickTimer, 0.5 + 2 * frame, 1e-5);
}

TEST_F(TickTimerTest, LostConnectionStopsTickAndUpdateTickButNotTheFixedTick) {
  app.Step();
  SetConnected(false);
  const int updatesBefore = updateTicks;
  const int fixedBefore = fixedTicks;
  app.RunFor(5);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(updateTicks, updatesBefore);
  EXPECT_GT(fixedTicks, fixedBefore);
  EXPECT_FLOAT_EQ(timer->tickTimer, 0.25f) << "paused time is not gathered";

  SetConnected(true);
  // Three more frames add 0.75 to the 0.25 kept from before the pause, which gives exactly one
  // tick.
  app.RunFor(0.75);
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(updateTicks, updatesBefore + 3);
}

TEST_F(TickTimerTest, DisabledTimerDoesNotFollowTheConnectionStatus) {
  timer->SetEnabled(false);
  // The timer misses this change while disabled, so it still counts as connected when enabled
  // again and ticks after one second.
  SetConnected(false);
  timer->SetEnabled(true);
  app.RunFor(1);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace Game::Utility
