/*
 * Applies a symbol record to one reel cell: background frame, sprite, number and, in free spins,
 * alpha. The record is stored last, and later fades and the searches in SlotGameController read it
 * from there.
 */
#include "game/slot_engine/ReelIconController.h"

#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ReelIconView.h"

namespace Game::SlotEngine {

void ReelIconController::CallSetIconFunction(const ReelIconData& reelIcon) {
  if (reelAnimator) reelAnimator->SetBackgroundFrame(reelIcon);
  if (view) view->SetIcon(reelIcon.sprite);
  ElementNumber = reelIcon.code;
  const BaseSlotGame* game = BaseSlotGame::Instance();
  // A forced fade returns before raising the collect events, so it does not matter that data still
  // holds the previous symbol here.
  if (game && game->isFreeSpinEnabled) DoFade(reelIcon.fadeIcon == 1 ? 0.5f : 1.0f, true);
  data = reelIcon;
}

void ReelIconController::DoFade(float f, bool isForced) {
  if (!view) return;
  // The code is copied so that both events name the symbol being collected, even if the cell gets
  // a new one during the effect.
  const int32_t code = data.code;
  view->FadeIcon(
      engine::Color{1, 1, 1, f}, isForced, [code] { ReelIconView::OnCollected.Raise(code); },
      [code] { ReelIconView::OnCollectingStarted.Raise(code); });
}

}  // namespace Game::SlotEngine
