#include <gtest/gtest.h>

#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/AppLoop.h"
#include "game/frame/AppLoopFrameTiming.h"
#include "game/frame/FrameRateManager.h"

namespace Game::Utility {
namespace {

// A backend whose clock moves a little at every read, as a real one does, and jumps on sleeps.
class ReadCostBackend : public engine::HeadlessBackend {
 public:
  double Now() override {
    reads_ += 0.0001;
    return engine::HeadlessBackend::Now() + reads_;
  }

 private:
  double reads_ = 0;
};

// The app's frames are paced by the pacer alone: it switches the loop's own cap off, and the
// frames the loop runs end on the pacer's grid.
TEST(AppLoopPacingTest, ThePacerTakesOverFromTheLoopsCapAndFramesEndOnItsGrid) {
  engine::Engine::Reset();
  ReadCostBackend backend;
  engine::AppLoop::SetFrameRateCap(60);
  AppLoopFrameTiming timing(backend);
  FrameRateManager::UseTiming(&timing);
  auto* pacer = engine::SceneObject::Create("Pacer")->AddComponent<FrameRateManager>();
  pacer->TargetFrameRate = 50;
  EXPECT_EQ(engine::AppLoop::FrameRateCap(), pacer->MaxRate) << "the loop's cap is off";
  const double start = pacer->currentFrameTime;

  std::vector<double> ends;
  int frames = 0;
  engine::AppLoop::Options loop;
  loop.beforeFrame = [&] {
    if (frames > 0) ends.push_back(backend.Now());
    return ++frames <= 10;
  };
  engine::AppLoop::Run(backend, loop);
  ASSERT_EQ(ends.size(), 10u);
  for (size_t i = 0; i < ends.size(); ++i) {
    EXPECT_NEAR(ends[i] - start, (i + 1) / 50.0, 0.002) << "frame " << i;
  }
  engine::Engine::Reset();
  FrameRateManager::UseTiming(nullptr);
  engine::AppLoop::SetFrameRateCap(60);
}

}  // namespace
}  // namespace Game::Utility
