#pragma once
#include <cstdint>

namespace Game::Math {

// A GrillKing burger reward: at itemsCollectCount ingredients, more free spins and a new wild
// value for every wild.
struct CollectBurgerItemRewardData {
  int32_t itemsCollectCount = 0;
  int32_t rewardFreeSpinIncreament = 0;
  int32_t wildX = 0;
};

}  // namespace Game::Math
