/*
 * Parses authored payline text, checks the lines against a grid shape and keeps the compiled set
 * for the next spin, and converts icon grids into the form the evaluator reads.
 */
#include "game/slot_engine/data/PaylinesScriptable.h"

#include "game/math/PaylineText.h"

namespace Game::SlotEngine {

void PaylinesScriptable::ParsePaylines() {
  payLinesList = Game::Math::ParsePaylines(input);
}

const Game::Math::PaylineSet& PaylinesScriptable::Compiled(int rows, int reels) const {
  // Rebuilt when the lines or the grid shape change; normally built once per asset.
  if (!compiled_ || compiled_->Rows() != rows || compiled_->Reels() != reels ||
      compiledFrom_ != payLinesList) {
    // Build runs before the copy of the lines is stored, so when it throws the old cache stays and
    // the next call with the same lines tries again.
    compiled_ = Game::Math::PaylineSet::Build(payLinesList, rows, reels);
    compiledFrom_ = payLinesList;
  }
  return *compiled_;
}

Game::Math::Grid PaylinesScriptable::ToGrid(const std::vector<std::vector<ReelIconData>>& sg) {
  const int rows = static_cast<int>(sg.size());
  // An empty grid has no row 0 to measure, so it becomes 0 x 0.
  const int reels = rows > 0 ? static_cast<int>(sg[0].size()) : 0;
  Game::Math::Grid grid(rows, reels);
  for (int r = 0; r < rows; ++r) {
    if (static_cast<int>(sg[r].size()) != reels) {
      throw std::invalid_argument("grid row " + std::to_string(r) + " has " +
                                  std::to_string(sg[r].size()) + " cells, row 0 has " +
                                  std::to_string(reels));
    }
    for (int c = 0; c < reels; ++c) grid.At(r, c) = sg[r][c].ToCell();
  }
  return grid;
}

}  // namespace Game::SlotEngine
