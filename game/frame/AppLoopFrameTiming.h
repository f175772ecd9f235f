#pragma once
#include "engine/ui/AppLoop.h"
#include "game/frame/BackendFrameTiming.h"

namespace Game::Utility {

// The app loop's frame timing: its backend's clock and sleep, and the loop's own vertical-sync
// and frame-cap switches. A FrameRateManager given this timing switches the loop's cap off when
// created and is then the one pacer of the app's frames.
class AppLoopFrameTiming : public BackendFrameTiming {
 public:
  using BackendFrameTiming::BackendFrameTiming;

  void SetVSyncEnabled(bool enabled) override { engine::AppLoop::SetVSync(enabled); }
  void SetFrameRateCap(int framesPerSecond) override {
    engine::AppLoop::SetFrameRateCap(framesPerSecond);
  }
};

}  // namespace Game::Utility
