#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Game::UI {

// The lobby's own behaviour beside its bars: the lobby music, and the click and "coming soon"
// toast of the entries whose screens are not in the game yet.
class LobbyView : public engine::Component {
 public:
  // Shows "<what> is coming soon" for 2 s, with the click sound.
  static void ComingSoon(const std::string& what);
  // The click sound of the lobby's buttons.
  static void Click();

 protected:
  void OnEnable() override;
};

}  // namespace Game::UI
