#pragma once

namespace Game::Scenes {

// The lobby "Menu": the top bar (balance, level, experience, settings, profile, add coins), the
// feature panel and the three slot entries.
class MenuScene {
 public:
  // Builds the scene's objects.
  static void Build();
};

}  // namespace Game::Scenes
