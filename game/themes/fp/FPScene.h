#pragma once
#include <cstdint>

#include "game/slot_engine/SlotSceneBuilder.h"

namespace engine {
class SceneObject;
}

namespace Game::FP {

class FPSlotGame;

// The FiestaParade scene, and its loading view in the lobby.
class FPScene {
 public:
  struct Built {
    FPSlotGame* game = nullptr;
    SlotEngine::SlotScene slot;  // root is null when the theme data could not be read
  };

  // Builds the scene's objects: the slot with its scenery, popups and option choice, the intro
  // and the rules.
  static void Build();
  // The slot part alone; `coins` >= 0 replaces the shown balance.
  static Built BuildSlot(int64_t coins = -1);
  // Builds the loading view under the lobby's canvas; the lobby's slot button opens it.
  static void BuildLoadingView(engine::SceneObject* lobbyCanvas);
};

}  // namespace Game::FP
