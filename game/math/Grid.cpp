/*
 * Limits a grid to 1..kMaxRows rows and 1..kMaxReels reels, since the cell storage has a fixed
 * size and At does not check its indexes.
 */
#include "game/math/Grid.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

Grid::Grid(int rows, int reels) : rows_(rows), reels_(reels) {
  if (rows < 1 || rows > kMaxRows || reels < 1 || reels > kMaxReels) {
    throw std::invalid_argument("grid of " + std::to_string(rows) + "x" + std::to_string(reels) +
                                " is outside " + std::to_string(kMaxRows) + "x" +
                                std::to_string(kMaxReels));
  }
}

}  // namespace Game::Math
