#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Grid.h"
#include "game/math/Limits.h"
#include "game/math/Payline.h"

namespace Game::Math {

// Paylines checked against a grid shape and flattened for evaluation: per line its length,
// its row on each reel and the flat grid index of each of its cells.
class PaylineSet {
 public:
  struct Line {
    int32_t length = 0;
    std::array<int8_t, kMaxReels> row{};
    std::array<uint8_t, kMaxReels> cell{};  // row * Grid::kStride + reel
  };

  PaylineSet() = default;
  // Checks every line for a grid of rows x reels: at least one entry, no more entries than reels,
  // every row inside the grid. Throws std::invalid_argument naming the first bad line (from 1).
  static PaylineSet Build(std::span<const Payline> lines, int rows, int reels);

  int Count() const { return static_cast<int>(lines_.size()); }
  const Line& At(int line) const { return lines_[line]; }
  int Rows() const { return rows_; }
  int Reels() const { return reels_; }

 private:
  std::vector<Line> lines_;
  int rows_ = 0;
  int reels_ = 0;
};

}  // namespace Game::Math
