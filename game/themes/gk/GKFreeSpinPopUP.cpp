/*
 * Runs the popup in two halves around a button press: Show plays the intro and then waits, and
 * start plays the outro and calls Finish.
 */
#include "game/themes/gk/GKFreeSpinPopUP.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace Game::GK {

void GKFreeSpinPopUP::OnStart() {
  if (!startButton) return;
  engine::Ptr<GKFreeSpinPopUP> self(this);
  startButton->OnClick().AddListener([self] {
    if (self) self->start();
  });
}

void GKFreeSpinPopUP::Show() {
  if (startButton) startButton->Owner()->SetActive(false);
  PlaySequence(introData, [this] {
    // With no button there is nothing to press, so the outro follows at once.
    if (!startButton) {
      start();
      return;
    }
    engine::SceneObject* button = startButton->Owner();
    button->SetActive(true);
    // An earlier pulse may have left the scale between 1 and 1.08.
    button->SetScale(1.0f);
    engine::Tween::Scale(button, 1.08f, 0.5f)->SetLoops(-1, engine::LoopType::Yoyo)->SetLink(button);
  });
}

void GKFreeSpinPopUP::start() {
  if (startButton) startButton->Owner()->SetActive(false);
  PlaySequence(outroData, [this] { Finish(); });
}

}  // namespace Game::GK
