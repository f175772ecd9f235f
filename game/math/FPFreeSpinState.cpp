/*
 * Keeps a free-spin run's counters: unlocking resets them, each start uses up a spin and each win
 * joins the total.
 */
#include "game/math/FPFreeSpinState.h"

#include "game/math/Payout.h"
#include "game/math/SlotRules.h"

namespace Game::Math {

void FPFreeSpinState::OnFreeSpinUnlocked(int32_t index, const FPFreeSpinJackpotInfo& info) {
  // Option throws before any field is written, so a bad index leaves the state unchanged.
  currentMultiplier = info.Option(index).multiplier;
  freeSpinLeft = SlotRules::kFreeSpinsPerRun;
  currentFreespinStack = index;
  totalSpinCountOfFreeSpin = 1;
  totalFreeSpinEarnedGC = 0;
}

bool FPFreeSpinState::StartFreeSpin() {
  // The count starts at 1, so a cap of 1000 lets 1000 spins through and refuses the next.
  if (totalSpinCountOfFreeSpin > maxFreeSpin) {
    totalSpinCountOfFreeSpin = 1;
    return false;
  }
  ++totalSpinCountOfFreeSpin;
  --freeSpinLeft;
  return true;
}

int32_t FPFreeSpinState::AddSpinWin(int32_t totalWonCoin) {
  const int32_t win =
      currentMultiplier > 0 ? Payout::Mul(totalWonCoin, currentMultiplier) : totalWonCoin;
  totalFreeSpinEarnedGC += win;
  return win;
}

}  // namespace Game::Math
