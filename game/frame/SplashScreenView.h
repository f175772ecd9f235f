#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace Game::Utility {

// The start scene's splash: the logo fades in over 1 s, then its animation plays; the animation
// calls OnAnimationCompleted at its last frame, which starts the login.
class SplashScreenView : public engine::Component {
 public:
  // Raised when the logo animation has ended.
  static inline engine::Event<> OnSplashAnimationCompleted;

  // Name of the animation event that ends the splash.
  static constexpr const char* kCompletedEvent = "OnAnimationCompleted";
  static constexpr float kFadeSeconds = 1.0f;

  // The logo picture (made transparent at start) and its animation player (disabled until the
  // fade ends).
  engine::Ptr<engine::Image> logoImage;
  engine::Ptr<engine::Animator> logoAnimator;

  // The logo animation's last frame.
  void OnAnimationCompleted();

 protected:
  void OnCreate() override;
  void OnStart() override;
};

}  // namespace Game::Utility
