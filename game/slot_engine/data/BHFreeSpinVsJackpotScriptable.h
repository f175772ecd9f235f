#pragma once
#include <vector>

#include "game/slot_engine/data/FreeSpinVsJackpot.h"

namespace Game::SlotEngine {

// BrewHaul's beer-meter tiers, in ascending order of minWild.
struct BHFreeSpinVsJackpotScriptable {
  std::vector<FreeSpinVsJackpot> FreeSpinVsJackpotData;
};

}  // namespace Game::SlotEngine
