#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"
#include "game/progression/AchiementViewItem.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/UIViewBase.h"

namespace Game::Modules::Achievments {

// The achievements screen: one row per achievement still in the player's list.
class AchievmentsView : public UI::UIViewBase {
 public:
  std::vector<engine::Ptr<AchiementViewItem>> achiementViewItems;  // display order
  engine::Ptr<engine::Button> backButton;
  engine::Ptr<UI::InHouseAdView> adView;  // the house-ad banner; may be absent

  void Load() override;

  // Builds the screen hidden under `parent` (a canvas at its top-left), with ten rows
  // and the house-ad banner under them.
  static AchievmentsView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::UIEvent<>::Id backId_ = 0;
};

}  // namespace Game::Modules::Achievments
