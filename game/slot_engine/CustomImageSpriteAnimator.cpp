/*
 * Plays a list of sprites on an Image with a routine. IsCompleted doubles as the not-playing flag
 * that Play tests, so each path that ends a run sets it again.
 */
#include "game/slot_engine/CustomImageSpriteAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Game::SlotEngine {

void CustomImageSpriteAnimator::OnStart() {
  image_ = GetComponent<engine::Image>();
  if (animationSprites.empty() || !image_) {
    engine::Log::Error(
        "CustomImageSpriteAnimator: assign the animation frames and the Image "
        "component on " +
        Owner()->Name());
    SetEnabled(false);
    return;
  }
  if (playOnStart) Play(isOnLoop);
}

// Without the flag set here, Play would refuse to start after a disable in mid-run.
void CustomImageSpriteAnimator::OnDisable() {
  routine_ = {};
  IsCompleted = true;
}

void CustomImageSpriteAnimator::Play(bool isLoop) {
  if (!IsCompleted || !IsActiveAndEnabled()) return;
  if (!image_) image_ = GetComponent<engine::Image>();
  if (!image_ || animationSprites.empty()) return;
  isOnLoop = isLoop;
  IsCompleted = false;
  routine_ = StartRoutine(Run());
}

engine::Routine CustomImageSpriteAnimator::Run() {
  while (true) {
    // The wait comes first: three frames at 0.2 s appear after 0.2, 0.4 and 0.6 s.
    co_await engine::WaitSeconds(frameRate);
    image_->SetSprite(animationSprites[currentFrame]);
    ++currentFrame;
    if (currentFrame >= static_cast<int>(animationSprites.size())) {
      currentFrame = 0;
      if (!isOnLoop) break;
    }
  }
  // State is reset before the event, so a listener can call Play again.
  routine_ = {};
  IsCompleted = true;
  Completed.Raise(this);
}

void CustomImageSpriteAnimator::Pause() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
  IsCompleted = true;
}

void CustomImageSpriteAnimator::Stop() {
  Pause();
  currentFrame = 0;
  Completed.Raise(this);
}

}  // namespace Game::SlotEngine
