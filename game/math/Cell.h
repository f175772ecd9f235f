#pragma once
#include <cstdint>

namespace Game::Math {

// What evaluation needs of one grid cell: the symbol code shown and its wild value
// (0 = not a wild, 1 or more = a wild whose value is its win multiplier).
struct Cell {
  int32_t code = 0;
  int32_t isWild = 0;

  bool IsWild() const { return isWild >= 1; }
};

}  // namespace Game::Math
