#pragma once
#include "game/themes/gk/GKSpinPopUpBase.h"

namespace Game::GK {

// The reward popup: its show, a burst of fire, then the counter and banner take the new spins
// and wild value, then its outro.
class GKFreeSpin1Increament : public GKSpinPopUpBase {
 public:
  SpinePopUpData spinePopUpDatas;
  SpinePopUpData outroPopUpDatas;
  engine::SceneObject* fireAnimations = nullptr;

  static constexpr float kFireSeconds = 0.4f;

  bool CountsFreeSpins() const override { return true; }

 protected:
  void Show() override;
};

}  // namespace Game::GK
