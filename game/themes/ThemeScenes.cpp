/*
 * Hands the three themes' static build functions to the engine's scene registry under their scene
 * names, and separately has the same themes put their loading views under one lobby canvas.
 */
#include "game/themes/ThemeScenes.h"

#include "engine/core/Scenes.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/fp/FPScene.h"
#include "game/themes/gk/GKScene.h"

namespace Game::Themes {

void ThemeScenes::RegisterAll() {
  using GlobalConstants::SceneNamesConstants;
  engine::Scenes::Register(SceneNamesConstants::FIESTA_PARADE, &FP::FPScene::Build);
  engine::Scenes::Register(SceneNamesConstants::BREW_HAUL, &BH::BHScene::Build);
  engine::Scenes::Register(SceneNamesConstants::GRILL_KING, &GK::GKScene::Build);
}

void ThemeScenes::BuildLoadingViews(engine::SceneObject* lobbyCanvas) {
  FP::FPScene::BuildLoadingView(lobbyCanvas);
  BH::BHScene::BuildLoadingView(lobbyCanvas);
  GK::GKScene::BuildLoadingView(lobbyCanvas);
}

}  // namespace Game::Themes
