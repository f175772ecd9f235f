#pragma once
#include <cstdint>

#include "engine/core/Event.h"
#include "engine/core/Vec2.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"

namespace Game::BH {

// One BrewHaul cell's animations: the win states by symbol name, the scatter landing, and the
// free-spin special symbols' landing, exit (which sends the effect to the meter) and return.
class BHReelAnimator : public SlotEngine::BaseReelAnimator {
 public:
  // A special symbol's exit animation has ended; the cell's world position.
  static inline engine::Event<engine::Vec2> OnWildAnimationCompleted;
  static inline engine::Event<engine::Vec2> On1_SpinAnimationCompleted;
  static inline engine::Event<engine::Vec2> OnLevelUpAnimationCompleted;
  // A special cell has finished its return animation.
  static inline engine::Event<int32_t> OnFreeSpinSpecialSymbolAnimationCompleted;

  // Seconds of the return animation before the completion is raised.
  static constexpr float kReturnSeconds = 2.1f;

  // BHSlotGame.OnPayLineFound: the win animation of this cell, `seconds` long (-1: until
  // stopped).
  void PlayAnimation(SlotEngine::ReelIconController* cell, SlotEngine::BHSymbolName name,
                     float seconds);
  // BHSlotGame.OnGotFreeSpinModeSpecialSymbol: landing, then after `delay` the exit.
  void PlayFreeSpinSpecialSymbolAnimation(SlotEngine::ReelIconController* cell, float delay,
                                          int32_t code);
  // BHSlotGame.OnParticleAnimationCompleted: the return animation.
  void ResetSymbol(SlotEngine::ReelIconController* cell, int32_t code);
  void AnimateScatterSymbol() override;
  void StopAnimatingSymbol() override;

  // From BHAnimationEvents: the exit animations have ended.
  void OnFreeSpinWildAnimationCompleted();
  void OnExtraFreeSpinAnimationCompleted();
  void OnFreeSpinLevelUpAnimationCompleted();

  // Adds the BrewHaul cell states to `animator` (on the cell object).
  static void AddCellStates(engine::Animator* animator);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WinRoutine(SlotEngine::BHSymbolName name, float seconds);
  engine::Routine SpecialRoutine(float delay, int32_t code);
  engine::Routine ResetRoutine(int32_t code);
  engine::Routine ScatterRoutine();
  void IconOn(bool on);
  engine::Vec2 CellPosition() const;
};

}  // namespace Game::BH
