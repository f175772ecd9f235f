#pragma once
#include <vector>

#include "game/themes/common/PayTableView.h"

namespace engine {
class SceneObject;
}

namespace Game::FP::UI {

// Builds FiestaParade's screens: the lobby's loading view, the scene's intro and its rules.
class FPViews {
 public:
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
  static void BuildIntro(engine::SceneObject* sceneCanvas);
  static void BuildTutorial(engine::SceneObject* sceneCanvas,
                            const std::vector<Themes::PayTableView::Entry>& pays = {});
};

}  // namespace Game::FP::UI
