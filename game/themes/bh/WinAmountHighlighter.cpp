/*
 * Switches one scene object on when the meter's drain starts and off when it finishes. Both events
 * are static and outlive this component, so OnDisable takes back what OnEnable added; an unset
 * object is passed over.
 */
#include "game/themes/bh/WinAmountHighlighter.h"

#include "engine/core/SceneObject.h"
#include "game/themes/bh/JackpotTubeController.h"

namespace Game::BH {

void WinAmountHighlighter::OnEnable() {
  JackpotTubeController::OnEmptyTubeAnimationStarted.Add(this, &WinAmountHighlighter::Show);
  JackpotTubeController::OnEmptyTubeAnimationFinished.Add(this, &WinAmountHighlighter::Hide);
}

void WinAmountHighlighter::OnDisable() {
  JackpotTubeController::OnEmptyTubeAnimationStarted.Remove(this, &WinAmountHighlighter::Show);
  JackpotTubeController::OnEmptyTubeAnimationFinished.Remove(this, &WinAmountHighlighter::Hide);
}

void WinAmountHighlighter::Show() {
  if (highlighterObj) highlighterObj->SetActive(true);
}

void WinAmountHighlighter::Hide() {
  if (highlighterObj) highlighterObj->SetActive(false);
}

}  // namespace Game::BH
