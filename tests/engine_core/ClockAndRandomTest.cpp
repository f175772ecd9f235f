/*
 * Checks how frames, game time, posted work, logging, random numbers and the wall clock behave,
 * without a display. The clock tests step a headless app by hand with chosen frame lengths, so
 * their results do not depend on how fast the machine runs. Engine state is reset around each of
 * them. The log and wall clock tests change global state without a fixture, so they put it back
 * themselves.
 */
#include <gtest/gtest.h>

#include <thread>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"

namespace engine {
namespace {

class FixedCounter : public Component {
 public:
  int fixed = 0;
  int updates = 0;
  void OnFixedUpdate() override { ++fixed; }
  void OnUpdate() override { ++updates; }
};

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override { Engine::Reset(); }
  void TearDown() override { Engine::Reset(); }
  HeadlessBackend app;
};

TEST_F(ClockTest, LongFrameRunsEveryFixedStepButOneUpdate) {
  auto* c = SceneObject::Create("c")->AddComponent<FixedCounter>();
  app.Step(0.0);  // start it
  // Drops whatever the starting frame counted, so the numbers below belong to the long frame
  // alone.
  c->fixed = c->updates = 0;
  app.Step(2.5);
  EXPECT_FLOAT_EQ(Time::DeltaTime(), 2.5f);
  EXPECT_EQ(c->updates, 1);
  // 2.5 s makes 125 fixed steps of 0.02 s, with no cap on catching up.
  EXPECT_EQ(c->fixed, 125);
}

TEST_F(ClockTest, TimeScaleScalesGameTimeOnly) {
  Time::SetTimeScale(0.5f);
  app.Step(1.0);
  EXPECT_DOUBLE_EQ(Time::GameTime(), 0.5);
  EXPECT_DOUBLE_EQ(Time::RealTime(), 1.0);
  EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f);
}

TEST_F(ClockTest, PostsFromOtherThreadsRunInTheNextFrameInOrder) {
  std::vector<int> got;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) MainThread::Post([&got, i] { got.push_back(i); });
  });
  // Joining first means all three posts are queued before the frame runs, and nothing touches the
  // vector from two threads.
  worker.join();
  EXPECT_TRUE(got.empty());
  app.Step();
  EXPECT_EQ(got, (std::vector<int>{0, 1, 2}));
}

TEST(LogTest, OffSwitchSilencesEveryLevel) {
  std::vector<std::string> lines;
  Log::SetSink([&](LogLevel, std::string_view l) { lines.emplace_back(l); });
  Log::Info("one");
  Log::SetEnabled(false);
  Log::Error("two");
  Log::SetEnabled(true);
  Log::SetSink({});
  EXPECT_EQ(lines, (std::vector<std::string>{"one"}));
}

TEST(RandomTest, SameSeedSameSequence) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const auto x = a.Next();
    EXPECT_EQ(x, b.Next());
    // Two seeds may agree on a single draw by chance, so one difference in a hundred is enough.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
}

TEST(RandomTest, RangesStayInsideTheirBounds) {
  RandomGenerator g(7);
  for (int i = 0; i < 100000; ++i) {
    const int r = g.Range(-3, 4);
    ASSERT_GE(r, -3);
    ASSERT_LT(r, 4);
    const float v = g.Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    const double e = g.ValueExclusive();
    ASSERT_GE(e, 0.0);
    ASSERT_LT(e, 1.0);
  }
  // An empty range gives its lower bound, though the upper bound is otherwise excluded.
  EXPECT_EQ(g.Range(5, 5), 5);
}

TEST(RandomTest, IntegerRangeIsUniform) {
  RandomGenerator g(2026);
  constexpr int kBins = 37, kDraws = 370000;
  std::vector<int> counts(kBins);
  for (int i = 0; i < kDraws; ++i) ++counts[g.Range(0, kBins)];
  double chi2 = 0;
  // Each bin expects 10,000 draws. The fixed seed gives the same counts on every run, so the limit
  // cannot fail at random.
  const double expected = static_cast<double>(kDraws) / kBins;
  for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
  EXPECT_LT(chi2, 70.0);  // 36 degrees of freedom: p < 0.001 beyond ~67.99
}

TEST(WallClockTest, FrozenClockMovesOnlyWhenAdvancedAndRunsOnFromThereWhenUnfrozen) {
  using namespace std::chrono;
  WallClock::Reset();
  const auto at = sys_days{2026y / 3 / 29} + 1h;
  WallClock::Freeze(at);
  EXPECT_EQ(WallClock::Now(), at);
  WallClock::Advance(-90min);
  EXPECT_EQ(WallClock::Now(), at - 90min);
  WallClock::Unfreeze();
  EXPECT_FALSE(WallClock::IsFrozen());
  // The clock goes on from 23:30 of the day before, not from the system time; the five seconds
  // allow for real time passing.
  EXPECT_LT(abs(WallClock::Now() - (at - 90min)), 5s);
  WallClock::Reset();
  EXPECT_EQ(WallClock::Offset(), WallClock::Duration{});
  EXPECT_LT(abs(WallClock::Now() - system_clock::now()), 5s);
}

}  // namespace
}  // namespace engine
