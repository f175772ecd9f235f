#pragma once
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UIViewBase.h"
#include "game/ui/popup/OneButtonPopup.h"

namespace Game::UI {

class InHouseAdView;

// The player's referral code, its share, and the claim of the coins the backend credited for
// friends who joined with it (paid only once the backend accepted the claim).
class ReferAndEarnView : public UIViewBase {
 public:
  engine::Ptr<engine::Button> closeButton, shareButton;
  engine::Ptr<engine::Text> referralCode;
  engine::Ptr<Popup::OneButtonPopup> claimPopup;
  engine::Ptr<InHouseAdView> adView;
  // The referral-code popup shows at most once per run of the app.
  static inline bool showedPopup = false;

  void CheckReward();
  void Init();
  void ShowClaimPopup(int64_t rewardAmount);
  void ClaimReward(int64_t claimRewardCount);
  void Share();
  void OnCloseView();
  void Load() override;

  // The text shared with the code.
  static std::string ShareText(const std::string& code);

  static ReferAndEarnView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnStart() override;

 private:
  bool started_ = false;
  std::string _referralCode;
};

}  // namespace Game::UI
