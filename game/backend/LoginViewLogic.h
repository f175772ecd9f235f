#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"

namespace Game::UI {

// What the login screen does, without its look: the legal-statement box, the guest button (a
// guest login once the box is ticked, else a pulse of the box and the "not ticked" message) and
// the two policy links. The view owns one, tells it the box's state and calls its handlers.
class LoginViewLogic {
 public:
  // `legalStatementToggle` pulses; `tncErrorMessage` is shown when the box is not ticked. Either
  // may be null.
  LoginViewLogic(engine::SceneObject* legalStatementToggle, engine::SceneObject* tncErrorMessage);

  // The box was ticked or unticked.
  void SetLegalStatementToggle(bool isOn) { legalStatementToggleOn = isOn; }
  bool LegalStatementToggleOn() const { return legalStatementToggleOn; }
  // While the box pulses.
  bool IsLegalStatementToggledAnimating() const { return *isLegalStatementToggledAnimating; }

  // Guest button: LoginManager.Login(Guest, not silent) when ticked, else the highlight.
  void OnGuestLoginButton();
  // Opens the privacy policy.
  void OnPrivacyPolicyButton();
  // Opens the terms of service.
  void OnTermsOfServiceButton();
  // Pulses the box (to 1.25 over 0.2 s, sine-in, there and back) and shows the message; does
  // nothing while a pulse runs.
  void HighlightLegalStatement();

  static constexpr float kPulseScale = 1.25f;
  static constexpr float kPulseSeconds = 0.2f;

 private:
  engine::Ptr<engine::SceneObject> legalStatementToggle;
  engine::Ptr<engine::SceneObject> tncErrorMessage;
  bool legalStatementToggleOn = false;
  // Shared with the pulse's end callback, which may run after this object is gone.
  std::shared_ptr<bool> isLegalStatementToggledAnimating = std::make_shared<bool>(false);
};

}  // namespace Game::UI
