/*
 * Runs a win from its sound to the hand-back of the slot. AnimateSymbol stores the wins, starts
 * the sound and takes one of three paths: a timed scatter lead-in, a single win that loops, or all
 * wins at once followed by the end or by a one-by-one cycle. The static OnAnimationStopped event
 * carries the last path from step to step, so it is emptied before the cycle hooks its next
 * handler. presenting_ is set at the start and dropped once, and later stop events then fall
 * through.
 */
#include "game/themes/common/ThemeWinPresentation.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/frame/constants/GameConstants.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/PaylineOverlay.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/slot_engine/WinSkipHint.h"

namespace Game::Themes {

using GlobalConstants::GameConstants;
using SlotEngine::BaseReelAnimator;
using SlotEngine::ControlPanelView;
using SlotEngine::PaylineOverlay;
using SlotEngine::SlotGameController;
using SlotEngine::ThemeAudio;

namespace {
// Draws the lines of the given wins over the reels (a scatter pays anywhere: no line).
void DrawLines(const std::vector<ThemeWinPresentation::Win>& wins) {
  PaylineOverlay* overlay = PaylineOverlay::Instance();
  if (!overlay) return;
  std::vector<std::vector<SlotEngine::ReelIconController*>> lines;
  for (const auto& win : wins)
    if (!win.isScatter) lines.push_back(win.cells);
  overlay->Show(lines);
}
void ClearLines() {
  if (PaylineOverlay* overlay = PaylineOverlay::Instance()) overlay->Clear();
}

constexpr const char* kBgMusic = "BG music source";
constexpr const char* kReelSound = "Reel Sound source";
constexpr const char* kUISound = "UI sound source";
}  // namespace

void ThemeWinPresentation::OnEnable() {
  ControlPanelView::OnStoppingAnimationManually.Add(this,
                                                    &ThemeWinPresentation::StopAnimatingSymbol);
}

void ThemeWinPresentation::OnDisable() {
  ControlPanelView::OnStoppingAnimationManually.Remove(this,
                                                       &ThemeWinPresentation::StopAnimatingSymbol);
  // This hook is registered under the controller, not this component, so the removal above does
  // not cover it.
  UnhookBlackBG();
}

const ThemeWinPresentation::WinSound& ThemeWinPresentation::CurrentWinSound() const {
  const bool freeSpins = game && game->isFreeSpinEnabled;
  return freeSpins && !freeSpinWinSound.clip.empty() ? freeSpinWinSound : winSound;
}

void ThemeWinPresentation::PlayWinSound() {
  ThemeAudio::AdjustVolume(kBgMusic, 0.7f, 0.2f);
  Invoke("ReelSoundUp", GameConstants::SYMBOL_ANIMATION_TIME,
         [] { ThemeAudio::AdjustVolume(kReelSound, 1.0f, 0.1f); });
  const WinSound sound = CurrentWinSound();
  if (sound.clip.empty()) return;
  ThemeAudio::Play(sound.source, sound.clip, sound.group);
  if (!sound.fadeOut) return;
  // With the default soundTime of 6 s the fade starts at 4.8 s and lasts 1.2 s, ending at 6 s. The
  // lambda holds its own copy of the sound, so a setting changed meanwhile does not reach it.
  Invoke("WinSoundFade", 0.8 * sound.soundTime,
         [sound] { ThemeAudio::FadeOutAudioSourceVolume(sound.source, sound.soundTime / 5); });
}

void ThemeWinPresentation::AnimateSymbol(std::vector<Win> wins) {
  // With runsWithNoResults left true an empty list goes on: the sound plays, and the scatter
  // count, which comes from a callback and not from the wins, can still start the lead-in.
  if (wins.empty() && !runsWithNoResults) return;
  wins_ = std::move(wins);
  presenting_ = true;
  PlayWinSound();

  ControlPanelView* panel = ControlPanelView::Instance();
  const bool freeSpins = game && game->isFreeSpinEnabled;
  const bool autoSpin = game && game->isOnAutoSpinMode;
  const int32_t scatters = scatterCount ? scatterCount() : 0;

  if (!freeSpins && scatters >= 3) {
    if (game) game->isPlayingAnimation = true;
    Invoke("FreeSpinBell", GameConstants::SYMBOL_ANIMATION_TIME,
           [] { ThemeAudio::PlayOneShot(kUISound, "FreeSpinBell"); });
    if (panel) panel->isFreeSpinMode = true;
    Win scatter;
    // The scatter win leaves wins_ so that the show below animates the line wins for one
    // SYMBOL_ANIMATION_TIME while the scatters run for two. With no scatter among the wins,
    // `scatter` stays empty and its call animates nothing.
    auto it = std::find_if(wins_.begin(), wins_.end(), [](const Win& w) { return w.isScatter; });
    if (it != wins_.end()) {
      scatter = std::move(*it);
      wins_.erase(it);
    }
    AnimateAllSymbols(GameConstants::SYMBOL_ANIMATION_TIME);
    // The line wins show for the first half of the lead-in; their lines go with them, and the
    // scatters that pay anywhere go on alone.
    Invoke(kScatterLinesOff, GameConstants::SYMBOL_ANIMATION_TIME, [] { ClearLines(); });
    PlayPaylineAnimation(scatter.cells, scatter.symbols, 2 * GameConstants::SYMBOL_ANIMATION_TIME);
    // The lead-in only waits; SPIN skips it (it is the stop button in auto mode).
    SlotEngine::WinSkipHint::SetShown(!autoSpin);
    // A timer, not a stop event, ends this path, and FinishEnd is not called here, so the hint and
    // the lines are cleared in the lambda. CancelScatterUnlock stops it by the same name.
    Invoke(kScatterUnlock, 2 * GameConstants::SYMBOL_ANIMATION_TIME, [this] {
      SlotEngine::WinSkipHint::SetShown(false);
      ClearLines();
      presenting_ = false;  // the unlock flow takes over
      if (onScatterFoundDuringBaseGame) onScatterFoundDuringBaseGame();
    });
    return;
  }

  if (wins_.size() == 1 && !freeSpins && !autoSpin) {
    HookBlackBG();
    DrawLines(wins_);
    // The lone win gets -1 in place of a duration and no stop handler is hooked here, so the
    // presentation goes on until StopAnimatingSymbol is called.
    PlayPaylineAnimation(wins_[0].cells, wins_[0].symbols, -1);
    return;
  }

  HookBlackBG();
  AnimateAllSymbols(GameConstants::SYMBOL_ANIMATION_TIME);
  if (freeSpins || autoSpin) {
    BaseReelAnimator::OnAnimationStopped.Add(this,
                                             &ThemeWinPresentation::OnAnimationCompletedHandler);
  } else {
    BaseReelAnimator::OnAnimationStopped.Add(this,
                                             &ThemeWinPresentation::PlayIndividualPaylineAnimation);
  }
}

void ThemeWinPresentation::AnimateAllSymbols(float seconds) {
  DrawLines(wins_);
  for (const Win& win : wins_) PlayPaylineAnimation(win.cells, win.symbols, seconds);
}

void ThemeWinPresentation::PlayPaylineAnimation(
    const std::vector<SlotEngine::ReelIconController*>& cells, const std::vector<int32_t>& symbols,
    float seconds) {
  if (!payLineFound) return;
  for (size_t i = 0; i < cells.size() && i < symbols.size(); ++i) {
    if (cells[i]) payLineFound(cells[i], symbols[i], seconds);
  }
}

void ThemeWinPresentation::PlayIndividualPaylineAnimation() {
  currentPayline = 0;
  // Several cells can raise the stop for one show. Emptying the event on the first keeps later
  // ones from starting the cycle again.
  BaseReelAnimator::OnAnimationStopped.Clear();
  StopRoutine(cycle_);
  if (IsActiveAndEnabled()) cycle_ = StartRoutine(CycleRoutine());
}

void ThemeWinPresentation::PlayNextPaylineAnim() {
  BaseReelAnimator::OnAnimationStopped.Clear();
  StopRoutine(cycle_);
  if (IsActiveAndEnabled()) cycle_ = StartRoutine(CycleRoutine());
}

// False also for an empty list. CycleRoutine relies on this to index wins_, take a remainder by
// its size and search for a win with a cell without looping forever.
bool ThemeWinPresentation::AnyCellToShow() const {
  for (const Win& win : wins_)
    for (const auto* cell : win.cells)
      if (cell) return true;
  return false;
}

engine::Routine ThemeWinPresentation::CycleRoutine() {
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // A win whose cells were all taken out (a girl line) shows nothing and would raise no
  // animation-stopped, which would stall the cycle: pass over it.
  if (!AnyCellToShow()) co_return;
  const auto count = static_cast<int32_t>(wins_.size());
  if (currentPayline >= count) currentPayline = 0;
  // With three wins and currentPayline at 2, an emptied third win moves the index to (2 + 1) % 3 =
  // 0.
  while (std::none_of(wins_[currentPayline].cells.begin(), wins_[currentPayline].cells.end(),
                      [](const auto* c) { return c != nullptr; })) {
    currentPayline = (currentPayline + 1) % count;
  }
  // The reference is used only up to the next co_await; past it, a new AnimateSymbol may have
  // replaced wins_.
  const Win& win = wins_[currentPayline];
  DrawLines({win});
  PlayPaylineAnimation(win.cells, win.symbols, GameConstants::QUICK_PAYLINE_ANIMATION_TIME);
  ++currentPayline;
  // The hook goes in a frame after the animation starts, so a stop raised while the cells are
  // being restarted does not skip to the next win.
  co_await engine::NextFrame();
  if (currentPayline >= count) currentPayline = 0;
  BaseReelAnimator::OnAnimationStopped.Add(this, &ThemeWinPresentation::PlayNextPaylineAnim);
}

void ThemeWinPresentation::CancelScatterUnlock() {
  // Both timers go by the names AnimateSymbol gave them. Cancelling the unlock alone would leave
  // the other one to clear whatever lines are shown by then.
  CancelInvoke(kScatterUnlock);
  CancelInvoke(kScatterLinesOff);
  SlotEngine::WinSkipHint::SetShown(false);
  ClearLines();
}

void ThemeWinPresentation::StopAnimatingSymbol() {
  if (!presenting_) return;
  StopRoutine(cycle_);
  BaseReelAnimator::OnAnimationStopped.Clear();
  OnAnimationCompletedHandler();
}

void ThemeWinPresentation::EndFreeSpinRun() {
  if (game) game->isFreeSpinEnabled = false;
  engine::Log::Info("Free spin is finished..");
  if (freeSpinEnded) freeSpinEnded();
}

void ThemeWinPresentation::OnAnimationCompletedHandler() {
  // A manual stop raises animation-stopped from every cell before it reaches this component;
  // the presentation ends once.
  if (!presenting_) return;
  presenting_ = false;
  if (endsInRoutine) {
    BaseReelAnimator::OnAnimationStopped.Clear();
    // An inactive component does not start the routine but falls through to the direct end below,
    // so the slot is still handed back.
    if (IsActiveAndEnabled()) {
      StartRoutine(EndRoutine());
      return;
    }
  }
  ControlPanelView* panel = ControlPanelView::Instance();
  // First is looked at only on this direct path, and WhenRunEnds only in EndRoutine.
  if (controlsAtEnd == ControlsAtEnd::First && panel) panel->DisableAllControlls();
  if (game && !game->isFreeSpinEnabled) {
    if (lookForScatterSymbols) lookForScatterSymbols();
  } else if (game && (freeSpinsLeft ? freeSpinsLeft() : 0) <= 0) {
    EndFreeSpinRun();
  }
  FinishEnd();
}

void ThemeWinPresentation::FinishEnd() {
  ClearLines();
  SlotEngine::WinSkipHint::SetShown(false);
  if (game && game->controller) game->controller->DisableBlackBG();
  // Listeners run before isPlayingAnimation is cleared, which comes last.
  BaseReelAnimator::OnAnimationCompleted.Raise();
  BaseReelAnimator::OnAnimationStopped.Clear();
  UnhookBlackBG();
  if (game) game->isPlayingAnimation = false;
}

engine::Routine ThemeWinPresentation::EndRoutine() {
  bool runEnded = false;
  if (game && !game->isFreeSpinEnabled) {
    if (lookForScatterSymbols) lookForScatterSymbols();
  } else if (game && (freeSpinsLeft ? freeSpinsLeft() : 0) <= 0) {
    EndFreeSpinRun();
    runEnded = true;
  }
  FinishEnd();
  // The one-frame wait puts the disabling after whatever the OnAnimationCompleted listeners did to
  // the controls during FinishEnd.
  if (runEnded && controlsAtEnd == ControlsAtEnd::WhenRunEnds) {
    co_await engine::NextFrame();
    if (ControlPanelView* panel = ControlPanelView::Instance()) panel->DisableAllControlls();
  }
}

void ThemeWinPresentation::HookBlackBG() {
  // The flag allows one registration at a time, matched by the one removal in UnhookBlackBG,
  // however many wins are presented in between.
  if (blackBGHooked_ || !game || !game->controller) return;
  BaseReelAnimator::OnAnimationStarted.Add(game->controller, &SlotGameController::EnableBlackBG);
  blackBGHooked_ = true;
}

void ThemeWinPresentation::UnhookBlackBG() {
  if (!blackBGHooked_) return;
  if (game && game->controller) {
    BaseReelAnimator::OnAnimationStarted.Remove(game->controller,
                                                &SlotGameController::EnableBlackBG);
  }
  blackBGHooked_ = false;
}

}  // namespace Game::Themes
