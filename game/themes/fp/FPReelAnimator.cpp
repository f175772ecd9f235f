/*
 * Plays one cell's win animations by switching its icon player between named scale pulses, along
 * with the highlighter, the drawing order and the tall-girl backdrop. A paid win arrives through
 * OnPayLineFound and runs as PlayRoutine; girls and landing scatters come in through their own
 * calls. AddIconStates has to register the state names that these methods play.
 * StopAnimatingSymbol puts the cell back to idle at scale 1.
 */
#include "game/themes/fp/FPReelAnimator.h"

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "game/frame/constants/GameConstants.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/themes/fp/FPWhirlAnimator.h"

namespace Game::FP {

using GlobalConstants::GameConstants;
using Name = SlotEngine::FiestaParadeSymbolName;
using Code = SlotEngine::FiestaParadeSymbolCode;

namespace {
constexpr const char* kScatterSound = "Scatter Sound source";
constexpr const char* kIdle = "Idle";
}  // namespace

void FPReelAnimator::OnEnable() {
  BaseReelAnimator::OnEnable();
  FPSlotGame::OnPayLineFound.Add(this, &FPReelAnimator::PlayAnimation);
}

void FPReelAnimator::OnDisable() {
  FPSlotGame::OnPayLineFound.Remove(this, &FPReelAnimator::PlayAnimation);
  BaseReelAnimator::OnDisable();
}

std::string FPReelAnimator::IconStateOf(Name name, bool& highlighter) {
  highlighter = false;
  switch (name) {
    case Name::WILD:
      return "Wild";
    case Name::GREEN_LADY:
      return "Girl_Green_Single";
    case Name::PINK_LADY:
      return "Pink_Girl_Single";
    case Name::INSTRUMENT:
      highlighter = true;
      return "Maracas";
    case Name::DRUMS:
      highlighter = true;
      return "Drum";
    case Name::PARROT:
      highlighter = true;
      return "Macaw";
    // The suits have no state of their own: the empty name makes PlayRoutine switch the icon
    // player off, and the highlighter alone marks the win.
    case Name::SPADES:
    case Name::HEART:
    case Name::DIAMOND:
    case Name::CLUB:
      highlighter = true;
      return "";
    case Name::GREEN_GEM:
      highlighter = true;  // the gems that unlock the run stand out
      return "Scatter";
    default:
      return "";
  }
}

void FPReelAnimator::PlayAnimation(SlotEngine::ReelIconController* cell, Name name, float seconds) {
  // The event reaches every enabled animator, so each one drops the calls meant for other cells.
  if (!cell || cell != reelIconController || !IsActiveAndEnabled()) return;
  StartRoutine(PlayRoutine(name, seconds));
}

engine::Routine FPReelAnimator::PlayRoutine(Name name, float seconds) {
  // The exact float comparison works as long as callers pass the constant itself. Only that
  // duration waits half a second first; any other starts at once.
  if (seconds == GameConstants::SYMBOL_ANIMATION_TIME) co_await engine::WaitSeconds(0.5);
  IncreaseLayerOrderIcon(8);
  AnimateSymbol(seconds);
  bool highlighter = false;
  const std::string state = IconStateOf(name, highlighter);
  SetHighlighter(highlighter);
  if (name == Name::GREEN_GEM) {
    // Two frames of Idle first replace whatever pulse was running, so Scatter starts from scale 1.
    PlayIcon(kIdle);
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    PlayIcon(state);
  } else if (state.empty()) {
    if (iconAnimController) iconAnimController->SetEnabled(false);
  } else {
    PlayIcon(state);
  }
}

// A girlType of 0 is the green girl and any other value the pink one; `index` goes straight to the
// drawing order.
void FPReelAnimator::PlayFullGirlAnim(int32_t girlType, int32_t animationType, int32_t index) {
  AnimateSymbol(GameConstants::SYMBOL_ANIMATION_TIME);
  IncreaseLayerOrderIcon(index);
  const bool green = girlType == 0;
  switch (animationType) {
    case 0:  // Single
      SetHighlighter(true);
      PlayIcon(green ? "Girl_Green_Single" : "Pink_Girl_Single");
      break;
    case 1:  // Full
      SetHighlighter(true);
      if (whirlAnimator) whirlAnimator->PlayFullGirlAnimation(girlType);
      PlayIcon(green ? "Green_Girl_Full" : "Pink_Girl_Full");
      break;
    case 2:  // Top_Middle
      SetHighlighter(true);
      if (whirlAnimator) whirlAnimator->PlayTopFullGirlAnimation(girlType);
      PlayIcon(green ? "Green_Girl_Top" : "Pink_Girl_Top");
      break;
    // Shares the icon state of the full girl; only the backdrop call tells the two apart. Any type
    // but 0, 1 and 2 ends up here.
    default:  // Middle_Bottom
      SetHighlighter(true);
      if (whirlAnimator) whirlAnimator->PlayDownFullGirlAnimation(girlType);
      PlayIcon(green ? "Green_Girl_Full" : "Pink_Girl_Full");
      break;
  }
}

bool FPReelAnimator::HoldsCode(Code code) const {
  return reelIconController && reelIconController->data.code == SlotEngine::ToInt(code);
}

void FPReelAnimator::AnimateScatterSymbol() {
  if (!HoldsCode(Code::SCAT) || !IsActiveAndEnabled()) return;
  SlotEngine::ThemeAudio::PlayOneShot(kScatterSound, "Scatter Win", "FP sounds");
  StartRoutine(ScatterRoutine(true));
}

engine::Routine FPReelAnimator::ScatterRoutine(bool) {
  if (iconAnimController) iconAnimController->SetEnabled(true);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  // ScatterPre loops every 0.25 s, so the one-second wait below has time for four pulses.
  PlayIcon("ScatterPre");
  co_await engine::WaitSeconds(1.0);
  if (iconAnimController) {
    iconAnimController->Play(kIdle);
    iconAnimController->SetEnabled(false);
  }
  // The player is switched off right after Idle is asked for, so the scale is set by hand;
  // otherwise the cell could keep a size from mid-pulse.
  if (reelIconController) reelIconController->Owner()->SetScale(1.0f);
}

void FPReelAnimator::StopAnimatingSymbol() {
  BaseReelAnimator::StopAnimatingSymbol();
  if (iconAnimController) {
    iconAnimController->Play(kIdle);
    iconAnimController->SetEnabled(false);
  }
  if (reelIconController) reelIconController->Owner()->SetScale(1.0f);
  if (whirlAnimator) whirlAnimator->ResetSize();
  SlotEngine::ThemeAudio::Stop(kScatterSound);
}

void FPReelAnimator::IncreaseLayerOrderIcon(int32_t startIndex) {
  BaseReelAnimator::IncreaseLayerOrderIcon(startIndex);
}

void FPReelAnimator::DecreaseLayerOrderIcon() {
  BaseReelAnimator::DecreaseLayerOrderIcon();
  // Scatters and wilds stay drawn above the plain symbols.
  if (HoldsCode(Code::SCAT) || HoldsCode(Code::WILD))
    BaseReelAnimator::IncreaseLayerOrderIcon(kRestingSpecialSortingOrder);
}

void FPReelAnimator::SetBackgroundFrame(const SlotEngine::ReelIconData& reelIcon) {
  BaseReelAnimator::SetBackgroundFrame(reelIcon);
  // The order set when the spin started followed the symbol shown then; a spinning cell that
  // showed a scatter would stay over the frame and the popups with a plain symbol on it.
  const engine::Canvas* cell = CellCanvas();
  // An overridden order of exactly 6 is the resting lift of an earlier scatter or wild and is
  // worked out afresh below; any other overridden order is left alone.
  if (cell && cell->OverrideSorting() && cell->SortingOrder() != kRestingSpecialSortingOrder)
    return;  // lifted for a win
  // Calls the base version because the override decides by HoldsCode, which reads the controller's
  // data, while here the symbol in `reelIcon` has to decide.
  BaseReelAnimator::DecreaseLayerOrderIcon();
  if (reelIcon.code == SlotEngine::ToInt(Code::SCAT) ||
      reelIcon.code == SlotEngine::ToInt(Code::WILD))
    BaseReelAnimator::IncreaseLayerOrderIcon(kRestingSpecialSortingOrder);
}

void FPReelAnimator::PlayIcon(const std::string& state) {
  if (!iconAnimController) return;
  iconAnimController->SetEnabled(true);
  iconAnimController->Play(state);
}

void FPReelAnimator::SetHighlighter(bool on) {
  if (reelIconController && reelIconController->Highlighter)
    reelIconController->Highlighter->SetActive(on);
}

void FPReelAnimator::AddIconStates(engine::Animator* animator) {
  using engine::AnimProperty;
  // The names must match those IconStateOf, PlayFullGirlAnim and ScatterRoutine use. At a peak of
  // 1.08 a 180 cell grows to 194.4, still under the 196 pitch.
  struct Pulse {
    const char* state;
    float length;
    float peak;
  };
  // A pulse grows a symbol at most to the cell pitch (196 for a 180 cell), so it never covers a
  // neighbour or the frame.
  const Pulse pulses[] = {
      {"Wild", 0.6f, 1.08f},
      {"Girl_Green_Single", 0.8f, 1.08f},
      {"Pink_Girl_Single", 0.8f, 1.08f},
      {"Maracas", 0.5f, 1.08f},
      {"Drum", 0.4f, 1.08f},
      {"Macaw", 0.7f, 1.08f},
      {"Scatter", 0.5f, 1.08f},
      {"ScatterPre", 0.25f, 1.08f},
      {"Green_Girl_Full", 1.0f, 1.05f},
      {"Pink_Girl_Full", 1.0f, 1.05f},
      {"Green_Girl_Top", 1.0f, 1.05f},
      {"Pink_Girl_Top", 1.0f, 1.05f},
  };
  auto idle = std::make_shared<engine::AnimationClip>(kIdle, 1.0f);
  idle->AddTrack("", AnimProperty::Scale, {{0, 1.0f}, {1.0f, 1.0f}});
  animator->AddState(kIdle, idle);
  for (const Pulse& p : pulses) {
    auto clip = std::make_shared<engine::AnimationClip>(p.state, p.length, true);
    // Wild, for example, has keys 1.0 at 0 s, 1.08 at 0.3 s and 1.0 at 0.6 s; equal ends let the
    // loop repeat without a jump.
    clip->AddTrack("", AnimProperty::Scale, {{0, 1.0f}, {p.length / 2, p.peak}, {p.length, 1.0f}});
    animator->AddState(p.state, clip);
  }
  animator->SetDefaultState(kIdle);
}

}  // namespace Game::FP
