#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Image;
struct Sprite;
}  // namespace engine

namespace Game::FP::UI {

// Frame-by-frame pictures on an interface image (the image on its own object).
class UIImageAnimation : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> animationFrames;
  float frameRate = 0.1f;               // seconds per frame
  bool repeatAnimation = true;          // start again after the last frame
  float totalAnimationDuration = 5.0f;  // seconds until it stops; 0 or less: no limit
  bool callOnEnable = false;
  int delay = 0;  // whole seconds to wait, hidden, before starting
  int currentFrame = 0;

  // From the first frame (after the delay, where there is one).
  void CallForAnimation();
  // Shows a frame now and every frameRate seconds; stops after totalAnimationDuration.
  void StartAnimation();
  // Shows frame currentFrame and moves on.
  void PlayAnimation();
  void StopAnimation();
  bool IsAnimating() const { return animating_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine DelayThenStart();
  engine::Image* target_ = nullptr;
  bool animating_ = false;
  bool delayed_ = false;  // the wait before this start is done
};

}  // namespace Game::FP::UI
