/*
 * Ties the scene names to the functions that build them, so that the engine can create a scene
 * from its name. Registration has to come before the first load by name; the theme scenes register
 * through their own call.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Scenes.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/LoginScene.h"
#include "game/scenes/MenuScene.h"
#include "game/themes/ThemeScenes.h"

namespace Game::Scenes {

void GameScenes::RegisterAll() {
  using GlobalConstants::SceneNamesConstants;
  engine::Scenes::Register(SceneNamesConstants::INIT, &InitScene::Build);
  engine::Scenes::Register(SceneNamesConstants::LOGIN, &LoginScene::Build);
  engine::Scenes::Register(SceneNamesConstants::MENU, &MenuScene::Build);
  Themes::ThemeScenes::RegisterAll();
}

}  // namespace Game::Scenes
