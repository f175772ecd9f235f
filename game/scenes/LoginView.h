#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Toggle.h"
#include "game/backend/LoginViewLogic.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI {

// The login screen: the logo glides into place, the other elements fade in, and the guest
// button signs in once the legal-statement box is ticked (else the box pulses and the "not
// ticked" message shows). The privacy and terms buttons open their pages.
class LoginView : public UIViewBase {
 public:
  engine::Ptr<engine::Button> guestLoginButton;
  engine::Ptr<engine::Toggle> legalStatementToggle;
  engine::Ptr<engine::SceneObject> message;
  engine::Ptr<engine::SceneObject> gameLogoRect;
  engine::Ptr<engine::CanvasGroup> loginElements;
  engine::Ptr<engine::Button> privacyPolicyButton;
  engine::Ptr<engine::Button> termsOfServiceButton;
  engine::Ptr<engine::SceneObject> tncErrorMessage;

  static constexpr float kLogoMoveSeconds = 0.5f;
  static constexpr float kElementsFadeSeconds = 1.0f;

  // The logic behind the buttons (exists once the view is created).
  LoginViewLogic* Logic() const { return logic_.get(); }

 protected:
  void OnCreate() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  std::unique_ptr<LoginViewLogic> logic_;
  engine::UIEvent<>::Id guestListener_ = 0, privacyListener_ = 0, termsListener_ = 0;
  engine::UIEvent<bool>::Id toggleListener_ = 0;
};

}  // namespace Game::UI
