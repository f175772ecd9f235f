#pragma once
#include "game/themes/gk/GKSpinPopUpBase.h"

namespace engine {
class Button;
}

namespace Game::GK {

// The popups that end a run (the total win, the jackpot): intro, then a loop with the back
// button; the button plays the outro and closes it.
class GKJackpotPopup : public GKSpinPopUpBase {
 public:
  engine::SceneObject* friesSkeletonAnimation = nullptr;  // bobs while shown; may be absent
  engine::Button* backToGameButton = nullptr;
  SpinePopUpData introData;
  SpinePopUpData outroData;

  // The back button's action.
  void BackToGame();

 protected:
  void OnStart() override;
  void Show() override;
};

}  // namespace Game::GK
