#pragma once
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "game/math/WeightTable.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/slot_engine/data/WeightSymbol.h"

namespace Game::SlotEngine {

// Weighted replacement of one placeholder code.
template <class T>
class GenericSymbolWeightScriptable {
 public:
  T symbol{};  // the placeholder this table replaces
  std::vector<WeightSymbol<T>> weightSymbols;

  // A weighted pick: each symbol with positive weight stands weight times in one list, in
  // authored order, and a uniform index picks. `rng` offers Range(min, max) over [min, max),
  // as the engine's Random and Game::Math::Rng do. Throws std::invalid_argument on a repeated
  // symbol or when no weight is positive.
  template <class Rng>
  T GetChosenReplacement(Rng& rng) const {
    const auto& table = Table();
    return static_cast<T>(
        table.Pick(static_cast<uint32_t>(rng.Range(0, static_cast<int>(table.Total())))));
  }

  // The draw table, built on first use.
  const Game::Math::WeightTable& Table() const {
    if (!built_) Build();
    return table_;
  }

  // symbol -> weight in authored order; built on first use.
  mutable std::vector<std::pair<T, int32_t>> weightSymbolsDict;

 private:
  void Build() const {
    std::vector<Game::Math::WeightTable::Entry> entries;
    for (const auto& w : weightSymbols) entries.push_back({ToInt(w.symbol), w.weight});
    try {
      table_ = Game::Math::WeightTable::Build(entries);
    } catch (const std::invalid_argument& e) {
      throw std::invalid_argument("weights of " + std::string(EnumName(symbol)) + ": " + e.what());
    }
    weightSymbolsDict.clear();
    for (const auto& w : weightSymbols) weightSymbolsDict.emplace_back(w.symbol, w.weight);
    built_ = true;
  }

  mutable Game::Math::WeightTable table_;
  mutable bool built_ = false;
};

}  // namespace Game::SlotEngine
