/*
 * Plays the popup as a chain of callbacks: the end of the show lights the fire, a 0.4 s timer puts
 * it out, and the outro's end calls Finish.
 */
#include "game/themes/gk/GKFreeSpin1Increament.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/BaseSlotGame.h"

namespace Game::GK {

void GKFreeSpin1Increament::Show() {
  PlaySequence(spinePopUpDatas, [this] {
    if (fireAnimations) fireAnimations->SetActive(true);
    Invoke("PopupFire", kFireSeconds, [this] {
      if (fireAnimations) fireAnimations->SetActive(false);
      if (auto* game = SlotEngine::BaseSlotGame::Instance()) game->SetFreeSpinCountUI();
      if (coinText) coinText->Owner()->SetActive(false);
      PlaySequence(outroPopUpDatas, [this] { Finish(); });
    });
  });
}

}  // namespace Game::GK
