/*
 * Builds all reels from one replacement map, so a placeholder shows the same code on every reel,
 * and copies their windows into a grid.
 */
#include "game/math/ReelSet.h"

#include <stdexcept>

namespace Game::Math {

ReelSet ReelSet::Build(std::span<const std::vector<int32_t>> strips, const ReplacementMap& map,
                       const SymbolTable& symbols) {
  std::vector<ReelStrip> reels;
  reels.reserve(strips.size());
  for (const auto& codes : strips) reels.push_back(ReelStrip::Build(codes, map, symbols));
  return ReelSet(std::move(reels));
}

void ReelSet::ChangeReplacableIcons(int32_t originalCode, Cell replacement) {
  for (ReelStrip& reel : reels_) reel.ChangeReplacableIcons(originalCode, replacement);
}

// Needs one stop per reel and rows no greater than kMaxRows, the size of the window buffer.
void ReelSet::FillGrid(std::span<const int> stops, int rows, Grid& grid) const {
  // A grid of the right shape is reused, since every visible cell is overwritten below.
  if (grid.Rows() != rows || grid.Reels() != Reels()) grid = Grid(rows, Reels());
  Cell window[kMaxRows];
  for (int reel = 0; reel < Reels(); ++reel) {
    reels_[reel].ReadWindow(stops[reel], rows, window);
    for (int row = 0; row < rows; ++row) grid.At(row, reel) = window[row];
  }
}

}  // namespace Game::Math
