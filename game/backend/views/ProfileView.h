#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

class InHouseAdView;

// The player's card: name, level, player code and the way into refer-and-earn.
class ProfileView : public UIViewBase {
 public:
  engine::Ptr<engine::Text> userName, level, playerID;
  engine::Ptr<engine::Button> referButton, closeButton;
  engine::Ptr<InHouseAdView> adView;

  void Load() override;
  void ShowReferAndEarnView();
  void Hide();

  // Builds the hidden view under `parent` (a canvas at its top-left) and registers it.
  static ProfileView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::UIEvent<>::Id referId_ = 0, closeId_ = 0;
};

}  // namespace Game::UI
