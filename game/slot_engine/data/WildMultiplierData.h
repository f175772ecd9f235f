#pragma once
#include "game/math/WildMultiplierData.h"

namespace Game::SlotEngine {

// A FiestaParade option's multiplier record {totalWilds, multiplier}; the math's plain type.
using WildMultiplierData = Game::Math::WildMultiplierData;

}  // namespace Game::SlotEngine
