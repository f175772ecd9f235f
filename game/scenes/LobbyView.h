#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Game::UI {

class InHouseAdView;

// The lobby's own behaviour beside its bars: the lobby music, the click of its buttons and the
// impression of its house-ad banner each time the lobby opens.
class LobbyView : public engine::Component {
 public:
  engine::Ptr<InHouseAdView> adView;

  // The click sound of the lobby's buttons.
  static void Click();

 protected:
  void OnEnable() override;
};

}  // namespace Game::UI
