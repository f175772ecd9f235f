/*
 * Keeps the counters of a FiestaParade free-spin run: OnFreeSpinUnlocked sets them, StartFreeSpin
 * uses up a spin or refuses at the cap, and AddSpinWin multiplies and totals the wins. The cap's
 * count starts at 1, so during a run it stands one above the spins played.
 */
#include "game/math/FPFreeSpinState.h"

#include "game/math/Payout.h"
#include "game/math/SlotRules.h"

namespace Game::Math {

void FPFreeSpinState::OnFreeSpinUnlocked(int32_t index, const FPFreeSpinJackpotInfo& info) {
  // Looked up first, so a bad index throws before any field has changed.
  currentMultiplier = info.Option(index).multiplier;
  freeSpinLeft = SlotRules::kFreeSpinsPerRun;
  currentFreespinStack = index;
  totalSpinCountOfFreeSpin = 1;
  totalFreeSpinEarnedGC = 0;
}

bool FPFreeSpinState::StartFreeSpin() {
  // With a cap of 1000, the count is 1001 after 1000 spins and the next start is refused, leaving
  // freeSpinLeft as it was.
  if (totalSpinCountOfFreeSpin > maxFreeSpin) {
    totalSpinCountOfFreeSpin = 1;
    return false;
  }
  ++totalSpinCountOfFreeSpin;
  --freeSpinLeft;
  return true;
}

int32_t FPFreeSpinState::AddSpinWin(int32_t totalWonCoin) {
  // A multiplier of 0 pays the win unmultiplied instead of wiping it out.
  const int32_t win =
      currentMultiplier > 0 ? Payout::Mul(totalWonCoin, currentMultiplier) : totalWonCoin;
  totalFreeSpinEarnedGC += win;
  return win;
}

bool FPFreeSpinState::Restore(const FPFreeSpinState& saved, const FPFreeSpinJackpotInfo& info) {
  if (saved.currentFreespinStack < 0 || saved.currentFreespinStack >= info.OptionCount())
    return false;
  if (saved.currentMultiplier < 0 || saved.totalFreeSpinEarnedGC < 0) return false;
  if (saved.totalSpinCountOfFreeSpin < 1 || saved.totalSpinCountOfFreeSpin > maxFreeSpin + 1)
    return false;
  // Each spin played took one and may have retriggered once.
  const int64_t played = saved.totalSpinCountOfFreeSpin - 1;
  // A played spin nets at most +9, so after 3 spins the limit is 10 + 9 x 3 = 37.
  const int64_t mostLeft = SlotRules::kFreeSpinsPerRun + (kRetriggerSpins - 1) * played;
  if (saved.freeSpinLeft < 0 || saved.freeSpinLeft > mostLeft) return false;
  freeSpinLeft = saved.freeSpinLeft;
  currentFreespinStack = saved.currentFreespinStack;
  currentMultiplier = saved.currentMultiplier;
  totalSpinCountOfFreeSpin = saved.totalSpinCountOfFreeSpin;
  totalFreeSpinEarnedGC = saved.totalFreeSpinEarnedGC;
  return true;
}

}  // namespace Game::Math
