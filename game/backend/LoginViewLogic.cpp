/*
 * Handles the login screen's buttons: the guest button logs in or highlights the unticked box, and
 * the policy buttons open links. A shared flag set by the highlight and cleared when its tween
 * ends keeps pulses from overlapping.
 */
#include "game/backend/LoginViewLogic.h"

#include "engine/platform/Platform.h"
#include "engine/tween/Tween.h"
#include "game/backend/LoginManager.h"
#include "game/frame/constants/Constants.h"

namespace Game::UI {

LoginViewLogic::LoginViewLogic(engine::SceneObject* legalStatementToggle,
                               engine::SceneObject* tncErrorMessage)
    : legalStatementToggle(legalStatementToggle), tncErrorMessage(tncErrorMessage) {}

void LoginViewLogic::OnGuestLoginButton() {
  if (!legalStatementToggleOn) {
    HighlightLegalStatement();
    return;
  }
  if (Managers::LoginManager* login = Managers::LoginManager::Instance())
    login->Login(GlobalConstants::LoginType::Guest, false);
}

void LoginViewLogic::OnPrivacyPolicyButton() {
  engine::Platform::OpenLink(GlobalConstants::Constants::PRIVACY_POLICY_URL());
}

void LoginViewLogic::OnTermsOfServiceButton() {
  engine::Platform::OpenLink(GlobalConstants::Constants::TERM_CONDITION_URL());
}

void LoginViewLogic::HighlightLegalStatement() {
  if (*isLegalStatementToggledAnimating) return;
  *isLegalStatementToggledAnimating = true;
  if (tncErrorMessage) tncErrorMessage->SetActive(true);
  std::shared_ptr<bool> animating = isLegalStatementToggledAnimating;
  // Without a box no tween exists to clear the flag, so it is cleared here; otherwise the next
  // press would show nothing.
  if (!legalStatementToggle) {
    *animating = false;
    return;
  }
  // Two yoyo loops of 0.2 s take the scale to 1.25 and back in 0.4 s.
  engine::Tween::Scale(legalStatementToggle.Get(), kPulseScale, kPulseSeconds)
      ->SetEase(engine::Ease::InSine)
      ->SetLoops(2, engine::LoopType::Yoyo)
      ->OnKill([animating] { *animating = false; });
}

}  // namespace Game::UI
