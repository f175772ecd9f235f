#pragma once

namespace Game::Scenes {

// The start scene "Init": the managers and the splash, whose end starts the login.
class InitScene {
 public:
  // Builds the scene's objects.
  static void Build();
  // Seconds of the logo animation after the fade.
  static constexpr float kLogoAnimationSeconds = 1.6f;
};

}  // namespace Game::Scenes
