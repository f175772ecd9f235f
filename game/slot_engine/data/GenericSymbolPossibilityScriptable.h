#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/math/BetOdds.h"
#include "game/slot_engine/data/SynmbolPossibiltyVsCoin.h"

namespace Game::SlotEngine {

// Bet-dependent odds of one symbol's appearance.
template <class T>
class GenericSymbolPossibilityScriptable {
 public:
  T symbol{};
  std::vector<SynmbolPossibiltyVsCoin> synmbolPossibilties;

  // One roll at the odds of bet step goldCoins: uniform u in [0, 1], true when u < 1 / N.
  // `rng` offers Value() in [0, 1]. Throws std::out_of_range when the step has no entry.
  template <class Rng>
  bool GetProbabilityForSymbol(int32_t goldCoins, Rng& rng) const {
    return rng.Value() < 1.0f / OneIn(goldCoins);
  }

  // N for bet step goldCoins; the map is built when absent or empty, later entries winning.
  float OneIn(int32_t goldCoins) const {
    if (possDict.empty()) {
      for (const auto& p : synmbolPossibilties) possDict[p.coins] = p.possibility1in;
    }
    const auto it = possDict.find(goldCoins);
    if (it == possDict.end()) {
      throw std::out_of_range("no odds for bet step " + std::to_string(goldCoins));
    }
    return it->second;
  }

  // The math's odds table for fast rolls.
  Game::Math::BetOdds ToMathOdds() const {
    std::vector<Game::Math::BetOdds::Entry> entries;
    for (const auto& p : synmbolPossibilties) entries.push_back({p.coins, p.possibility1in});
    return Game::Math::BetOdds::Build(entries);
  }

  // coins -> N.
  mutable std::map<int32_t, float> possDict;
};

}  // namespace Game::SlotEngine
