#pragma once
#include "game/frame/FrameTiming.h"

namespace Game::Utility {

// The process's steady clock and thread sleep. Our engine loop has no frame cap and no vertical
// sync of its own, so the two switches have nothing to change.
class SystemFrameTiming : public FrameTiming {
 public:
  double Now() override;
  void SleepMilliseconds(int milliseconds) override;
  void SetVSyncEnabled(bool /*enabled*/) override {}
  void SetFrameRateCap(int /*framesPerSecond*/) override {}
};

}  // namespace Game::Utility
