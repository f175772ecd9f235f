#pragma once
#include <array>

#include "game/math/Cell.h"
#include "game/math/Limits.h"

namespace Game::Math {

// A stopped grid: rows from the top (row 0) down, each row from the leftmost reel. Stored flat
// with a fixed stride so payline cell indexes do not depend on the grid's size.
class Grid {
 public:
  static constexpr int kStride = kMaxReels;

  Grid() = default;
  // An empty grid of rows x reels; throws std::invalid_argument beyond the fixed bounds.
  Grid(int rows, int reels);

  int Rows() const { return rows_; }
  int Reels() const { return reels_; }

  // Cell at (row, reel); not range-checked.
  Cell& At(int row, int reel) { return cells_[row * kStride + reel]; }
  const Cell& At(int row, int reel) const { return cells_[row * kStride + reel]; }
  // Cell by flat index row * kStride + reel.
  const Cell& AtIndex(int index) const { return cells_[index]; }

 private:
  int rows_ = 0;
  int reels_ = 0;
  std::array<Cell, kMaxRows * kStride> cells_{};
};

}  // namespace Game::Math
