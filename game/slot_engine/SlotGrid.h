#pragma once
#include <vector>

#include "game/slot_engine/data/ReelIconData.h"

namespace Game::SlotEngine {

// A spin's grid: rows from the top (row 0), each row from the leftmost reel.
using SlotGrid = std::vector<std::vector<ReelIconData>>;

}  // namespace Game::SlotEngine
