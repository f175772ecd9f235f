#include "app/SceneRegistry.h"

#include "app/AppOptions.h"
#include "app/TestScene.h"
#include "app/WheelDemoScene.h"
#include "engine/core/Scenes.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/SlotDemoScene.h"
#include "game/ui/UIDemoScene.h"

std::string SceneRegistry::RegisterAll(const AppOptions& options) {
  Game::Scenes::GameScenes::RegisterAll();
  // The engine's test scene stays reachable with --scene Test.
  engine::Scenes::Register(TestScene::kName, &TestScene::Build);
  // The view framework's showcase, with --scene UIDemo.
  engine::Scenes::Register(Game::UI::UIDemoScene::kName, &Game::UI::UIDemoScene::Build);
  // The slot engine on FiestaParade's base data, with --scene SlotDemo.
  engine::Scenes::Register(Game::SlotEngine::SlotDemoScene::kName,
                           &Game::SlotEngine::SlotDemoScene::Build);
  // The prize-wheel package alone, with --scene WheelDemo.
  engine::Scenes::Register(WheelDemoScene::kName, &WheelDemoScene::Build);
  return options.scene.empty() ? Game::GlobalConstants::SceneNamesConstants::INIT : options.scene;
}
