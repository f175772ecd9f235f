/*
 * Paces the engine loop from its end-of-frame event, where each call moves the deadline one frame
 * on and waits for it. The deadline starts from the clock in use at creation, so UseTiming has to
 * be called before that.
 */
#include "game/frame/FrameRateManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/frame/SystemFrameTiming.h"

namespace Game::Utility {
namespace {
FrameTiming* g_timing = nullptr;
}  // namespace

void FrameRateManager::UseTiming(FrameTiming* timing) {
  g_timing = timing;
}

FrameTiming& FrameRateManager::Timing() {
  static SystemFrameTiming system;
  return g_timing ? *g_timing : system;
}

void FrameRateManager::OnCreate() {
  FrameTiming& timing = Timing();
  timing.SetVSyncEnabled(false);
  timing.SetFrameRateCap(MaxRate);
  currentFrameTime = timing.Now();
}

void FrameRateManager::OnEnable() {
  engine::Engine::EndOfFrame().Add(this, &FrameRateManager::OnEndOfFrame);
}

void FrameRateManager::OnDisable() {
  engine::Engine::EndOfFrame().Remove(this, &FrameRateManager::OnEndOfFrame);
}

void FrameRateManager::OnEndOfFrame() {
  FrameTiming& timing = Timing();
  currentFrameTime += 1.0 / TargetFrameRate;
  // At 60 frames per second, a frame that took 4 ms leaves 16.67 - 4 - 10 = 2.67 ms, floored to a
  // 2 ms sleep.
  const double sleepFor = currentFrameTime - timing.Now() - kSpinMargin;
  if (sleepFor > 0) timing.SleepMilliseconds(static_cast<int>(std::floor(sleepFor * 1000.0)));
  // The last stretch is spun for precision.
  while (timing.Now() < currentFrameTime) {
  }
}

}  // namespace Game::Utility
