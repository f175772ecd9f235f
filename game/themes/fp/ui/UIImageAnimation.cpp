#include "game/themes/fp/ui/UIImageAnimation.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Game::FP::UI {

void UIImageAnimation::OnCreate() {
  target_ = Owner()->GetComponent<engine::Image>();
}

void UIImageAnimation::OnEnable() {
  if (callOnEnable) CallForAnimation();
}

void UIImageAnimation::OnDisable() {
  if (animating_) StopAnimation();
}

engine::Routine UIImageAnimation::DelayThenStart() {
  if (target_) target_->SetEnabled(false);
  co_await engine::WaitSeconds(delay);
  if (target_) target_->SetEnabled(true);
  CallForAnimation();
}

void UIImageAnimation::CallForAnimation() {
  if (delay > 0 && !delayed_) {
    delayed_ = true;
    if (IsActiveAndEnabled()) StartRoutine(DelayThenStart());
    return;
  }
  delayed_ = false;
  currentFrame = 0;
  if (animationFrames.empty()) {
    engine::Log::Error("No animation frames assigned!");
    return;
  }
  StartAnimation();
}

void UIImageAnimation::StartAnimation() {
  CancelInvoke();
  animating_ = true;
  PlayAnimation();
  if (!animating_) return;
  InvokeRepeating("PlayAnimation", frameRate, frameRate, [this] { PlayAnimation(); });
  if (totalAnimationDuration > 0)
    Invoke("StopAnimation", totalAnimationDuration, [this] { StopAnimation(); });
}

void UIImageAnimation::PlayAnimation() {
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

void UIImageAnimation::StopAnimation() {
  CancelInvoke();
  animating_ = false;
  engine::Log::Info("Animation stopped.");
}

}  // namespace Game::FP::UI
