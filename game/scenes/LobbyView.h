#pragma once
#include "engine/core/Component.h"

namespace Game::UI {

// The lobby's own behaviour beside its bars: the lobby music and the click of its buttons.
class LobbyView : public engine::Component {
 public:
  // The click sound of the lobby's buttons.
  static void Click();

 protected:
  void OnEnable() override;
};

}  // namespace Game::UI
