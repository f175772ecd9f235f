#pragma once

namespace Game::Scenes {

// The login scene "Login": logo, guest button, the legal-statement box with its links.
class LoginScene {
 public:
  // Builds the scene's objects.
  static void Build();
};

}  // namespace Game::Scenes
