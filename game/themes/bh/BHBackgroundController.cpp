/*
 * Switches the scenery between day and night on the slot game's static free-spin events, to which
 * it is subscribed while enabled. Both handlers go through SetBackground, which also records the
 * current type.
 */
#include "game/themes/bh/BHBackgroundController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/SkeletonAnimation.h"
#include "game/slot_engine/BaseSlotGame.h"

namespace Game::BH {

using SlotEngine::BaseSlotGame;

void BHBackgroundController::OnEnable() {
  BaseSlotGame::OnFreeSpinStarted.Add(this, &BHBackgroundController::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Add(this, &BHBackgroundController::OnFreeSpinEnded);
}

void BHBackgroundController::OnDisable() {
  BaseSlotGame::OnFreeSpinStarted.Remove(this, &BHBackgroundController::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Remove(this, &BHBackgroundController::OnFreeSpinEnded);
}

void BHBackgroundController::SetBackground(BackgroundType type) {
  current_ = type;
  const bool night = type == BackgroundType::Night;
  if (spotLight) spotLight->SetActive(night);
  if (villageAnimation) {
    if (night) {
      villageAnimation->SetAnimation(0, villageTransitionName, false);
    } else {
      // Day has no transition of its own: dropping the track and returning to the setup pose
      // undoes the night fade at once.
      villageAnimation->ClearTracks();
      villageAnimation->SetToSetupPose();
    }
  }
  if (flagAnimation) flagAnimation->SetSkin(night ? "flag-feature" : "flag-base");
}

}  // namespace Game::BH
