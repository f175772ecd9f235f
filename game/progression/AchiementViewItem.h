#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/progression/AchievmentDataItem.h"

namespace Game::Modules::Achievments {

// One row of the achievements screen: picture, title, goal, progress bar and claim button.
class AchiementViewItem : public engine::Component {
 public:
  engine::Ptr<engine::Image> fillImage;
  engine::Ptr<engine::Button> button;
  engine::Ptr<engine::Text> achievmentText, targetText, rewardText, progressText;
  engine::Ptr<engine::Image> iconImg, rewardIconImg;
  std::string achievementType;
  Data::AchievmentDataItem data;

  // Shows `item`; the claim button is on once its progress reaches the target.
  void SetData(const Data::AchievmentDataItem& item);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnClaimClick();

  engine::UIEvent<>::Id clickId_ = 0;
};

}  // namespace Game::Modules::Achievments
