#pragma once
#include "game/themes/gk/GKSpinPopUpBase.h"

namespace engine {
class Button;
}

namespace Game::GK {

// The free-spins start popup: its intro, then the start button while it loops; the button plays
// the outro and closes it.
class GKFreeSpinPopUP : public GKSpinPopUpBase {
 public:
  SpinePopUpData introData;
  SpinePopUpData loopMData;
  SpinePopUpData outroData;
  engine::Button* startButton = nullptr;

  // The start button's action.
  void start();

 protected:
  void OnStart() override;
  void Show() override;
};

}  // namespace Game::GK
