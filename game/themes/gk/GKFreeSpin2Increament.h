#pragma once
#include "game/themes/gk/GKSpinPopUpBase.h"

namespace Game::GK {

// The x5 reward popup: it plays its show and finishes (no fire; the counter takes the new spins
// when it has closed).
class GKFreeSpin2Increament : public GKSpinPopUpBase {
 public:
  SpinePopUpData spinePopUpDatas;

 protected:
  void Show() override;
};

}  // namespace Game::GK
