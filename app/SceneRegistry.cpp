#include "app/SceneRegistry.h"

#include "app/AppOptions.h"
#include "app/TestScene.h"
#include "engine/core/Scenes.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/scenes/GameScenes.h"

std::string SceneRegistry::RegisterAll(const AppOptions& options) {
  Game::Scenes::GameScenes::RegisterAll();
  // The engine's test scene stays reachable with --scene Test.
  engine::Scenes::Register(TestScene::kName, &TestScene::Build);
  return options.scene.empty() ? Game::GlobalConstants::SceneNamesConstants::INIT : options.scene;
}
