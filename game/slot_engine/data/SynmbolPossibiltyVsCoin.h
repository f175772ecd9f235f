#pragma once
#include <cstdint>

namespace Game::SlotEngine {

// Odds of a symbol at one bet step: one chance in possibility1in.
struct SynmbolPossibiltyVsCoin {
  int32_t coins = 0;
  float possibility1in = 1.0f;
};

}  // namespace Game::SlotEngine
