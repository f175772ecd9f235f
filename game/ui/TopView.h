#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/progression/UserProgressData.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// The lobby's top bar: balance, level and experience bar, profile picture, and the settings,
// profile and add-coins buttons.
class TopView : public UIViewBase {
 public:
  engine::Ptr<engine::Button> settingButton, profileButton, addCoinsButton;
  engine::Ptr<engine::Image> profileImage, xpProgressImage;
  engine::Ptr<engine::Text> coinText, levelText;
  // The small "DEV" mark, shown while the developer sign-in is in use.
  engine::Ptr<engine::SceneObject> devMark;

  // Shows the balance, "Level {0}" and the experience bar from the managers.
  void ShowUserData();
  // Refills the experience bar only.
  void ShowXpProgress();

  // Builds the bar at the top of `parent` (a canvas at its top-left).
  static TopView* Build(engine::SceneObject* parent);

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void OnUserDataUpdated(const Modules::User::UserProgressData& data);
  void OnNewLevel(int32_t level);
  void OnXpGained(float xp);

  engine::UIEvent<>::Id settingsId_ = 0, profileId_ = 0, addCoinsId_ = 0;
};

}  // namespace Game::UI
