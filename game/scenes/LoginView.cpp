/*
 * Connects the login widgets to LoginViewLogic and plays the entrance animation. OnCreate makes
 * the logic object, which OnEnable and its listeners use without a null test, so it has to run
 * first. OnEnable and OnDisable add and remove the same listeners in pairs, so showing the view
 * again does not make one tap count twice.
 */
#include "game/scenes/LoginView.h"

#include "engine/tween/Tween.h"
#include "game/frame/constants/UIViewType.h"
#include "game/ui/ViewHandler.h"

namespace Game::UI {

void LoginView::OnCreate() {
  UIViewBase::OnCreate();
  // Registered so others can find it, but not put on the view stack: it is the scene's base
  // screen, and the back key must ask to quit rather than close it to an empty scene.
  if (auto* views = ViewHandler::Instance())
    views->RegisterView(this, GlobalConstants::UIViewType::Login);
  engine::SceneObject* toggle = legalStatementToggle ? legalStatementToggle->Owner() : nullptr;
  logic_ = std::make_unique<LoginViewLogic>(toggle, tncErrorMessage.Get());
  if (auto* error = tncErrorMessage.Get()) error->SetActive(false);
}

void LoginView::OnDestroy() {
  if (auto* views = ViewHandler::Instance())
    views->UnRegisterView(this, GlobalConstants::UIViewType::Login);
}

void LoginView::OnEnable() {
  if (auto* b = guestLoginButton.Get())
    guestListener_ = b->OnClick().AddListener([this] { logic_->OnGuestLoginButton(); });
  if (auto* b = privacyPolicyButton.Get())
    privacyListener_ = b->OnClick().AddListener([this] { logic_->OnPrivacyPolicyButton(); });
  if (auto* b = termsOfServiceButton.Get())
    termsListener_ = b->OnClick().AddListener([this] { logic_->OnTermsOfServiceButton(); });
  if (auto* t = legalStatementToggle.Get()) {
    // The listener reports only later changes, so the logic is given the current state here.
    logic_->SetLegalStatementToggle(t->IsOn());
    toggleListener_ = t->OnValueChanged().AddListener([this](bool on) {
      logic_->SetLegalStatementToggle(on);
      // Ticking the box clears the error; unticking it does not bring the error back.
      if (on)
        if (auto* error = tncErrorMessage.Get()) error->SetActive(false);
    });
  }
}

void LoginView::OnDisable() {
  // Each widget is looked up again because it may already be gone when the view is disabled.
  if (auto* b = guestLoginButton.Get()) b->OnClick().RemoveListener(guestListener_);
  if (auto* b = privacyPolicyButton.Get()) b->OnClick().RemoveListener(privacyListener_);
  if (auto* b = termsOfServiceButton.Get()) b->OnClick().RemoveListener(termsListener_);
  if (auto* t = legalStatementToggle.Get()) t->OnValueChanged().RemoveListener(toggleListener_);
}

void LoginView::OnStart() {
  engine::SceneObject* logo = gameLogoRect.Get();
  engine::CanvasGroup* elements = loginElements.Get();
  if (elements) elements->SetAlpha(0);
  if (!logo) return;
  // The layout position is saved before the logo jumps to its parent's origin, since it is where
  // the move must end: {0, -270} in the login scene.
  const engine::Vec2 placement = logo->Position();
  logo->SetPosition({0, 0});
  // A checked pointer, because the group may be destroyed while the logo is still moving.
  engine::Ptr<engine::CanvasGroup> group = elements;
  engine::Tween::LocalMove(logo, placement, kLogoMoveSeconds)->SetLink(logo)->OnComplete([group] {
    if (auto* g = group.Get())
      engine::Tween::To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f,
                        kElementsFadeSeconds)
          ->SetLink(g);
  });
}

}  // namespace Game::UI
