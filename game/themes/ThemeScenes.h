#pragma once

namespace engine {
class SceneObject;
}

namespace Game::Themes {

// Puts the themed slots into the game: their scenes, and their loading views in the lobby.
class ThemeScenes {
 public:
  // Registers the scenes "FiestaParade", "BrewHaul" and "GrillKing".
  static void RegisterAll();
  // Builds each theme's loading view under the lobby's canvas.
  static void BuildLoadingViews(engine::SceneObject* lobbyCanvas);
};

}  // namespace Game::Themes
