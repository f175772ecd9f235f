/*
 * Counts three symbol codes over a grid, then walks through those present in a fixed order until
 * it reaches Evaluate. Begin must run on each new grid before completions are reported, because it
 * fills counts_ and sets current_. ApplyAll counts into a local array instead, so it leaves a
 * running chain untouched.
 */
#include "game/math/BHSpecialSymbolChain.h"

namespace Game::Math {

void BHSpecialSymbolChain::Count(const Grid& grid, std::array<int32_t, 3>& counts) const {
  counts.fill(0);
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int reel = 0; reel < grid.Reels(); ++reel) {
      const int32_t code = grid.At(row, reel).code;
      for (int s = 0; s < 3; ++s) counts[s] += code == codes_[s];
    }
  }
}

BHSpecialSymbolChain::Step BHSpecialSymbolChain::NextFrom(int step) const {
  for (int s = step; s < 3; ++s) {
    if (counts_[s] > 0) return static_cast<Step>(s);
  }
  return Step::Evaluate;
}

BHSpecialSymbolChain::Step BHSpecialSymbolChain::Begin(const Grid& grid) {
  Count(grid, counts_);
  current_ = NextFrom(0);
  return current_;
}

bool BHSpecialSymbolChain::OnSpecialSymbolReturned(int32_t code) {
  // Evaluate is tested first because CodeOf would index past the three codes with it. With counts
  // 2, 0, 1 the chain starts at OneSpin, and its first completion skips LevelUp and moves to Wild.
  if (current_ == Step::Evaluate || code != CodeOf(current_)) return false;
  current_ = NextFrom(static_cast<int>(current_) + 1);
  return true;
}

void BHSpecialSymbolChain::ApplyAll(const Grid& grid, BeerMeter& meter) const {
  std::array<int32_t, 3> counts;
  Count(grid, counts);
  ApplyCounts(counts[0], counts[1], counts[2], meter);
}

void BHSpecialSymbolChain::ApplyCounts(int32_t oneSpins, int32_t levelUps, int32_t wilds,
                                       BeerMeter& meter) {
  for (int32_t i = 0; i < oneSpins; ++i) meter.SpinCountUpdateEffect();
  for (int32_t i = 0; i < levelUps; ++i) meter.LevelUp();
  for (int32_t i = 0; i < wilds; ++i) meter.AddWildCount();
}

}  // namespace Game::Math
