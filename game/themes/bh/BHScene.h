#pragma once

namespace engine {
class SceneObject;
}

namespace Game::BH {

class BHSlotGame;

// The BrewHaul scene, and its loading view in the lobby.
class BHScene {
 public:
  // Builds the scene's objects: village, reels, beer meter, popups, intro and rules.
  static void Build();
  // Builds the loading view under the lobby's canvas; the lobby's slot button opens it.
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
  // The slot of the scene built last (null before one was built or when its data failed).
  static BHSlotGame* Game();
  // Whether Build shows the intro (tests that go straight to the reels switch it off).
  static inline bool showIntro = true;
};

}  // namespace Game::BH
