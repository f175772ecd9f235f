#pragma once
#include <vector>

#include "game/themes/common/PayTableView.h"

namespace engine {
class SceneObject;
}

namespace Game::UI::SlotIntro::GrillKing {

// Builds GrillKing's screens: the lobby's loading view, and in the slot scene the information
// page shown at start and the rules slides of the info button (the first with the pay table).
class GKViews {
 public:
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
  static void BuildSlotInfoView(engine::SceneObject* sceneCanvas);
  static void BuildTutorial(engine::SceneObject* sceneCanvas,
                            const std::vector<Themes::PayTableView::Entry>& pays = {});
};

}  // namespace Game::UI::SlotIntro::GrillKing
