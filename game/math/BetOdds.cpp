/*
 * Keeps one odds value per bet step, merging duplicates while building so that the linear lookup
 * finds the latest value: entries (5, 10), (1, 20), (5, 40) become (5, 40), (1, 20).
 */
#include "game/math/BetOdds.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

BetOdds BetOdds::Build(std::span<const Entry> entries) {
  BetOdds odds;
  for (const Entry& e : entries) {
    bool replaced = false;
    for (Entry& existing : odds.entries_) {
      if (existing.coins == e.coins) {
        existing.possibility1in = e.possibility1in;
        replaced = true;
      }
    }
    if (!replaced) odds.entries_.push_back(e);
  }
  return odds;
}

float BetOdds::OneIn(int32_t coins) const {
  for (const Entry& e : entries_) {
    if (e.coins == coins) return e.possibility1in;
  }
  throw std::out_of_range("no odds for bet step " + std::to_string(coins));
}

}  // namespace Game::Math
