#pragma once
#include "game/math/CollectBurgerItemRewardData.h"

namespace Game::SlotEngine {

// A burger reward record {itemsCollectCount, rewardFreeSpinIncreament, wildX}; the math's type.
using CollectBurgerItemRewardData = Game::Math::CollectBurgerItemRewardData;

}  // namespace Game::SlotEngine
