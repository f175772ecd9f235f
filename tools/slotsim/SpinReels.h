#pragma once
#include "game/math/Grid.h"
#include "game/math/ReelSet.h"
#include "game/math/Rng.h"
#include "game/math/WildValueTable.h"

namespace Game::Slotsim {

// The simulator's reel spin: each reel stops uniformly and independently, and its window is
// copied straight into the grid (the inner loop of every simulated spin).
inline void SpinReels(const Game::Math::ReelSet& reels, int rows, Game::Math::Rng& rng,
                      Game::Math::Grid& grid) {
  for (int r = 0; r < reels.Reels(); ++r) {
    const Game::Math::ReelStrip& strip = reels.Reel(r);
    const int top = strip.TopPosition(strip.DrawStop(rng), rows);
    for (int row = 0; row < rows; ++row) grid.At(row, r) = strip.At(top + row);
  }
}

// The same for a run whose wild values change: fixed positions show the table's value, and the
// positions replaced at each spin start carry none.
inline void SpinReels(const Game::Math::ReelSet& reels, int rows,
                      const Game::Math::WildValueTable& wilds, Game::Math::Rng& rng,
                      Game::Math::Grid& grid) {
  for (int r = 0; r < reels.Reels(); ++r) {
    const Game::Math::ReelStrip& strip = reels.Reel(r);
    const int length = strip.Length();
    const int top = strip.TopPosition(strip.DrawStop(rng), rows);
    for (int row = 0; row < rows; ++row) {
      int p = top + row;
      if (p >= length) p -= length;
      Game::Math::Cell cell = strip.At(p);
      cell.isWild = strip.IsReplacable(p) ? 0 : wilds.Of(cell.code);
      grid.At(row, r) = cell;
    }
  }
}

}  // namespace Game::Slotsim
