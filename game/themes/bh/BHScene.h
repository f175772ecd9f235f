#pragma once

namespace engine {
class SceneObject;
}

namespace Game::BH {

// The BrewHaul scene, and its loading view in the lobby.
class BHScene {
 public:
  // Builds the scene's objects.
  static void Build();
  // Builds the loading view under the lobby's canvas; the lobby's slot button opens it.
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
};

}  // namespace Game::BH
