/*
 * Plays the intro, waits for the back button, then plays the outro and calls Finish; the fries
 * rock from the start.
 */
#include "game/themes/gk/GKJackpotPopup.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace Game::GK {

void GKJackpotPopup::OnStart() {
  if (!backToGameButton) return;
  engine::Ptr<GKJackpotPopup> self(this);
  backToGameButton->OnClick().AddListener([self] {
    if (self) self->BackToGame();
  });
}

void GKJackpotPopup::Show() {
  if (backToGameButton) backToGameButton->Owner()->SetActive(false);
  if (friesSkeletonAnimation) {
    engine::SceneObject* f = friesSkeletonAnimation;
    // Starts at one end so that the yoyo swings evenly between -6 and 6.
    f->SetRotation(-6);
    engine::Tween::Rotate(f, 6, 0.6f)->SetLoops(-1, engine::LoopType::Yoyo)->SetLink(f);
  }
  PlaySequence(introData, [this] {
    if (backToGameButton) {
      backToGameButton->Owner()->SetActive(true);
      // Undoes the lock that BackToGame sets, in case the popup is shown again.
      backToGameButton->SetInteractable(true);
    } else {
      BackToGame();
    }
  });
}

void GKJackpotPopup::BackToGame() {
  // Locks out a second press, which would start the outro again.
  if (backToGameButton) backToGameButton->SetInteractable(false);
  PlaySequence(outroData, [this] { Finish(); });
}

}  // namespace Game::GK
