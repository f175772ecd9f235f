#pragma once
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/progression/rewards/DailyAdsPanelUI.h"
#include "game/progression/rewards/DailyLoginPanelUI.h"
#include "game/services/InHouseAdView.h"
#include "game/ui/RewardScreenType.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// What the popup shows of today, taken from the backend copy of the record when first opened.
struct DailyRewardData {
  int32_t adWatchCount = 0;
  int32_t dailyLoginCount = 0;
};

// The daily rewards popup of signed-in players: the login-streak tab and the ad-allowance tab.
class DailyRewardView : public UIViewBase {
 public:
  // Shown when the backend copy of the record has not been read yet.
  static constexpr const char* kNotReadyToast =
      "Daily rewards are not available right now. Please try again in a moment.";
  static constexpr const char* kLoginHint =
      "Log in every day to grow your streak. Miss a day and it starts again.";

  engine::Ptr<DailyLoginPanelUI> dailyLoginPanel;
  engine::Ptr<DailyAdsPanelUI> dailyAdsPanel;
  engine::Ptr<engine::Toggle> dailyLoginToggle, dailyAdsToggle;
  engine::Ptr<engine::Button> closebutton;
  std::optional<DailyRewardData> dailyRewardResponse;
  engine::Ptr<InHouseAdView> adView;   // the house-ad banner
  engine::Ptr<engine::Text> hintText;  // what the open tab offers
  static inline engine::Event<RewardScreenType>& onOpenDailyAdsScreen =
      DailyRewardsRequest::onOpenDailyAdsScreen;

  void OpenDailyAdsScreen(RewardScreenType type);
  void OpenDailyLogin();
  void OpenDailyAds();
  void OnClickDailyLogin();
  void OnClickDailyAds();
  void OnClickClose();
  void Hide();
  void ResetRewardData();
  void OnDailyRewardResponse(const DailyRewardData& response);
  bool IsOpen() const { return open_; }
  // Opens the popup and reports its house ad's impression.
  void Load() override;
  void Unload() override;

  // Builds the hidden popup under `parent` (a canvas at its top-left).
  static DailyRewardView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::UIEvent<>::Id closeId_ = 0;
  engine::UIEvent<bool>::Id loginTabId_ = 0, adsTabId_ = 0;
  bool open_ = false;
};

}  // namespace Game::UI
