#pragma once

namespace engine {
class SceneObject;
}

namespace Game::GK {

// The GrillKing scene, and its loading view in the lobby.
class GKScene {
 public:
  // Builds the scene's objects.
  static void Build();
  // Builds the loading view under the lobby's canvas; the lobby's slot button opens it.
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
};

}  // namespace Game::GK
