/*
 * Chains the fade, the logo animation and the completion event: OnCreate hides the logo and adds
 * the listener, OnStart runs the fade, and its end enables the animator.
 */
#include "game/frame/SplashScreenView.h"

#include "engine/tween/Tween.h"

namespace Game::Utility {

void SplashScreenView::OnCreate() {
  if (auto* logo = logoImage.Get()) logo->SetAlpha(0);
  if (auto* animator = logoAnimator.Get()) {
    animator->SetEnabled(false);
    // The listener is held by the animator, so it checks that this view still exists before
    // calling it.
    engine::Ptr<SplashScreenView> self = this;
    animator->OnEvent().AddListener([self](const std::string& name) {
      if (name == kCompletedEvent && self) self->OnAnimationCompleted();
    });
  }
}

void SplashScreenView::OnStart() {
  engine::Image* logo = logoImage.Get();
  if (!logo) return;
  // Captured as a Ptr because the animator may be gone when the fade ends.
  engine::Ptr<engine::Animator> animator = logoAnimator;
  engine::Tween::To([logo] { return logo->Alpha(); }, [logo](float a) { logo->SetAlpha(a); }, 1.0f,
                    kFadeSeconds)
      ->SetEase(engine::Ease::Linear)
      ->SetLink(logo)
      ->OnComplete([animator] {
        if (auto* a = animator.Get()) a->SetEnabled(true);
      });
}

void SplashScreenView::OnAnimationCompleted() {
  OnSplashAnimationCompleted.Raise();
}

}  // namespace Game::Utility
