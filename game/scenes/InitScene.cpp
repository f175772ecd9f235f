/*
 * Builds the splash screen and its one-shot logo animation, whose final event signals the end of
 * the splash. The managers come first because Ensure subscribes the login manager to that signal.
 * The canvas stays inactive until SplashScreenView has its logo and animator.
 */
#include "game/scenes/InitScene.h"

#include <memory>

#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "game/frame/ProductionDataConfigure.h"
#include "game/frame/SplashScreenView.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/SceneKit.h"

namespace Game::Scenes {

using engine::AnimProperty;
using engine::Color;
using engine::Ease;

void InitScene::Build() {
  GameManagers::Ensure();
  engine::SceneObject* canvas = SceneKit::MakeCanvas("Canvas");
  canvas->SetActive(false);  // settings first, then the hooks run
  canvas->AddComponent<Utility::ProductionDataConfigure>();
  SceneKit::MakeImage(canvas, "Background", {960, 540}, {1920, 1080}, "splash/bg");
  SceneKit::MakeImage(canvas, "Glow", {960, 470}, {1500, 1500}, "ui/glow_soft",
                      Color::FromHex(0xffc44d, 0.35f));
  engine::Image* logo = SceneKit::MakeImage(canvas, "Logo", {960, 470}, {1200, 420}, "splash/logo");
  SceneKit::MakeText(canvas, "Tagline", {960, 930}, {1400, 60}, "<i>Spin. Win. Celebrate.</i>", 40,
                     Color::FromHex(0xf3e6ff));

  // The logo breathes once and settles; its last frame ends the splash.
  auto clip = std::make_shared<engine::AnimationClip>("LogoIntro", kLogoAnimationSeconds, false);
  // The scale swells to 1.08 at 0.5 s, dips to 0.98 at 1.1 s and is back at 1 by 1.6 s. A shorter
  // clip must still end after the 1.1 s key.
  clip->AddTrack("", AnimProperty::Scale,
                 {{0, 1, Ease::OutBack},
                  {0.5f, 1.08f, Ease::InOutSine},
                  {1.1f, 0.98f, Ease::OutSine},
                  {kLogoAnimationSeconds, 1}});
  // Placed by the same constant as the clip's length, so the event moves with the end when the
  // length changes.
  clip->AddEvent(kLogoAnimationSeconds, Utility::SplashScreenView::kCompletedEvent);
  auto* animator = logo->Owner()->AddComponent<engine::Animator>();
  animator->AddState("LogoIntro", clip);
  animator->SetDefaultState("LogoIntro");

  auto* splash = canvas->AddComponent<Utility::SplashScreenView>();
  splash->logoImage = logo;
  splash->logoAnimator = animator;
  canvas->SetActive(true);
}

}  // namespace Game::Scenes
