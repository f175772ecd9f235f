#pragma once
#include "engine/core/Component.h"
#include "game/frame/FrameTiming.h"

namespace Game::Utility {

// Holds a steady frame rate with vertical sync off: at the end of every frame it sleeps until
// shortly before the frame's scheduled end, then spins until it. The schedule is absolute, a
// grid of 1 / TargetFrameRate seconds, so after a stall the following frames run without waiting
// until the schedule has caught up.
class FrameRateManager : public engine::Component {
 public:
  // Engine frame-rate cap set at creation (no cap in effect).
  int MaxRate = 9999;
  // Frames per second to hold; set in the scene.
  float TargetFrameRate = 60.0f;
  // Scheduled end of the current frame, in the timing's clock.
  double currentFrameTime = 0;

  // Seconds before the scheduled end that are spun rather than slept.
  static constexpr double kSpinMargin = 0.01;

  // Timing used by every pacer created from now on; null restores the system clock, which
  // really sleeps. Headless runs that contain a pacer pass a VirtualFrameTiming. The timing must
  // outlive its use.
  static void UseTiming(FrameTiming* timing);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  static FrameTiming& Timing();
  void OnEndOfFrame();
};

}  // namespace Game::Utility
