#include "app/SceneRegistry.h"

#include "app/AppOptions.h"
#include "app/TestScene.h"
#include "engine/core/Scenes.h"

std::string SceneRegistry::RegisterAll(const AppOptions& /*options*/) {
  // Until the game's own scenes exist the app opens the engine's test scene.
  engine::Scenes::Register(TestScene::kName, &TestScene::Build);
  return TestScene::kName;
}
