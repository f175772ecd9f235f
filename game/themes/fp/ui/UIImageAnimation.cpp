/*
 * Adds a hidden wait before the frame timer starts, and stops the timer when the component is
 * disabled.
 */
#include "game/themes/fp/ui/UIImageAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Game::FP::UI {

void UIImageAnimation::OnCreate() {
  target_ = Owner()->GetComponent<engine::Image>();
}

void UIImageAnimation::OnDisable() {
  if (IsAnimating()) StopAnimation();
}

void UIImageAnimation::ShowFrame(const std::shared_ptr<const engine::Sprite>& frame) {
  if (target_) target_->SetSprite(frame);
}

engine::Routine UIImageAnimation::DelayThenStart() {
  if (target_) target_->SetEnabled(false);
  co_await engine::WaitSeconds(delay);
  if (target_) target_->SetEnabled(true);
  CallForAnimation();
}

void UIImageAnimation::CallForAnimation() {
  // Passed twice for one delayed start: the first call sets delayed_ and starts the wait, then
  // DelayThenStart calls back, skips this branch and clears the flag for the next start.
  if (delay > 0 && !delayed_) {
    delayed_ = true;
    if (IsActiveAndEnabled()) StartRoutine(DelayThenStart());
    return;
  }
  delayed_ = false;
  FrameAnimation::CallForAnimation();
}

}  // namespace Game::FP::UI
