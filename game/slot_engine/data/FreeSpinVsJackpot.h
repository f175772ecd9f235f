#pragma once
#include "game/math/FreeSpinVsJackpot.h"

namespace Game::SlotEngine {

// A beer-meter tier record {minWild, maxWild, jackpotMultuplier}; the math's plain type.
using FreeSpinVsJackpot = Game::Math::FreeSpinVsJackpot;

}  // namespace Game::SlotEngine
