/*
 * Plays a list of sprites on a SpriteRenderer with a routine and clears the picture when a run
 * ends or is stopped. Pause keeps both picture and frame index, so Play continues from there.
 */
#include "game/slot_engine/CustomSpriteAnimator.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace Game::SlotEngine {

void CustomSpriteAnimator::OnCreate() {
  renderer_ = GetComponent<engine::SpriteRenderer>();
  if (animationSprites.empty() || !renderer_) {
    engine::Log::Error(
        "CustomSpriteAnimator: assign the animation frames and the SpriteRenderer "
        "component on " +
        Owner()->Name());
    SetEnabled(false);
  }
}

void CustomSpriteAnimator::OnEnable() {
  if (playOnStart) Play(isOnLoop);
}

void CustomSpriteAnimator::Play(bool isLoop) {
  if (!renderer_ || animationSprites.empty() || !IsActiveAndEnabled()) return;
  // Ends the running routine first, so two never advance currentFrame together.
  if (routine_) StopRoutine(routine_);
  isOnLoop = isLoop;
  routine_ = StartRoutine(Run());
}

engine::Routine CustomSpriteAnimator::Run() {
  while (true) {
    co_await engine::WaitSeconds(frameRate);
    // Advances before drawing: from frame 0 of three without looping, frames 1 and 2 appear, then
    // the image is cleared.
    ++currentFrame;
    if (currentFrame >= static_cast<int>(animationSprites.size())) {
      currentFrame = 0;
      if (!isOnLoop) break;
    }
    renderer_->SetSprite(animationSprites[currentFrame]);
  }
  routine_ = {};
  renderer_->SetSprite(std::shared_ptr<const engine::Sprite>{});
}

void CustomSpriteAnimator::Pause() {
  if (routine_) StopRoutine(routine_);
  routine_ = {};
}

void CustomSpriteAnimator::Stop() {
  Pause();
  if (renderer_) renderer_->SetSprite(std::shared_ptr<const engine::Sprite>{});
}

}  // namespace Game::SlotEngine
