#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Cell.h"
#include "game/math/ReplacementMap.h"
#include "game/math/Rng.h"
#include "game/math/SymbolTable.h"

namespace Game::Math {

// One reel's strip as the reel holds it, positions in authored order, with what each position
// originally was and whether it is a placeholder replaced before spins.
//
// Stop offsets follow how a reel reads its strip: the reel keeps the strip reversed and fills its
// cells from the bottom visible cell upwards, reading one entry per cell from its read position.
// At stop offset o (the read position, 0 <= o < length) the bottom row shows authored position
// length-1-o and each row above it the previous position, so the visible rows read downwards are
// consecutive authored positions starting at TopPosition(o, rows), wrapping at the end.
class ReelStrip {
 public:
  ReelStrip() = default;
  // Strip building: each authored code the map replaces shows its replacement and is
  // replaceable; every cell carries the symbol table's wild value of the code it shows.
  // Throws std::invalid_argument for an empty strip.
  static ReelStrip Build(std::span<const int32_t> codes, const ReplacementMap& map,
                         const SymbolTable& symbols);

  int Length() const { return length_; }
  const Cell& At(int position) const { return cells_[position]; }
  int32_t OriginalCode(int position) const { return original_[position]; }
  bool IsReplacable(int position) const { return replaceable_[position] != 0; }

  // Puts `replacement` into every replaceable position whose original code is originalCode.
  void ChangeReplacableIcons(int32_t originalCode, Cell replacement);

  // Authored position shown in the top visible row at stop offset `offset`.
  int TopPosition(int offset, int rows) const {
    int top = length_ - rows - offset;  // a loop, not %: this runs for every reel of every spin
    while (top < 0) top += length_;
    return top;
  }
  // Visible cells at stop offset `offset`, row 0 (top) first; rows <= kMaxRows.
  void ReadWindow(int offset, int rows, Cell* topDown) const {
    const int top = TopPosition(offset, rows);
    for (int r = 0; r < rows; ++r) topDown[r] = cells_[top + r];  // tail copy covers the wrap
  }

  // A stop offset drawn uniformly in [0, length).
  int DrawStop(Rng& rng) const { return static_cast<int>(rng.UniformIndex(length_)); }

 private:
  void RefreshTail();

  std::vector<Cell> cells_;  // length_ entries, then the first kMaxRows again
  std::vector<int32_t> original_;
  std::vector<uint8_t> replaceable_;
  int length_ = 0;
};

}  // namespace Game::Math
