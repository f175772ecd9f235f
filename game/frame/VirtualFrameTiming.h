#pragma once
#include "game/frame/FrameTiming.h"

namespace Game::Utility {

// A clock that only moves when read or slept on, for headless runs: pacing against it never
// blocks, yet the pacer's schedule works as on a real clock. Each reading moves it on by
// readCost seconds, as the time a spinning loop spends.
class VirtualFrameTiming : public FrameTiming {
 public:
  double Now() override {
    const double t = now;
    now += readCost;
    return t;
  }
  void SleepMilliseconds(int milliseconds) override {
    if (milliseconds > 0) now += milliseconds / 1000.0;
  }
  void SetVSyncEnabled(bool /*enabled*/) override {}
  void SetFrameRateCap(int /*framesPerSecond*/) override {}

  // Current virtual time in seconds.
  double now = 0;
  // Seconds each reading moves the clock on.
  double readCost = 0.0001;
};

}  // namespace Game::Utility
