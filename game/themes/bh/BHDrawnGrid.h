#pragma once
#include <optional>
#include <string>
#include <vector>

#include "game/slot_engine/data/BrewHaulSymbols.h"

namespace Game::BH {

// What a BrewHaul free spin drew: the codes of the grid it stops on, rows from the top. Kept in
// the journal before the stops show, so a run cut short plays that spin on them again.
struct BHDrawnGrid {
  using Code = SlotEngine::BHSymbolCode;

  std::vector<std::vector<Code>> rows;

  bool operator==(const BHDrawnGrid&) const = default;

  // {"grid":[[code,...],...]}
  std::string ToJsonText() const;
  // The grid in `text` when it is `rowCount` rows of `reelCount` BrewHaul symbol codes; nothing
  // otherwise (not JSON, another shape, a code no symbol has).
  static std::optional<BHDrawnGrid> FromJsonText(const std::string& text, size_t rowCount,
                                                 size_t reelCount);
};

}  // namespace Game::BH
