#pragma once
#include <cstdint>

#include "game/slot_engine/data/SlotAssets.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// An upper bound of the most coins one credit of a theme can bring, from its data: a spin whose
// every result (each payline and the scatter) pays the table's largest multiplier at the largest
// bet and the largest wild value, times the largest free-spin multiplier (FiestaParade); and the
// run's own pay at its end (BrewHaul's top meter tier with `meterLevelUps` level-ups, GrillKing's
// burger jackpot). Not a figure that play reaches: a bound that no real credit passes.
int64_t LargestWin(const ThemeMath& theme, int32_t meterLevelUps);
// The largest of every theme's bound.
int64_t LargestWinOfGame(const Game::SlotEngine::SlotAssets& assets, int32_t meterLevelUps);

}  // namespace Game::Slotsim
