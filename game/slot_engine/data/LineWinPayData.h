#pragma once
#include <cstdint>

namespace Game::SlotEngine {

// Multiplier for a number of matching symbols on a line.
struct LineWinPayData {
  int32_t winCount = 0;
  int32_t payMultiplier = 0;
};

}  // namespace Game::SlotEngine
