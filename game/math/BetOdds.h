#pragma once
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "game/math/Rng.h"

namespace Game::Math {

// Bet-dependent odds of a symbol: for each bet step a value N meaning one chance in N.
class BetOdds {
 public:
  struct Entry {
    int32_t coins;
    float possibility1in;
  };

  BetOdds() = default;
  // Keyed by coins; a later entry with the same coins replaces the earlier one.
  static BetOdds Build(std::span<const Entry> entries);

  // N for the bet step `coins`; throws std::out_of_range when the step has no entry.
  float OneIn(int32_t coins) const;
  // One roll at odds 1 in N: a uniform u in [0, 1] and u < 1 / N.
  static bool Roll(Rng& rng, float oneIn) { return rng.Value() < 1.0f / oneIn; }
  // One roll at the odds of bet step `coins`.
  bool GetProbabilityForSymbol(int32_t coins, Rng& rng) const { return Roll(rng, OneIn(coins)); }

 private:
  std::vector<Entry> entries_;  // one per distinct coins value, in first-seen order
};

}  // namespace Game::Math
