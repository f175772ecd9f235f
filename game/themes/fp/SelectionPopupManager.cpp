/*
 * Lets the player make one choice per opening and reports it through a callback. A banner tap or
 * the mini-slot first claims the choice through TryChoose, and both routes end in HidePopup, whose
 * delayed step passes selectedIndex to endAction and closes the popup. choosing_ is the lock the
 * two routes share; ShowPopup and that delayed step release it.
 */
#include "game/themes/fp/SelectionPopupManager.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/themes/fp/SlotMachineSmall.h"

namespace Game::FP {

void SelectionPopupManager::ShowPopup(std::function<void(int32_t)> onComplete) {
  endAction = std::move(onComplete);
  choosing_ = false;
  SetOptionsUsable(true);
  if (root) root->SetActive(true);
  SetBlockerState(false);
  // Comes last because the cheat is taken only when the popup is open, with endAction set, and
  // choosing_ is false.
  TakeCheatChoice();
}

bool SelectionPopupManager::Open() const {
  return root && root->ActiveSelf() && endAction != nullptr;
}

void SelectionPopupManager::TakeCheatChoice() {
  if (cheatIndex < 0 || !Open() || choosing_) return;
  const int32_t index = cheatIndex;
  // Cleared before use, so a cheat serves one opening.
  cheatIndex = -1;
  const auto fixed = static_cast<int32_t>(elementList.size());
  if (index < fixed) {
    ShowAnimation(index);
  } else if (mysterySlot) {
    // With three fixed options, a cheatIndex of 4 asks for mystery outcome 1.
    mysterySlot->cheatOutcome = index - fixed;
    mysterySlot->StartRolling();
  }
}

void SelectionPopupManager::ShowAnimation(int32_t index) {
  // The range is tested before TryChoose, so a bad index does not use up the choice.
  if (index < 0 || index >= static_cast<int32_t>(elementList.size()) || !TryChoose()) return;
  SetBlockerState(true);
  selectedIndex = index;
  SelectionData& option = elementList[index];
  if (option.highlighter) option.highlighter->SetActive(true);
  auto sequence = engine::Tween::Sequence();
  // The defaults give 1.2 / (2 * 0.15) = 4 pulses.
  const int pulses = PulseCount();
  if (option.element) {
    for (int i = 0; i < pulses; ++i) {
      sequence->Append(engine::Tween::Scale(option.element, targetScale, duration)
                           ->SetEase(engine::Ease::OutQuad));
      sequence->Append(engine::Tween::Scale(option.element, initialScale, duration)
                           ->SetEase(engine::Ease::OutQuad));
    }
  } else {
    // Without a banner the wait lasts as long as the pulses would have.
    sequence->AppendInterval(pulses * 2 * duration);
  }
  sequence->SetLink(Owner())->OnComplete([this, index] {
    if (elementList[index].highlighter) elementList[index].highlighter->SetActive(false);
    HidePopup();
  });
}

bool SelectionPopupManager::TryChoose() {
  if (choosing_) return false;
  choosing_ = true;
  SetOptionsUsable(false);
  return true;
}

void SelectionPopupManager::SetOptionsUsable(bool on) {
  for (const SelectionData& option : elementList) {
    if (!option.element) continue;
    if (auto* button = option.element->GetComponent<engine::Button>()) button->SetInteractable(on);
  }
  if (mysteryButton) mysteryButton->SetInteractable(on);
}

void SelectionPopupManager::HidePopup() {
  choosing_ = true;
  // A repeated call restarts the 3 s wait, so the answer is still reported once.
  CancelInvoke("HidePopup");
  Invoke("HidePopup", 3.0, [this] {
    // One answer per popup: the callback is used up.
    auto action = std::move(endAction);
    // A moved-from std::function has an unspecified value, and Open() tests this one for null.
    endAction = nullptr;
    if (action) action(selectedIndex);
    if (root) root->SetActive(false);
    if (mysteryBanner) mysteryBanner->SetActive(true);
    SetBlockerState(false);
    choosing_ = false;
  });
}

void SelectionPopupManager::SetBlockerState(bool on) {
  if (blocker) blocker->SetActive(on);
}

}  // namespace Game::FP
