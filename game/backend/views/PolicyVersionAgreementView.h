#pragma once
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Toggle.h"
#include "game/backend/data/UserConfigData.h"
#include "game/frame/Singleton.h"

namespace Game::UI {

// The consent panels: terms and privacy together, each alone, and marketing. Each answer is
// recorded on the backend; a declined policy signs the player out, the marketing answer is
// kept in "marketingOptIn" (the analytics gate). A panel closes only on the backend's success.
class PolicyVersionAgreementView : public Utility::Singleton<PolicyVersionAgreementView> {
 public:
  // Consent subjects as the backend numbers them.
  enum ConfigType : int {
    TermAndCondition = 1,
    PrivacyPolicy = 2,
    PrivacyPolicyTnC = 3,
    MarketingConsent = 4
  };

  // The marketing panel's answer, once the backend recorded it and it is stored (true: opted in).
  static inline engine::Event<bool> OnMarketingAnswered;

  engine::Ptr<engine::Canvas> canvas;
  engine::Ptr<engine::SceneObject> privacyPolicyTnCAgreementPanel, TnCAgreementPanel,
      privacyPolicyPanel, marketingConsentAgreementPanel;
  engine::Ptr<engine::Toggle> termAndConditionToggle, privacyPolicyToggle,
      termAndConditionSingleToggle, privacyPolicySingleToggle;
  engine::Ptr<engine::Button> acceptingPrivacyPolicyTnCButton, decliningPrivacyPolicyTnCButton,
      acceptingTnCButton, decliningTnCButton, acceptingPrivacyPolicyButton,
      decliningPrivacyPolicyButton, acceptingMarketingConsentButton,
      decliningMarketingConsentButton, withdrawingMarketingConsentButton;
  std::vector<engine::Ptr<engine::Button>> privacyPolicyButtons, TnCButtons;
  engine::Ptr<engine::Button> termAndConditionKeychangesButton, privacyPolicyKeychangesButton;

  void ShowPrivacyPolicyTnCAgreement();
  void ShowTnCAgreement();
  void ShowPrivacyPolicyAgreement();
  void ShowMarketingConsentAgreement();
  void EnableCanvas();
  // Disables the layer once no panel is shown.
  void DisableCanvas();

  // The policy check of the settings view. A guest is asked about marketing once per set of
  // preferences; anyone else is compared with the title's current versions. `marketingOff`
  // turns the settings view's marketing switch off (without raising it).
  void CheckForLatestPolicyVersions(std::function<void()> marketingOff);
  // The comparison itself, for the versions `current` and the player record's accepted ones.
  void CompareVersions(const Networking::PlayFab::Data::UserConfigData& current,
                       const std::function<void()>& marketingOff);

  // Builds the hidden layer under `parent` (a canvas at its top-left).
  static PolicyVersionAgreementView* Build(engine::SceneObject* parent);

 protected:
  void OnStart() override;

 private:
  void AcceptCombined();
  void AcceptSingle(const engine::Ptr<engine::Toggle>& toggle, int configType,
                    const engine::Ptr<engine::SceneObject>& panel);
  void Decline(int configType);
  void AnswerMarketing(int action);
  void ClosePanel(const engine::Ptr<engine::SceneObject>& panel);
  void AskForMarketing(const std::function<void()>& marketingOff);
  static void Pulse(engine::Toggle* toggle);
};

}  // namespace Game::UI
