#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/FreeSpinVsJackpot.h"

namespace Game::Math {

// BrewHaul's beer meter (the rules of JackpotTubeController): free spins left, wilds collected,
// the tier reached, the level and each tier's multiplier, and the meter's pay at the end of the
// run. No allocation after construction.
class BeerMeter {
 public:
  // What one collected wild did to the meter, for the presentation.
  struct WildAdded {
    bool filled = false;       // the count was at most the full count, so the beer rose
    int32_t reachedTier = -1;  // the tier this wild reached, or -1
  };

  // What a run in play keeps of the meter; the multipliers follow from the level.
  struct State {
    int32_t freeSpins = 0;
    int32_t wildCount = 0;
    int32_t level = 1;
    int32_t currentTier = -1;
    int64_t totalCoins = 0;

    bool operator==(const State&) const = default;
  };

  // Throws std::invalid_argument for an empty table or tiers not in ascending minWild order.
  explicit BeerMeter(std::span<const FreeSpinVsJackpot> tiers);

  // Show(totalCoins): Reset, then the total bet of the run is fixed.
  void Show(int64_t totalCoins);
  // Reset: 10 free spins, level 1, no wild, no tier, every multiplier its tier's base.
  void Reset();

  // Spin start: one free spin used.
  void UseFreeSpin() { --freeSpins_; }
  // A _1_SPIN symbol's effect (SpinCountUpdateEffect): one more free spin.
  void SpinCountUpdateEffect() { ++freeSpins_; }
  // A LEVEL_UP symbol's effect: the level rises and every tier's multiplier grows by its base,
  // so after L level-ups tier i pays (L + 1) x its jackpotMultuplier.
  void LevelUp();
  // A WILD symbol's effect (AddWildCount): one more wild; while the meter is not past full, a
  // count equal to a tier's minWild makes that tier the current one.
  WildAdded AddWildCount();

  State Snapshot() const { return {freeSpins_, wildCount_, level_, currentTier_, totalCoins_}; }
  // Puts the meter back where `state` left it. Throws std::invalid_argument, leaving the meter
  // as it was, for a state no run over this table can reach (negative counts, a level below 1,
  // a tier that does not match the wild count, multipliers past 32 bits).
  void Restore(const State& state);

  int32_t FreeSpinLeftCount() const { return freeSpins_; }
  // The meter's pay: the current tier's multiplier times the total bet, 0 with no tier reached.
  int64_t GetCurrentGainedGC() const;
  // True when the run ends after the grid just paid.
  bool IsFinished() const { return freeSpins_ <= 0; }

  int32_t WildCount() const { return wildCount_; }
  int32_t Level() const { return level_; }
  int32_t CurrentTier() const { return currentTier_; }  // -1 for none
  int32_t MaxWildCount() const { return maxWildCount_; }
  int32_t Multiplier(int tier) const { return multipliers_[tier]; }
  int TierCount() const { return static_cast<int>(tiers_.size()); }
  const FreeSpinVsJackpot& Tier(int tier) const { return tiers_[tier]; }
  int64_t TotalCoins() const { return totalCoins_; }

 private:
  // The tier a meter holding `wilds` has reached: the last one whose minWild it has counted.
  int32_t TierAt(int32_t wilds) const;

  std::vector<FreeSpinVsJackpot> tiers_;
  std::vector<int32_t> multipliers_;
  int32_t maxWildCount_ = 0;
  int32_t wildCount_ = 0;
  int32_t freeSpins_ = 0;
  int32_t level_ = 1;
  int32_t currentTier_ = -1;
  int64_t totalCoins_ = 0;
};

}  // namespace Game::Math
