#include "game/themes/fp/ui/SpriteAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace Game::FP::UI {

void SpriteAnimation::OnCreate() {
  target_ = Owner()->GetComponent<engine::SpriteRenderer>();
}

void SpriteAnimation::OnEnable() {
  if (callOnEnable) CallForAnimation();
}

void SpriteAnimation::CallForAnimation() {
  currentFrame = 0;
  if (animationFrames.empty()) {
    engine::Log::Error("No animation frames assigned!");
    return;
  }
  StartAnimation();
}

void SpriteAnimation::StartAnimation() {
  CancelInvoke();
  animating_ = true;
  PlayAnimation();
  if (!animating_) return;
  InvokeRepeating("PlayAnimation", frameRate, frameRate, [this] { PlayAnimation(); });
  if (totalAnimationDuration > 0)
    Invoke("StopAnimation", totalAnimationDuration, [this] { StopAnimation(); });
}

void SpriteAnimation::PlayAnimation() {
  if (currentFrame >= static_cast<int>(animationFrames.size())) {
    if (!repeatAnimation) {
      StopAnimation();
      return;
    }
    currentFrame = 0;
  }
  if (target_) target_->SetSprite(animationFrames[currentFrame]);
  ++currentFrame;
}

void SpriteAnimation::StopAnimation() {
  CancelInvoke();
  animating_ = false;
  engine::Log::Info("Animation stopped.");
}

}  // namespace Game::FP::UI
