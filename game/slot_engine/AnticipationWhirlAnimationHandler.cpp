/*
 * Fades a set of whirl images in and out and runs their animators only while they are needed.
 * Starting enables the animators before the fade, and stopping disables them after it, so the
 * motion never freezes while still visible. While enabled, the component also stops the whirl when
 * a spin is stopped by hand.
 */
#include "game/slot_engine/AnticipationWhirlAnimationHandler.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/ControlPanelView.h"

namespace Game::SlotEngine {

namespace {
constexpr float kFadeSeconds = 0.5f;

engine::Tween::Handle FadeImage(engine::Image* image, float alpha) {
  // The old fade is dropped first, otherwise a fade in and a fade out could both write the same
  // alpha. The new one starts from the current alpha, so a reversal does not jump.
  engine::Tweens::Kill(image);
  return engine::Tween::To([image] { return image->Alpha(); },
                           [image](float a) { image->SetAlpha(a); }, alpha, kFadeSeconds)
      ->SetTarget(image)
      ->SetLink(image);
}
}  // namespace

void AnticipationWhirlAnimationHandler::OnEnable() {
  ControlPanelView::OnSpinManuallyStopping.Add(
      this, &AnticipationWhirlAnimationHandler::StopAnticipationWhirl);
}

void AnticipationWhirlAnimationHandler::OnDisable() {
  ControlPanelView::OnSpinManuallyStopping.Remove(
      this, &AnticipationWhirlAnimationHandler::StopAnticipationWhirl);
}

void AnticipationWhirlAnimationHandler::StartAnticipationWhirl() {
  for (engine::Animator* a : animators) a->SetEnabled(true);
  for (engine::Image* image : anticipationWhirls) FadeImage(image, 1.0f);
}

void AnticipationWhirlAnimationHandler::StopAnticipationWhirl() {
  engine::Ptr<AnticipationWhirlAnimationHandler> self(this);
  for (engine::Image* image : anticipationWhirls) {
    // Each image's fade switches all the animators off when it ends; the fades share one length,
    // and repeating the call changes nothing.
    FadeImage(image, 0.0f)->OnComplete([self] {
      if (!self) return;
      for (engine::Animator* a : self->animators) a->SetEnabled(false);
    });
  }
}

}  // namespace Game::SlotEngine
