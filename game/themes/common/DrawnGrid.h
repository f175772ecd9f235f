#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/slot_engine/SlotGrid.h"

namespace Game::Themes {

// What a free spin drew, as the wallet journal keeps it until the spin is paid: the grid's
// codes, rows from the top. A run cut short plays that spin again on them.
struct DrawnGrid {
  std::vector<std::vector<int32_t>> rows;

  bool operator==(const DrawnGrid&) const = default;

  // The codes of `grid` (rows from the top, as SlotGameController::DrawnGrid gives them).
  static DrawnGrid Of(const SlotEngine::SlotGrid& grid);
  // {"grid":[[code,...],...]}
  std::string ToJsonText() const;
  // The grid in `text` when it is `rowCount` rows of `reelCount` 32-bit codes; nothing
  // otherwise. Whether each code is a symbol of the slot is the slot's to check.
  static std::optional<DrawnGrid> FromJsonText(const std::string& text, size_t rowCount,
                                               size_t reelCount);
};

}  // namespace Game::Themes
