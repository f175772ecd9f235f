#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/frame/FrameRateManager.h"
#include "game/frame/VirtualFrameTiming.h"

namespace Game::Utility {
namespace {

using engine::Engine;

// The virtual clock, with its sleeps and switches recorded.
class ScriptedTiming : public VirtualFrameTiming {
 public:
  ScriptedTiming() { now = 100.0; }
  void SleepMilliseconds(int milliseconds) override {
    sleeps.push_back(milliseconds);
    VirtualFrameTiming::SleepMilliseconds(milliseconds);
  }
  void SetVSyncEnabled(bool enabled) override { vsync = enabled; }
  void SetFrameRateCap(int framesPerSecond) override { cap = framesPerSecond; }

  static constexpr double kReadCost = 0.0001;  // VirtualFrameTiming's default
  std::vector<int> sleeps;
  bool vsync = true;
  int cap = 0;
};

class FrameRateManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    FrameRateManager::UseTiming(&timing);
    pacer = engine::SceneObject::Create("Pacer")->AddComponent<FrameRateManager>();
    start = pacer->currentFrameTime;
  }
  void TearDown() override {
    Engine::Reset();
    FrameRateManager::UseTiming(nullptr);
  }

  // Runs one frame whose work takes `work` seconds; returns when the frame ended.
  double Frame(double work) {
    timing.now += work;
    app.Step(1.0 / 60);
    return timing.now;
  }
  double Grid(int frame) const { return start + frame / 60.0; }

  ScriptedTiming timing;
  FrameRateManager* pacer = nullptr;
  double start = 0;
  engine::HeadlessBackend app;
};

TEST_F(FrameRateManagerTest, SwitchesVSyncOffAndLiftsTheEngineCap) {
  EXPECT_FALSE(timing.vsync);
  EXPECT_EQ(timing.cap, 9999);
}

TEST_F(FrameRateManagerTest, FramesEndOnTheGridAfterSleepingAllButTheLastTenMilliseconds) {
  for (int k = 1; k <= 5; ++k) {
    const double end = Frame(0.002);
    EXPECT_GE(end, Grid(k)) << "frame " << k;
    EXPECT_LT(end, Grid(k) + 3 * ScriptedTiming::kReadCost) << "frame " << k;
  }
  // 16.7 ms per frame, 2 ms of work, 10 ms spun: 4 whole milliseconds slept.
  EXPECT_EQ(timing.sleeps, (std::vector<int>{4, 4, 4, 4, 4}));
}

TEST_F(FrameRateManagerTest, AfterAStallFramesRunWithoutWaitingUntilTheGridIsCaughtUp) {
  Frame(0.002);
  Frame(0.002);
  const double stallEnd = Frame(0.110);  // frame 3 overruns into frame 9's slot
  EXPECT_GT(stallEnd, Grid(8));
  EXPECT_LT(stallEnd, Grid(9));
  timing.sleeps.clear();

  // Frames 4 to 8 are already late: no sleep and no spin.
  for (int k = 4; k <= 8; ++k) {
    const double before = timing.now;
    const double end = Frame(0.0);
    EXPECT_LT(end - before, 3 * ScriptedTiming::kReadCost) << "frame " << k;
  }
  EXPECT_TRUE(timing.sleeps.empty());

  // The schedule is absolute: later frames end on the original grid again.
  for (int k = 9; k <= 12; ++k) {
    const double end = Frame(0.002);
    EXPECT_GE(end, Grid(k)) << "frame " << k;
    EXPECT_LT(end, Grid(k) + 3 * ScriptedTiming::kReadCost) << "frame " << k;
  }
  EXPECT_FALSE(timing.sleeps.empty());
}

TEST_F(FrameRateManagerTest, DisabledPacerDoesNotWait) {
  pacer->SetEnabled(false);
  const double before = timing.now;
  Frame(0.0);
  Frame(0.0);
  EXPECT_LT(timing.now - before, 0.001);
}

}  // namespace
}  // namespace Game::Utility
