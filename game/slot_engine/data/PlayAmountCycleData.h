#pragma once
#include <cstdint>
#include <vector>

namespace Game::SlotEngine {

// Bet-per-line steps in the order the bet button cycles through them; the first is the lowest.
struct PlayAmountCycleData {
  std::vector<int32_t> playAmountCycle;
};

}  // namespace Game::SlotEngine
