#pragma once
#include <vector>

#include "game/math/FPFreeSpinJackpotInfo.h"
#include "game/slot_engine/data/WildMultiplierData.h"

namespace Game::SlotEngine {

// FiestaParade's option multipliers: freeGameOptions for option indexes 0, 1 and 2,
// mysteryOptions for 3 + k.
struct FPFreeSpinJackpotInfoScriptable {
  std::vector<WildMultiplierData> freeGameOptions;
  std::vector<WildMultiplierData> mysteryOptions;

  // The math's view; throws std::invalid_argument unless there are three fixed options and at
  // least one mystery option.
  Game::Math::FPFreeSpinJackpotInfo ToMath() const { return {freeGameOptions, mysteryOptions}; }
};

}  // namespace Game::SlotEngine
