/*
 * Decides in two passes how winning girls animate. The first copies the girl cells of all paid
 * lines into one 5 x 3 matrix and flags them in `removed`; the second reads the matrix reel by
 * reel and emits animations. Because the lines share the matrix, a cell crossed by several of them
 * animates once, while each line still gets its own bit.
 */
#include "game/math/GirlRule.h"

#include <stdexcept>

namespace Game::Math {

int GirlRule::CheckForFullGirlAnimation(std::span<const LineResult> results,
                                        std::span<uint32_t> removed,
                                        std::span<GirlAnimation, kMaxAnimations> out) const {
  if (removed.size() < results.size()) {
    throw std::length_error("CheckForFullGirlAnimation needs one removed mask per result");
  }
  constexpr int kReels = 5;
  constexpr int kRows = 3;
  constexpr int32_t kEmpty = -1;
  std::array<std::array<int32_t, kRows>, kReels> matrix;  // code of each girl cell, or kEmpty
  for (auto& reel : matrix) reel.fill(kEmpty);
  bool any = false;
  for (size_t k = 0; k < results.size(); ++k) {
    removed[k] = 0;
    const LineResult& r = results[k];
    // A negative line marks a result counted without a payline; its payLine holds reels, not rows,
    // and would fill wrong cells.
    if (r.line < 0 || !IsGirl(r.symbolCode)) continue;
    for (int i = 0; i < r.count && i < kReels; ++i) {
      const int32_t row = r.payLine[i];
      // Cells of other codes, such as a wild standing in for a girl, stay with their line.
      if (!IsGirl(r.paylineSymbols[i]) || row < 0 || row >= kRows) continue;
      matrix[i][row] = r.paylineSymbols[i];
      removed[k] |= 1u << i;
      any = true;
    }
  }
  if (!any) return 0;

  int n = 0;
  auto add = [&](int reel, int row, GirlAnimationType type, int32_t order) {
    out[n++] = {reel, row, type, matrix[reel][row] == green_ ? GirlType::Green : GirlType::Pink,
                order};
  };
  for (int reel = 0; reel < kReels; ++reel) {
    const int32_t top = matrix[reel][0];
    const int32_t middle = matrix[reel][1];
    const int32_t bottom = matrix[reel][2];
    if (top == kEmpty && middle == kEmpty && bottom == kEmpty) continue;
    if (top != kEmpty && top == middle && middle == bottom) {
      add(reel, 1, GirlAnimationType::Full, 9);
    } else if (top != kEmpty && top == middle) {
      add(reel, 0, GirlAnimationType::Top_Middle, 8);  // a bottom girl of the other kind stays still
    } else if (middle != kEmpty && middle == bottom) {
      add(reel, 2, GirlAnimationType::Middle_Bottom, 10);
    } else {
      // No neighbours match here: green, empty, green gives two Single animations, with orders 8
      // and 10.
      for (int row = 0; row < kRows; ++row) {
        if (matrix[reel][row] != kEmpty) add(reel, row, GirlAnimationType::Single, 8 + row);
      }
    }
  }
  return n;
}

}  // namespace Game::Math
