#pragma once
#include "engine/core/Backend.h"
#include "game/frame/FrameTiming.h"

namespace Game::Utility {

// Frame timing taken from an engine backend's clock and sleep. The Backend interface has no
// vertical-sync or frame-cap switch yet, so those two do nothing.
class BackendFrameTiming : public FrameTiming {
 public:
  explicit BackendFrameTiming(engine::Backend& backend) : backend_(backend) {}

  double Now() override { return backend_.Now(); }
  void SleepMilliseconds(int milliseconds) override { backend_.Sleep(milliseconds / 1000.0); }
  void SetVSyncEnabled(bool /*enabled*/) override {}
  void SetFrameRateCap(int /*framesPerSecond*/) override {}

 private:
  engine::Backend& backend_;
};

}  // namespace Game::Utility
