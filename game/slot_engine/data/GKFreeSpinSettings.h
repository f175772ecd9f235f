#pragma once
#include <cstdint>
#include <vector>

#include "game/slot_engine/data/CollectBurgerItemRewardData.h"

namespace Game::SlotEngine {

// The editor-set part of GrillKing's free-spin data: how many ingredients complete the burger
// and the rewards on the way, keyed by itemsCollectCount.
struct GKFreeSpinSettings {
  int32_t totalItemCount = 0;
  std::vector<CollectBurgerItemRewardData> freeSpinReward;
};

}  // namespace Game::SlotEngine
