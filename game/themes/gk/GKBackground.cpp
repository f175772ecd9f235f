/*
 * Switches the scenery on BaseSlotGame's static free-spin events, listening only while enabled.
 */
#include "game/themes/gk/GKBackground.h"

#include "engine/core/SceneObject.h"
#include "game/slot_engine/BaseSlotGame.h"

namespace Game::GK {

using SlotEngine::BaseSlotGame;

void GKBackground::OnEnable() {
  BaseSlotGame::OnFreeSpinStarted.Add(this, &GKBackground::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Add(this, &GKBackground::OnFreeSpinEnded);
}

void GKBackground::OnDisable() {
  BaseSlotGame::OnFreeSpinStarted.Remove(this, &GKBackground::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Remove(this, &GKBackground::OnFreeSpinEnded);
}

void GKBackground::OnFreeSpinStarted() {
  // The new picture goes on before the old one goes off, so with both set there is no moment with
  // neither; the way back keeps the same order.
  if (nightBG) nightBG->SetActive(true);
  if (dayBG) dayBG->SetActive(false);
}

void GKBackground::OnFreeSpinEnded() {
  if (dayBG) dayBG->SetActive(true);
  if (nightBG) nightBG->SetActive(false);
}

}  // namespace Game::GK
