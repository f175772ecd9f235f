/*
 * Plays one reel cell's symbol animations, mostly in answer to events of BHSlotGame. The events
 * reach the animator of every enabled cell, so each handler first drops those meant for another
 * cell and then starts a routine. A special symbol goes through three stages: SpecialRoutine lands
 * it and plays its exit, the exit's end raises a completion with the cell's position, and
 * OnParticleAnimationCompleted later starts ResetRoutine, which brings the symbol back. The state
 * names in StatesOf and WinStateOf must match those added in AddCellStates.
 */
#include "game/themes/bh/BHReelAnimator.h"

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/ui/AnimationClip.h"
#include "engine/ui/Animator.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/bh/BHAnimationEvents.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/BHSoundNames.h"

namespace Game::BH {

using engine::AnimationClip;
using engine::AnimProperty;
using engine::Ease;
using SlotEngine::BHSymbolCode;
using SlotEngine::BHSymbolName;
using SlotEngine::ReelIconController;
using SlotEngine::ToInt;

namespace {

// The names one special symbol uses. landSound is a sound clip and trigger goes to the
// background's animator, while pre, exit and ret are states of the icon's animator.
struct SpecialStates {
  const char* landSound;
  const char* pre;
  const char* trigger;
  const char* exit;
  const char* ret;
};

// Null for any code but the three special ones. The handlers test for that before they start a
// routine, so the routines can use the result without a check.
const SpecialStates* StatesOf(int32_t code) {
  static const SpecialStates spin{"Free Spin Symbol Land", "FreeSpinPre", "FreeSpin",
                                  "FreeSpinOutro", "FreeSpinReturn"};
  static const SpecialStates level{"Levelup Land", "LevelUpPre", "LevelUp", "LevelUpOutro",
                                   "LevelUpReturn"};
  static const SpecialStates wild{"Wild Land", "WildPre", "Wild", "WildOutro", "WildReturn"};
  if (code == ToInt(BHSymbolCode::_1_SPIN)) return &spin;
  if (code == ToInt(BHSymbolCode::LEVEL_UP)) return &level;
  if (code == ToInt(BHSymbolCode::WILD)) return &wild;
  return nullptr;
}

const char* WinStateOf(BHSymbolName name) {
  switch (name) {
    case BHSymbolName::GIRL:
      return "Girl";
    case BHSymbolName::BARREL:
      return "Barrel";
    case BHSymbolName::ACCORDION:
      return "Accordion";
    case BHSymbolName::TUBA:
      return "Tuba";
    case BHSymbolName::SAUSAGE:
      return "Sausage";
    case BHSymbolName::HEART:
      return "Heart";
    case BHSymbolName::DIAMOND:
      return "Diamond";
    case BHSymbolName::CLUB:
      return "Club";
    case BHSymbolName::SPADE:
      return "Spade";
    case BHSymbolName::Wild:
      return "Wild";
    // A symbol with no win state gives null, and WinRoutine then switches the icon's animator off.
    // SCAT does not get this far, as WinRoutine treats it in a branch of its own.
    default:
      return nullptr;
  }
}

// Every clip sets scale, alpha and rotation, even where it only moves one of them. A state
// therefore also undoes what the one before it left behind, such as the 0.3 alpha at the end of an
// exit.
std::shared_ptr<AnimationClip> Clip(const char* name, float length, bool loop,
                                    std::vector<engine::Keyframe> scale,
                                    std::vector<engine::Keyframe> alpha = {{0, 1}},
                                    std::vector<engine::Keyframe> rotation = {{0, 0}}) {
  auto clip = std::make_shared<AnimationClip>(name, length, loop);
  clip->AddTrack("", AnimProperty::Scale, std::move(scale));
  clip->AddTrack("", AnimProperty::Alpha, std::move(alpha));
  clip->AddTrack("", AnimProperty::Rotation, std::move(rotation));
  return clip;
}

}  // namespace

// The static clips are built once and shared by the animators of all cells, so changing one later
// would change it everywhere. Only the exit clips are made anew on each call.
void BHReelAnimator::AddCellStates(engine::Animator* animator) {
  static const auto idle = Clip("Idle", 0.1f, false, {{0, 1}});
  // A win: a bouncy beat with a little sway, looping for as long as the win shows. Scale and
  // sway together keep the symbol inside its cell pitch (196 for a 180 cell): no neighbour or
  // frame is covered.
  static const auto win =
      Clip("Win", 0.75f, true, {{0, 1}, {0.3f, 1.06f, Ease::OutSine}, {0.75f, 1, Ease::InOutSine}},
           {{0, 1}}, {{0, 0}, {0.2f, -2}, {0.45f, 2}, {0.75f, 0}});
  static const auto scatterPre =
      Clip("Scatter_Pre", 0.5f, true, {{0, 1}, {0.25f, 1.07f, Ease::OutBack}, {0.5f, 1}});
  static const auto scatterWin =
      Clip("Scatter_Win", 0.6f, true, {{0, 1}, {0.3f, 1.06f, Ease::OutSine}, {0.6f, 1}}, {{0, 1}},
           {{0, 0}, {0.15f, -2}, {0.45f, 2}, {0.6f, 0}});
  static const auto pre =
      Clip("Pre", 0.6f, true, {{0, 1}, {0.3f, 1.25f, Ease::OutSine}, {0.6f, 1.1f}});
  // Starts at scale 0.5 and alpha 0.3, the values an exit clip ends on, so the symbol grows back
  // from where it vanished without a jump.
  static const auto ret =
      Clip("Return", 0.5f, false, {{0, 0.5f}, {0.5f, 1, Ease::OutBack}}, {{0, 0.3f}, {0.4f, 1}});
  animator->AddState("Idle", idle);
  for (const char* s : {"Girl", "Barrel", "Accordion", "Tuba", "Sausage", "Heart", "Diamond",
                        "Club", "Spade", "Wild"}) {
    // All ten names share one clip, so these symbols move alike. The names stay separate because
    // WinRoutine picks a state by symbol.
    animator->AddState(s, win);
  }
  animator->AddState("Scatter_Pre", scatterPre);
  animator->AddState("Scatter_Win", scatterWin);
  struct Exit {
    const char* pre;
    const char* exit;
    const char* ret;
    const char* event;
  };
  for (const Exit& e :
       {Exit{"FreeSpinPre", "FreeSpinOutro", "FreeSpinReturn", BHAnimationEvents::kSpinEnd},
        Exit{"LevelUpPre", "LevelUpOutro", "LevelUpReturn", BHAnimationEvents::kLevelUpEnd},
        Exit{"WildPre", "WildOutro", "WildReturn", BHAnimationEvents::kWildEnd}}) {
    auto outro = Clip(e.exit, 0.6f, false, {{0, 1.1f}, {0.25f, 1.35f, Ease::OutSine}, {0.6f, 0.5f}},
                      {{0, 1}, {0.6f, 0.3f}});
    // Set at 0.6 s, the clip's full length, when the symbol has shrunk to half size. An earlier
    // time would announce the end while the symbol is still shrinking.
    outro->AddEvent(0.6f, e.event);
    animator->AddState(e.pre, pre);
    animator->AddState(e.exit, std::move(outro));
    animator->AddState(e.ret, ret);
  }
  animator->SetDefaultState("Idle");
}

void BHReelAnimator::OnEnable() {
  BaseReelAnimator::OnEnable();
  BHSlotGame::OnPayLineFound.Add(this, &BHReelAnimator::PlayAnimation);
  BHSlotGame::OnGotFreeSpinModeSpecialSymbol.Add(
      this, &BHReelAnimator::PlayFreeSpinSpecialSymbolAnimation);
  BHSlotGame::OnParticleAnimationCompleted.Add(this, &BHReelAnimator::ResetSymbol);
}

// Takes back what OnEnable added. The events are static and outlive the scene, so a listener left
// on them would point at a cell that is gone.
void BHReelAnimator::OnDisable() {
  BHSlotGame::OnPayLineFound.Remove(this, &BHReelAnimator::PlayAnimation);
  BHSlotGame::OnGotFreeSpinModeSpecialSymbol.Remove(
      this, &BHReelAnimator::PlayFreeSpinSpecialSymbolAnimation);
  BHSlotGame::OnParticleAnimationCompleted.Remove(this, &BHReelAnimator::ResetSymbol);
  BaseReelAnimator::OnDisable();
}

// Switching on plays nothing by itself; the caller picks the state afterwards.
void BHReelAnimator::IconOn(bool on) {
  if (!iconAnimController) return;
  if (!on) iconAnimController->Play("Idle");  // rest pose before it freezes
  iconAnimController->SetEnabled(on);
}

engine::Vec2 BHReelAnimator::CellPosition() const {
  return Owner()->WorldPosition();
}

void BHReelAnimator::PlayAnimation(ReelIconController* cell, BHSymbolName name, float seconds) {
  if (cell != reelIconController || !IsActiveAndEnabled()) return;
  StartRoutine(WinRoutine(name, seconds));
}

engine::Routine BHReelAnimator::WinRoutine(BHSymbolName name, float seconds) {
  // Only a length of exactly 3 seconds waits: such a win starts half a second late, while any
  // other, -1 included, starts at once.
  if (seconds == 3.0f) co_await engine::WaitSeconds(0.5);
  AnimateSymbol(seconds);
  IncreaseLayerOrderIcon(name == BHSymbolName::Wild ? 10 : 9);
  if (name == BHSymbolName::SCAT) {
    IconOn(false);  // the landing animation stops first
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    IconOn(true);
    if (iconAnimController) iconAnimController->Play("Scatter_Win");
    co_return;
  }
  const char* state = WinStateOf(name);
  IconOn(state != nullptr);
  if (state && iconAnimController) iconAnimController->Play(state);
}

void BHReelAnimator::PlayFreeSpinSpecialSymbolAnimation(ReelIconController* cell, float delay,
                                                        int32_t code) {
  if (cell != reelIconController || !IsActiveAndEnabled() || !StatesOf(code)) return;
  StartRoutine(SpecialRoutine(delay, code));
}

engine::Routine BHReelAnimator::SpecialRoutine(float delay, int32_t code) {
  const SpecialStates& s = *StatesOf(code);
  IncreaseLayerOrderIcon(9);
  IconOn(true);
  co_await engine::NextFrame();
  SlotEngine::ThemeAudio::PlayOneShot(BHSoundNames::kUI, s.landSound, BHSoundNames::kGroup);
  if (iconAnimController) iconAnimController->Play(s.pre);
  if (backGroundAnimController) backGroundAnimController->SetEnabled(true);
  // The background's animator gets one frame to come on before its trigger is set.
  co_await engine::NextFrame();
  if (backGroundAnimController) backGroundAnimController->SetTrigger(s.trigger);
  co_await engine::WaitSeconds(delay);
  if (backGroundAnimController) {
    // Clears all three, whichever was set, so that no unused trigger is left to start the
    // background again.
    for (const char* t : {"FreeSpin", "LevelUp", "Wild"}) backGroundAnimController->ResetTrigger(t);
  }
  // The exit clip's end event (through BHAnimationEvents) sends the effect to the meter.
  if (iconAnimController) iconAnimController->Play(s.exit);
}

void BHReelAnimator::ResetSymbol(ReelIconController* cell, int32_t code) {
  if (cell != reelIconController || !IsActiveAndEnabled() || !StatesOf(code)) return;
  StartRoutine(ResetRoutine(code));
}

// The waits add up to 1.0 + 1.0 + 0.1 = 2.1 seconds, the value of kReturnSeconds. Change one and
// the other has to follow.
engine::Routine BHReelAnimator::ResetRoutine(int32_t code) {
  co_await engine::WaitSeconds(1.0);
  if (iconAnimController) {
    iconAnimController->SetEnabled(true);
    iconAnimController->Play(StatesOf(code)->ret);
  }
  co_await engine::WaitSeconds(1.0);
  // The short wait after this lets the background's animator act on the trigger before it is
  // switched off.
  if (backGroundAnimController) backGroundAnimController->SetTrigger("Reset");
  co_await engine::WaitSeconds(0.1);
  IconOn(false);
  if (backGroundAnimController) backGroundAnimController->SetEnabled(false);
  DecreaseLayerOrderIcon();
  OnFreeSpinSpecialSymbolAnimationCompleted.Raise(code);
}

void BHReelAnimator::AnimateScatterSymbol() {
  if (!reelIconController || reelIconController->data.code != ToInt(BHSymbolCode::SCATTER)) return;
  if (IsActiveAndEnabled()) StartRoutine(ScatterRoutine());
}

engine::Routine BHReelAnimator::ScatterRoutine() {
  IconOn(true);
  co_await engine::NextFrame();
  co_await engine::NextFrame();
  if (iconAnimController) iconAnimController->Play("Scatter_Pre");
  // Scatter_Pre loops every 0.5 s, so this shows two beats before the symbol goes back to rest.
  co_await engine::WaitSeconds(1.0);
  IconOn(false);
}

void BHReelAnimator::StopAnimatingSymbol() {
  BaseReelAnimator::StopAnimatingSymbol();
  if (iconAnimController && iconAnimController->Enabled()) IconOn(false);
  // The source is stopped by name, not per cell, so stopping one cell ends the sound for the
  // others too.
  SlotEngine::ThemeAudio::Stop(BHSoundNames::kReel);
}

// This completion and the two below carry only the cell's position. Which symbol has ended is told
// by which event is raised.
void BHReelAnimator::OnFreeSpinWildAnimationCompleted() {
  OnWildAnimationCompleted.Raise(CellPosition());
}

void BHReelAnimator::OnExtraFreeSpinAnimationCompleted() {
  On1_SpinAnimationCompleted.Raise(CellPosition());
}

void BHReelAnimator::OnFreeSpinLevelUpAnimationCompleted() {
  OnLevelUpAnimationCompleted.Raise(CellPosition());
}

}  // namespace Game::BH
