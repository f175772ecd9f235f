#pragma once

namespace Game::Scenes {

// Registers the game's scenes ("Init", "Login", "Menu") with the engine.
class GameScenes {
 public:
  static void RegisterAll();
};

}  // namespace Game::Scenes
