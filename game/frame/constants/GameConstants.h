#pragma once

namespace Game::GlobalConstants {

// Slot timings and the game ids of the themes and the wheel.
struct GameConstants {
  // Seconds the spin button is held to open the auto-spin picker.
  static constexpr float AUTOSPIN_HOLD_TIME = 1.0f;
  // Seconds of one winning-symbol animation.
  static constexpr float SYMBOL_ANIMATION_TIME = 3.0f;
  // Seconds of one quick payline animation.
  static constexpr float QUICK_PAYLINE_ANIMATION_TIME = 1.5f;
  // Game ids, kept for reference.
  static constexpr int GrillKingID = 1097;
  static constexpr int BrewHaulID = 800;
  static constexpr int FiestaParadeID = 99;
  static constexpr int SpinWheelID = 0;
};

}  // namespace Game::GlobalConstants
