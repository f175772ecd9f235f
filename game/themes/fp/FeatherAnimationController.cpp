/*
 * Plays a set of sprite animations together and hides each image when its own run completes. The
 * completion handlers are attached only while the component is enabled.
 */
#include "game/themes/fp/FeatherAnimationController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/CustomImageSpriteAnimator.h"

namespace Game::FP {

void FeatherAnimationController::OnEnable() {
  for (auto* feather : spriteAnimations)
    feather->Completed.Add(this, &FeatherAnimationController::OnFeatherDone);
}

// Mirrors OnEnable, so enabling again does not register a feather twice.
void FeatherAnimationController::OnDisable() {
  for (auto* feather : spriteAnimations)
    feather->Completed.Remove(this, &FeatherAnimationController::OnFeatherDone);
}

void FeatherAnimationController::OnFeatherDone(SlotEngine::CustomImageSpriteAnimator* feather) {
  if (auto* image = feather->GetComponent<engine::Image>()) image->SetAlpha(0);
}

void FeatherAnimationController::PlayAnimation() {
  for (SlotEngine::CustomImageSpriteAnimator* feather : spriteAnimations) {
    feather->Stop();  // from the first frame, also when the last run is still falling
    // Needed on replays, since OnFeatherDone left the image at alpha 0.
    if (auto* image = feather->GetComponent<engine::Image>()) image->SetAlpha(1);
    feather->Play(false);
  }
}

}  // namespace Game::FP
