#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
struct Sprite;
}

namespace Game::FP::UI {

// Frame-by-frame pictures stepped on a timer; the derived class puts each frame on its target
// (a scene sprite or an interface image).
class FrameAnimation : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> animationFrames;
  float frameRate = 0.1f;               // seconds per frame
  bool repeatAnimation = true;          // start again after the last frame
  float totalAnimationDuration = 5.0f;  // seconds until it stops; 0 or less: no limit
  bool callOnEnable = false;
  int currentFrame = 0;

  // From the first frame.
  virtual void CallForAnimation();
  // Shows a frame now and every frameRate seconds; stops after totalAnimationDuration.
  void StartAnimation();
  // Shows frame currentFrame and moves on.
  void PlayAnimation();
  void StopAnimation();
  bool IsAnimating() const { return animating_; }

 protected:
  void OnEnable() override;
  // Puts `frame` on the target.
  virtual void ShowFrame(const std::shared_ptr<const engine::Sprite>& frame) = 0;

 private:
  bool animating_ = false;
};

}  // namespace Game::FP::UI
