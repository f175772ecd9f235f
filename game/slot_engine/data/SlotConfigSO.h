#pragma once
#include <cstdint>
#include <vector>

namespace Game::SlotEngine {

// Per-slot tuning of the reels and the lobby entry.
struct SlotConfigSO {
  float SPEED = 0.05f;         // seconds for a spinning reel to move by one cell
  float MARGINE_Y = 0.0f;      // cell spacing handed to the reels (the motion measures its own)
  float SPIN_TIME = 1.0f;      // seconds before the first reel stops
  float TIME_BW_REELS = 0.2f;  // seconds between two reel stops
  double MIN_REQUIRED_BALANCE = 0.0;   // least balance to enter the slot from the lobby
  std::vector<int32_t> autoSpinCount;  // counts offered by the auto-spin picker
};

}  // namespace Game::SlotEngine
