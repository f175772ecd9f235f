#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class DemoReels;

// Runs the test scene: development keys (S spin, T toast, Escape quit), the status line's
// frame rate and tap count, and the timers that move the fill gauges.
class TestSceneController : public engine::Component {
 public:
  engine::Ptr<DemoReels> reels;
  engine::Ptr<engine::Text> status;
  engine::Ptr<engine::Image> ring;
  engine::Ptr<engine::Image> meter;
  engine::Ptr<engine::Image> bar;
  int taps = 0;

  // Counts a tap for the status line.
  void CountTap() { ++taps; }
  // Shows the demo toast.
  static void ShowToast();

 protected:
  void OnUpdate() override;

 private:
  float smoothedDt_ = 1.f / 60;
  float clock_ = 0;
  int shownTaps_ = -1;
  int shownFps_ = -1;
};
