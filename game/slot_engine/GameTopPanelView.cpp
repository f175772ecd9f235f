/*
 * Shows the player's balance at the top of a slot and handles leaving for the lobby. The game's
 * balance event drives the counter, which either jumps to the new value or counts up to it with a
 * tween. GoHome leaves at once, or asks first when a free-spin run is open.
 */
#include "game/slot_engine/GameTopPanelView.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/frame/constants/UIViewType.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::SlotEngine {

using Utility::CurrencyFormatter;

void GameTopPanelView::OnEnable() {
  BaseSlotGame::OnUserTotalGCUpdated.Add(this, &GameTopPanelView::OnUserTotalGCUpdated);
}

void GameTopPanelView::OnDisable() {
  BaseSlotGame::OnUserTotalGCUpdated.Remove(this, &GameTopPanelView::OnUserTotalGCUpdated);
}

void GameTopPanelView::OnStart() {
  if (homeButton) {
    homeButton->OnClick().AddListener([] { GoHome(); });
  }
  if (menuButton) {
    menuButton->OnClick().AddListener(
        [] { SlotServices::OpenView(GlobalConstants::UIViewType::TopHUDMenu); });
  }
}

void GameTopPanelView::GoHome() {
  // Shared by the direct exit and the popup's positive button, so both leave in the same way.
  auto leave = [] {
    SlotServices::LoadScene("Menu");
    SlotAudio::Stop("BG music source");
  };
  const BaseSlotGame* game = BaseSlotGame::Instance();
  const ControlPanelView* panel = ControlPanelView::Instance();
  // The run waits in the wallet journal and resumes on the next visit; the player is asked first.
  if (!game || !(game->isFreeSpinEnabled || (panel && panel->isFreeSpinMode))) {
    leave();
    return;
  }
  PopupRequest question;
  question.title = kLeaveRunTitle;
  question.body = kLeaveRunMessage;
  question.positiveButton = "Leave";
  question.negativeButton = "Stay";
  question.onPositive = leave;
  SlotServices::AskQuestion(question);
}

void GameTopPanelView::OnUserTotalGCUpdated(int64_t oldCoins, int64_t newCoins, bool forced) {
  engine::Text* text = totalGCText;
  if (!text) return;
  // A count still running would overwrite the value set below.
  engine::Tweens::Kill(text);
  if (forced) {
    shown_ = newCoins;
    text->SetText(CurrencyFormatter::FormatCurrency(newCoins));
    return;
  }
  // Restarts from the event's old balance: going from 1000 to 1500, the linear half-second count
  // shows about 1250 at its midpoint.
  shown_ = oldCoins;
  engine::Tween::To([this] { return shown_; },
                    [this, text](int64_t v) {
                      shown_ = v;
                      text->SetText(CurrencyFormatter::FormatCurrency(v));
                    },
                    newCoins, 0.5f)
      ->SetEase(engine::Ease::Linear)
      ->SetTarget(text)
      ->SetLink(this);
}

}  // namespace Game::SlotEngine
