#pragma once
#include <array>
#include <cstdint>

#include "game/math/Limits.h"

namespace Game::Math {

// One win as evaluation and payout produce it, in fixed storage. For a line win `payLine` holds
// the row of each matched cell from the leftmost reel; for an anywhere win, each cell's reel.
struct LineResult {
  int32_t symbolCode = 0;
  int32_t payoutX = 0;
  int32_t wildX = 0;
  int32_t earnedGD = 0;
  int32_t startsWithWild = 0;
  int32_t noOfWilds = 0;
  int32_t count = 0;  // entries used in payLine and paylineSymbols
  int32_t line = -1;  // index of the payline evaluated; -1 for an anywhere win
  std::array<int32_t, kMaxCells> payLine{};
  std::array<int32_t, kMaxCells> paylineSymbols{};

  // Equal when the payLine entries are the same rows in the same order (nothing else compared).
  bool Equals(const LineResult& other) const;
  // 17, then hash * 23 + row for each row, with 32-bit wrap-around.
  int32_t GetHashCode() const;
  // Cuts payLine and paylineSymbols to their first n entries.
  void Truncate(int32_t n) { count = n < count ? n : count; }
};

}  // namespace Game::Math
