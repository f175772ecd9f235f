#pragma once

namespace engine {
class SceneObject;
}

namespace Game::UI::SlotIntro::GrillKing {

// Builds GrillKing's screens: the lobby's loading view, and in the slot scene the information
// page shown at start and the rules slides of the info button.
class GKViews {
 public:
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
  static void BuildSlotInfoView(engine::SceneObject* sceneCanvas);
  static void BuildTutorial(engine::SceneObject* sceneCanvas);
};

}  // namespace Game::UI::SlotIntro::GrillKing
