#pragma once
#include <cstdint>

namespace Game::Math {

// One tier of BrewHaul's beer meter: reached at minWild wilds, paying jackpotMultuplier times
// the total bet (more after level-ups). maxWild is authoring information only.
struct FreeSpinVsJackpot {
  int32_t minWild = 0;
  int32_t maxWild = 0;
  int32_t jackpotMultuplier = 0;
};

}  // namespace Game::Math
