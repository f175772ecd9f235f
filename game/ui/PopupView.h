#pragma once
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// A generic popup view: registered as GenricPopup while it exists.
class PopupView : public UIViewBase {
 protected:
  void OnCreate() override;
  void OnDestroy() override;
};

}  // namespace Game::UI
