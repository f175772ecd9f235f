/*
 * Steps through a list of pictures by timer. CallForAnimation rewinds and hands over to
 * StartAnimation, whose timers run PlayAnimation until StopAnimation cancels them.
 */
#include "game/themes/fp/ui/FrameAnimation.h"

#include "engine/core/Log.h"

namespace Game::FP::UI {

void FrameAnimation::OnEnable() {
  if (callOnEnable) CallForAnimation();
}

void FrameAnimation::CallForAnimation() {
  currentFrame = 0;
  if (animationFrames.empty()) {
    engine::Log::Error("No animation frames assigned!");
    return;
  }
  StartAnimation();
}

void FrameAnimation::StartAnimation() {
  // Timers left from an earlier run would otherwise step the frames too fast or stop this run
  // early.
  CancelInvoke();
  animating_ = true;
  PlayAnimation();
  // PlayAnimation stops a non-repeating run that is already past its last frame; no timers may
  // follow that.
  if (!animating_) return;
  InvokeRepeating("PlayAnimation", frameRate, frameRate, [this] { PlayAnimation(); });
  if (totalAnimationDuration > 0)
    Invoke("StopAnimation", totalAnimationDuration, [this] { StopAnimation(); });
}

void FrameAnimation::PlayAnimation() {
  if (currentFrame >= static_cast<int>(animationFrames.size())) {
    if (!repeatAnimation) {
      StopAnimation();
      return;
    }
    currentFrame = 0;
  }
  ShowFrame(animationFrames[currentFrame]);
  ++currentFrame;
}

void FrameAnimation::StopAnimation() {
  CancelInvoke();
  animating_ = false;
  engine::Log::Info("Animation stopped.");
}

}  // namespace Game::FP::UI
