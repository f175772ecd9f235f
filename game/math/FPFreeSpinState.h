#pragma once
#include <cstdint>
#include <string>

#include "game/math/FPFreeSpinJackpotInfo.h"

namespace Game::Math {

// FiestaParade's free-spin run: spins left, the chosen option and its all-wins multiplier, the
// retrigger and the 1000-spin cap. The game class calls these at the named steps and adds the
// popups, music and timing around them.
//
// The cap counts the free spins of the current run. (Counting them since the scene was loaded
// would cut a later, ordinary run short once earlier runs had used up 1000 spins.)
class FPFreeSpinState {
 public:
  static constexpr int32_t kMaxFreeSpin = 1000;
  static constexpr int32_t kRetriggerSpins = 10;

  // OnFreeSpinUnlocked(index): 10 spins, the option index and its multiplier; the cap's count and
  // the run's total start anew. Throws std::out_of_range for an index `info` has no option for.
  void OnFreeSpinUnlocked(int32_t index, const FPFreeSpinJackpotInfo& info);

  // Spin start in free spins: the cap, then one spin used. Returns false when the run has
  // already played maxFreeSpin spins; the run then ends instead of spinning.
  bool StartFreeSpin();

  // FreeSpinRecieved: the retrigger adds 10 spins, also on the last spin.
  void FreeSpinRecieved() { freeSpinLeft += kRetriggerSpins; }

  // A paid free spin: totalWonCoin times the multiplier (when above 0) is added to the run's
  // total and returned. The win tier is still decided on totalWonCoin.
  int32_t AddSpinWin(int32_t totalWonCoin);

  // True when the run ends after the grid just paid.
  bool IsFinished() const { return freeSpinLeft <= 0; }

  // Takes over a run saved part-way: its option, spins left, multiplier, the cap's count and
  // the total so far. False, with nothing changed, when `saved` is no state a run of `info`
  // reaches: an option `info` has none for, a negative multiplier or total, a cap count outside
  // 1..maxFreeSpin + 1, or more spins left than the spins played could have retriggered.
  bool Restore(const FPFreeSpinState& saved, const FPFreeSpinJackpotInfo& info);

  // BackToBaseSpin: the option index returns to 0.
  void BackToBaseSpin() { currentFreespinStack = 0; }

  // The all-wins text of a multiplier, "All WINS\nx" and the number.
  static std::string AllWinsText(int32_t multiplier) {
    return "All WINS\nx" + std::to_string(multiplier);
  }

  int32_t freeSpinLeft = 0;
  int32_t currentFreespinStack = 0;  // selected option index; 0 in the base game
  int32_t currentMultiplier = 0;
  int32_t totalSpinCountOfFreeSpin = 1;
  int32_t maxFreeSpin = kMaxFreeSpin;
  int64_t totalFreeSpinEarnedGC = 0;
};

}  // namespace Game::Math
