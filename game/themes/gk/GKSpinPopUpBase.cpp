/*
 * Opens a popup, waits out its timed steps, then closes it and returns control to whoever opened
 * it. AnimatePopUp keeps the callback and calls the virtual Show; the base Show chains delayed
 * calls through PlayStep until the list is used up, and Finish hides the object and runs the
 * callback.
 */
#include "game/themes/gk/GKSpinPopUpBase.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::GK {

void GKSpinPopUpBase::AnimatePopUp(std::function<void()> close, int64_t coins) {
  Owner()->SetActive(true);
  finalAction = std::move(close);
  if (coinText) {
    coinText->Owner()->SetActive(coins >= 0);
    if (coins >= 0) coinText->SetText(Utility::CurrencyFormatter::FormatCurrency(coins));
  }
  if (content) {
    content->SetScale(0.3f);
    engine::Tween::Scale(content, 1.0f, 0.35f)->SetEase(engine::Ease::OutBack)->SetLink(content);
  }
  Show();
}

void GKSpinPopUpBase::Show() {
  PlaySequence(actions, [this] { Finish(); });
}

void GKSpinPopUpBase::PlaySequence(const SpinePopUpData& data, std::function<void()> then) {
  PlayStep(data, 0, std::move(then));
}

// Holds `data` by reference across each delay, so the list must outlive the run; `actions` does,
// as a member of the popup.
void GKSpinPopUpBase::PlayStep(const SpinePopUpData& data, size_t index,
                               std::function<void()> then) {
  if (index >= data.items.size()) {
    if (then) then();
    return;
  }
  // Delayed calls, not routines: the last step closes this very object.
  Invoke("PopupStep", StepSeconds(data.items[index]), [this, &data, index, then] {
    PlayStep(data, index + 1, then);
  });
}

void GKSpinPopUpBase::Finish() {
  CancelInvoke("PopupStep");
  Owner()->SetActive(false);
  if (coinText) coinText->Owner()->SetActive(false);
  // Emptied before the call, so the callback may open this popup again and store a new final
  // action.
  std::function<void()> action = std::move(finalAction);
  finalAction = nullptr;
  if (action) action();
}

}  // namespace Game::GK
