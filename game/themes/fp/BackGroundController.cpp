/*
 * Crossfades the pink and blue backdrops and switches the fireworks as a free-spin run starts or
 * ends. It listens to the two static BaseSlotGame events while enabled, and each handler sends the
 * images in opposite directions over the same second.
 */
#include "game/themes/fp/BackGroundController.h"

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/themes/fp/FireworkController.h"

namespace Game::FP {

using SlotEngine::BaseSlotGame;

void BackGroundController::OnEnable() {
  BaseSlotGame::OnFreeSpinStarted.Add(this, &BackGroundController::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Add(this, &BackGroundController::OnFreeSpinEnded);
}

void BackGroundController::OnDisable() {
  BaseSlotGame::OnFreeSpinStarted.Remove(this, &BackGroundController::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Remove(this, &BackGroundController::OnFreeSpinEnded);
}

void BackGroundController::Fade(engine::Image* image, float to) {
  if (!image) return;
  // The getter and setter keep the raw image pointer, so the tween is linked to the image's
  // lifetime.
  engine::Tween::To([image] { return image->Alpha(); }, [image](float a) { image->SetAlpha(a); },
                    to, 1.0f)
      ->SetLink(image);
}

void BackGroundController::OnFreeSpinStarted() {
  Fade(pinkImage, 0);
  Fade(blueImage, 1);
  if (fireworkController) fireworkController->Play(true);
}

void BackGroundController::OnFreeSpinEnded() {
  Fade(blueImage, 0);
  Fade(pinkImage, 1);
  if (fireworkController) fireworkController->Play(false);
}

}  // namespace Game::FP
