#pragma once
#include <cstdint>
#include <vector>

#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// GrillKing's free-spin run as far as the extra reel decides it, computed exactly: the run's
// length and the collected ingredients depend only on the extra reel's outcomes, the fries
// switch and the rewards, never on the main grid.
struct BurgerOdds {
  double spinsPerRun = 0;
  std::vector<double> collected;  // probability of ending with k ingredients
  double jackpot = 0;             // probability that a run pays the jackpot
};

// Exact over every sequence of extra-reel outcomes at bet `bet` (per line). Throws
// std::out_of_range for a bet without fries odds.
BurgerOdds ComputeBurgerOdds(const ThemeMath& theme, int32_t bet);

}  // namespace Game::Slotsim
