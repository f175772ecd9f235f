/*
 * Assembles the demo slot in a fixed order: game object, data, scene objects, balance, then slot
 * start. When the data cannot be loaded it stops early, leaving only the game object.
 */
#include "game/slot_engine/SlotDemoScene.h"

#include "engine/core/SceneObject.h"
#include "game/slot_engine/DemoSlotGame.h"
#include "game/slot_engine/SlotSceneBuilder.h"

namespace Game::SlotEngine {

void SlotDemoScene::Build() {
  engine::SceneObject* host = engine::SceneObject::Create("SlotGame");
  // The host stays inactive until the cheat flag is set, so the game component is not enabled
  // before then.
  host->SetActive(false);
  auto* game = host->AddComponent<DemoSlotGame>();
  game->baseSlotcheatMode = false;
  host->SetActive(true);
  if (!game->LoadData()) return;
  SlotSceneLayout layout;
  // The layout takes its configuration from the loaded data, so LoadData has to succeed first.
  layout.config = game->data.config;
  SlotSceneBuilder::Build(layout, game);
  game->totalCurrentPlayerCoins = 2'500'000;
  game->SetUpSlot();
}

}  // namespace Game::SlotEngine
