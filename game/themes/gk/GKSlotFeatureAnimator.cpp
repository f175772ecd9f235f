/*
 * Drives the banners with one routine and short alpha tweens. The free-spin events, subscribed
 * only while the component is enabled, switch between the endless alternation and the single
 * banner. Both entry points stop the running routine first, so two loops never overlap. OnUpdate
 * works apart from them, on the alpha of the group around both banners, so covering the reels does
 * not disturb the fades or their timing.
 */
#include "game/themes/gk/GKSlotFeatureAnimator.h"

#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"
#include "game/ui/Alert.h"

namespace Game::GK {

using SlotEngine::BaseSlotGame;

namespace {
// The group is also the tween's target, which is how PlayOnlyCollectJumboBurgerFeature cancels a
// fade with Tweens::Kill(group).
engine::Tween::Handle Fade(engine::CanvasGroup* group, float alpha, float seconds) {
  return engine::Tween::To([group] { return group->Alpha(); },
                           [group](float a) { group->SetAlpha(a); }, alpha, seconds)
      ->SetLink(group)
      ->SetTarget(group);
}
}  // namespace

void GKSlotFeatureAnimator::OnStart() {
  PlaySequencialBothAnimation();
}

void GKSlotFeatureAnimator::OnEnable() {
  BaseSlotGame::OnFreeSpinStarted.Add(this, &GKSlotFeatureAnimator::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Add(this, &GKSlotFeatureAnimator::OnFreeSpinEnded);
}

void GKSlotFeatureAnimator::OnDisable() {
  BaseSlotGame::OnFreeSpinStarted.Remove(this, &GKSlotFeatureAnimator::OnFreeSpinStarted);
  BaseSlotGame::OnFreeSpinEnded.Remove(this, &GKSlotFeatureAnimator::OnFreeSpinEnded);
}

void GKSlotFeatureAnimator::OnUpdate() {
  if (!banners) return;
  const auto* popups = GrillKingPopUpHandler::Instance();
  const auto* question = UI::Alert::Instance();
  const bool covered = (popups && popups->overLay && popups->overLay->Owner()->ActiveSelf()) ||
                       (question && question->IsVisible());
  banners->SetAlpha(covered ? 0.0f : 1.0f);
}

void GKSlotFeatureAnimator::PlaySequencialBothAnimation() {
  StopAllRoutines();
  if (IsActiveAndEnabled()) StartRoutine(Alternate());
}

// One full turn takes 0.5 + 15 + 0.5 + 15 = 31 s. Each fade-out is waited for before the other
// banner fades in, so the two do not blend.
engine::Routine GKSlotFeatureAnimator::Alternate() {
  for (;;) {
    if (scatterFeature) Fade(scatterFeature, 0, kFadeSeconds);
    co_await engine::WaitSeconds(kFadeSeconds);
    if (collectJumboBurgerFeature) Fade(collectJumboBurgerFeature, 1, kFadeSeconds);
    co_await engine::WaitSeconds(kShowSeconds);
    if (collectJumboBurgerFeature) Fade(collectJumboBurgerFeature, 0, kFadeSeconds);
    co_await engine::WaitSeconds(kFadeSeconds);
    if (scatterFeature) Fade(scatterFeature, 1, kFadeSeconds);
    co_await engine::WaitSeconds(kShowSeconds);
  }
}

void GKSlotFeatureAnimator::PlayOnlyCollectJumboBurgerFeature() {
  StopAllRoutines();
  if (scatterFeature) {
    // A fade may still be in flight when the routine stops; left alive, it would go on writing the
    // alpha set here.
    engine::Tweens::Kill(scatterFeature);
    scatterFeature->SetAlpha(0);
  }
  if (collectJumboBurgerFeature) {
    engine::Tweens::Kill(collectJumboBurgerFeature);
    Fade(collectJumboBurgerFeature, 1, kFadeSeconds);
  }
}

}  // namespace Game::GK
