#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
struct Sprite;
}  // namespace engine

namespace Game::FP::UI {

// Frame-by-frame pictures on a scene sprite (the renderer on its own object).
class SpriteAnimation : public engine::Component {
 public:
  std::vector<std::shared_ptr<const engine::Sprite>> animationFrames;
  float frameRate = 0.1f;               // seconds per frame
  bool repeatAnimation = true;          // start again after the last frame
  float totalAnimationDuration = 5.0f;  // seconds until it stops; 0 or less: no limit
  bool callOnEnable = false;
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

 private:
  engine::SpriteRenderer* target_ = nullptr;
  bool animating_ = false;
};

}  // namespace Game::FP::UI
