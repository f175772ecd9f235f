#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "game/frame/Singleton.h"
#include "game/themes/gk/GrillKingPopUpType.h"

namespace engine {
class Image;
}

namespace Game::GK {

class GKSpinPopUpBase;

// GrillKing's popups by type, over a dimming overlay; the controls stay off while one shows.
class GrillKingPopUpHandler : public Utility::Singleton<GrillKingPopUpHandler> {
 public:
  struct GKPopUp {
    GrillKingPopUpType type;
    GKSpinPopUpBase* popUp = nullptr;
  };
  std::vector<GKPopUp> gKPopUps;
  engine::Image* overLay = nullptr;

  // Opens the popup of `type`; `onComplete` runs after it closed. Coins -1 hides the coin text.
  // Without a popup for the type, `onComplete` runs at once.
  void OpenPopup(GrillKingPopUpType type, std::function<void()> onComplete, int64_t coins);
  // The popup of `type`, or null.
  GKSpinPopUpBase* Find(GrillKingPopUpType type) const;
};

}  // namespace Game::GK
