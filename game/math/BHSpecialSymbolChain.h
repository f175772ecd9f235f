#pragma once
#include <array>
#include <cstdint>

#include "game/math/BeerMeter.h"
#include "game/math/Grid.h"

namespace Game::Math {

// The three steps BrewHaul runs on every free-spin grid before paying it: _1_SPIN, then
// LEVEL_UP, then WILD. A step whose symbol the grid lacks passes at once. The chain moves on
// exactly once per step, on the first return-completion of that step's symbols, so each grid is
// paid once and each special symbol counts once however many of its animations complete.
class BHSpecialSymbolChain {
 public:
  enum class Step : int32_t { OneSpin = 0, LevelUp = 1, Wild = 2, Evaluate = 3 };

  // The codes of _1_SPIN, LEVEL_UP and WILD.
  BHSpecialSymbolChain(int32_t oneSpinCode, int32_t levelUpCode, int32_t wildCode)
      : codes_{oneSpinCode, levelUpCode, wildCode} {}

  // Starts the chain on a stopped free-spin grid; returns the first step whose symbol it holds,
  // or Evaluate when it holds none.
  Step Begin(const Grid& grid);
  Step Current() const { return current_; }
  // The symbol code of a special step.
  int32_t CodeOf(Step step) const { return codes_[static_cast<int>(step)]; }
  // Cells of `step`'s symbol on the grid begun with.
  int32_t CountOf(Step step) const { return counts_[static_cast<int>(step)]; }

  // A return animation of `code` has completed (Calculatepayout(code)). On the first one of the
  // current step the chain moves to the next step holding its symbol, or to Evaluate, and returns
  // true; any later or stale completion changes nothing and returns false.
  bool OnSpecialSymbolReturned(int32_t code);

  // Every effect of a free-spin grid's special symbols at once, in step order: +1 spin per
  // _1_SPIN, a level-up per LEVEL_UP, a wild per WILD. What the animated chain adds up to.
  void ApplyAll(const Grid& grid, BeerMeter& meter) const;
  // The same from the grid's counts of _1_SPIN, LEVEL_UP and WILD.
  static void ApplyCounts(int32_t oneSpins, int32_t levelUps, int32_t wilds, BeerMeter& meter);

 private:
  Step NextFrom(int step) const;
  void Count(const Grid& grid, std::array<int32_t, 3>& counts) const;

  std::array<int32_t, 3> codes_;
  std::array<int32_t, 3> counts_{};
  Step current_ = Step::Evaluate;
};

}  // namespace Game::Math
