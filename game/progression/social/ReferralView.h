#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

class InHouseAdView;

// Where a new player enters a friend's referral code; the backend's answer is shown as it is.
class ReferralView : public UIViewBase {
 public:
  engine::Ptr<engine::InputField> referralCodeInput;
  engine::Ptr<engine::Button> continueButton, closeButton;
  engine::Ptr<engine::Text> message;
  engine::Ptr<InHouseAdView> adView;

  void Refer();
  void Load() override;

  static ReferralView* Build(engine::SceneObject* parent);

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::UIEvent<>::Id continueId_ = 0, closeId_ = 0;
};

}  // namespace Game::UI
