#pragma once

namespace Game::SlotEngine {

// A playable slot over FiestaParade's base-game data, built on the shared slot components
// (--scene SlotDemo): spins, manual stop, bet steps, auto-spin and the win shows, no free spins.
class SlotDemoScene {
 public:
  static constexpr const char* kName = "SlotDemo";
  // Builds the scene's objects.
  static void Build();
};

}  // namespace Game::SlotEngine
