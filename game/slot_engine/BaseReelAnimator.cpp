/*
 * Moves one reel cell between rest and its win animation, using animation players that may be null
 * and a raised drawing order. A win lifts the cell, triggers the background player and, given a
 * positive duration, ends itself; the shared spin-start and manual-stop events bring the cell back
 * to rest. Timed steps run as routines, started only while the cell is active, that leave frames
 * between triggers.
 */
#include "game/slot_engine/BaseReelAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteRenderer.h"
#include "game/slot_engine/AnimationConst.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"

namespace Game::SlotEngine {

namespace {
void SetPlayerOn(engine::Animator* a, bool on) {
  if (a) a->SetEnabled(on);
}
void Trigger(engine::Animator* a, const char* name) {
  if (a) a->SetTrigger(name);
}
void PlayState(engine::Animator* a, const char* name) {
  if (a) a->Play(name);
}
}  // namespace

void BaseReelAnimator::OnStart() {
  animRenderersLayerOrder.clear();
  for (engine::SpriteRenderer* g : animRenderers)
    animRenderersLayerOrder.push_back(g->SortingOrder());
}

void BaseReelAnimator::OnEnable() {
  BaseSlotGame::OnSpinStarted.Add(this, &BaseReelAnimator::GoIdle);
  ControlPanelView::OnStoppingAnimationManually.Add(this, &BaseReelAnimator::StopAnimatingSymbol);
}

void BaseReelAnimator::OnDisable() {
  BaseSlotGame::OnSpinStarted.Remove(this, &BaseReelAnimator::GoIdle);
  ControlPanelView::OnStoppingAnimationManually.Remove(this,
                                                       &BaseReelAnimator::StopAnimatingSymbol);
  // The shared events are left alone: one cell switched off must not cut the game's own
  // subscriptions (its reset after each presentation); subscribers remove themselves.
}

void BaseReelAnimator::SetBackgroundFrame(const ReelIconData& reelIcon) {
  (void)reelIcon;
  ResetAnimation();
}

void BaseReelAnimator::ResetAnimation() {
  Trigger(backGroundAnimController, AnimationConst::RESET);
}

// Idle is played twice: by the routine after 0.1 s, which then switches the players off, and by
// the delayed call after 3 s.
void BaseReelAnimator::GoIdle() {
  ResetAnimation();
  DecreaseLayerOrderIcon();  // a new spin starts with every cell at rest
  Invoke("IdleReset", 3.0, [this] {
    PlayState(iconAnimController, AnimationConst::IDLE);
    PlayState(wildAnimController, AnimationConst::IDLE);
  });
  if (IsActiveAndEnabled()) StartRoutine(IdleRoutine());
}

engine::Routine BaseReelAnimator::IdleRoutine() {
  co_await engine::WaitSeconds(0.1);
  PlayState(iconAnimController, AnimationConst::IDLE);
  PlayState(wildAnimController, AnimationConst::IDLE);
  // Gives the players two frames to take up the idle pose; switched off at once, they could freeze
  // on the previous picture.
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  SetPlayerOn(iconAnimController, false);
  SetPlayerOn(wildAnimController, false);
}

void BaseReelAnimator::AnimateSymbol(float duration) {
  ResetAnimation();
  OnAnimationStarted.Raise();
  IncreaseLayerOrderIcon(8);
  if (IsActiveAndEnabled()) StartRoutine(AnimateRoutine(duration));
}

engine::Routine BaseReelAnimator::AnimateRoutine(float duration) {
  SetPlayerOn(backGroundAnimController, true);
  Trigger(backGroundAnimController, AnimationConst::STOP_ANIMATING_SYMBOL);
  // The stop trigger gets four frames to act before the start trigger, so a repeated win begins
  // from rest.
  for (int i = 0; i < 4; ++i) co_await engine::NextFrame();
  Trigger(backGroundAnimController, AnimationConst::ANIMATE_SYMBOL);
  // Zero or less means no timed end: the cell animates until StopAnimatingSymbol is called, for
  // instance by the panel's manual stop.
  if (duration > 0) {
    co_await engine::WaitSeconds(duration);
    StopAnimatingSymbol();
    co_await engine::NextFrame();
    SetPlayerOn(iconAnimController, false);
    SetPlayerOn(wildAnimController, false);
  }
}

// Also runs on cells that were not animating, since enabled cells listen to the manual stop;
// OnAnimationStopped can therefore be raised once per cell.
void BaseReelAnimator::StopAnimatingSymbol() {
  Trigger(backGroundAnimController, AnimationConst::STOP_ANIMATING_SYMBOL);
  Trigger(iconAnimController, AnimationConst::IDLE);
  Trigger(wildAnimController, AnimationConst::IDLE);
  DecreaseLayerOrderIcon();
  ResetAnimation();
  if (reelIconController && reelIconController->Highlighter) {
    reelIconController->Highlighter->SetActive(false);
  }
  OnAnimationStopped.Raise();
}

engine::Canvas* BaseReelAnimator::CellCanvas() const {
  return reelIconController ? reelIconController->Owner()->GetComponent<engine::Canvas>() : nullptr;
}

// With startIndex 8 and three renderers the images get 8, 9 and 10, keeping their list order, and
// the cell's canvas gets 8.
void BaseReelAnimator::IncreaseLayerOrderIcon(int32_t startIndex) {
  for (size_t i = 0; i < animRenderers.size(); ++i) {
    animRenderers[i]->SetSortingOrder(startIndex + static_cast<int32_t>(i));
  }
  // The cell and what it shows (highlight, wild value) rise over the grid's dark overlay.
  if (engine::Canvas* cell = CellCanvas()) {
    cell->SetOverrideSorting(true);
    cell->SetSortingOrder(startIndex);
  }
}

void BaseReelAnimator::DecreaseLayerOrderIcon() {
  // The second bound covers a call before OnStart has recorded the orders: nothing is restored
  // then.
  for (size_t i = 0; i < animRenderers.size() && i < animRenderersLayerOrder.size(); ++i) {
    animRenderers[i]->SetSortingOrder(animRenderersLayerOrder[i]);
  }
  if (engine::Canvas* cell = CellCanvas()) cell->SetOverrideSorting(false);
}

void BaseReelAnimator::AnimateIcon(const char* key) {
  if (IsActiveAndEnabled()) StartRoutine(AnimateIconRoutine(key));
}

// The routine keeps only the pointer and reads it two frames later, so the text behind key must
// outlive the call, as a constant does.
engine::Routine BaseReelAnimator::AnimateIconRoutine(const char* key) {
  SetPlayerOn(iconAnimController, true);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  PlayState(iconAnimController, key);
  co_await engine::WaitSeconds(1.5);
  SetPlayerOn(iconAnimController, false);
}

}  // namespace Game::SlotEngine
