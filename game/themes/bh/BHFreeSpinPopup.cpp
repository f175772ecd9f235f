/*
 * Plays the two reveal animations and keeps the first action until the start button is pressed;
 * the texts are ignored. HidePopup alone does not run or clear the action.
 */
#include "game/themes/bh/BHFreeSpinPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/SkeletonAnimation.h"

namespace Game::BH {

void BHFreeSpinPopup::OnCreate() {
  if (!startButton) return;
  engine::Ptr<BHFreeSpinPopup> self(this);
  startButton->OnClick().AddListener([self] {
    if (self) self->OnStartPressed();
  });
}

void BHFreeSpinPopup::ShowPopup(const std::vector<std::string>&,
                                const std::vector<std::function<void()>>& actions) {
  Owner()->SetActive(true);
  if (topContentSkeletonAnimation)
    topContentSkeletonAnimation->SetAnimation(0, "Panel Reveal", false);
  if (buttonSkeletonAnimation) buttonSkeletonAnimation->SetAnimation(0, "Button", false);
  onStartButtonAction = actions.empty() ? std::function<void()>{} : actions.front();
}

void BHFreeSpinPopup::OnStartPressed() {
  // The member is emptied and the popup hidden before the action runs, so an action that shows
  // this popup again does not lose its new action.
  auto action = std::move(onStartButtonAction);
  onStartButtonAction = {};
  HidePopup();
  if (action) action();
}

void BHFreeSpinPopup::HidePopup() {
  Owner()->SetActive(false);
}

}  // namespace Game::BH
