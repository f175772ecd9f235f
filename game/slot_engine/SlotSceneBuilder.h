#pragma once
#include <string>
#include <vector>

#include "game/slot_engine/data/SlotConfigSO.h"

namespace engine {
class SceneObject;
}

namespace Game::SlotEngine {

class AnticipationWhirlAnimationHandler;
class AutoSpinSelector;
class BaseSlotGame;
class ControlPanelView;
class GameTopPanelView;
class GameWinAnimationHandler;
class SlotGameController;

// The objects of a standard slot scene, built in code: reel window with its reels and cells,
// anticipation whirls, control panel with the auto-spin picker, top panel and the win show.
// Theme scenes and the tests build their slot with it and then hand the game its data.
struct SlotSceneLayout {
  int reels = 5;
  int rows = 3;
  int bufferCells = 1;   // hidden cells above the window
  float cellSize = 180;  // design pixels
  float cellStride = 196;
  std::string theme = "fp";  // sprite folder of the frame and whirl
  SlotConfigSO config;
};

struct SlotScene {
  engine::SceneObject* root = nullptr;  // the canvas
  SlotGameController* controller = nullptr;
  ControlPanelView* panel = nullptr;
  AutoSpinSelector* picker = nullptr;
  GameTopPanelView* topPanel = nullptr;
  GameWinAnimationHandler* winShow = nullptr;
  std::vector<AnticipationWhirlAnimationHandler*> whirls;
};

class SlotSceneBuilder {
 public:
  // Builds the slot under a new canvas and gives `game` (already on `gameObject`, a child of
  // nothing) its controller. Object paths: "Canvas/ControlPanel/SpinButton", ... (see .cpp).
  static SlotScene Build(const SlotSceneLayout& layout, BaseSlotGame* game);
  // Puts the auto-spin picker and the win show back over whatever scenery a theme added to the
  // canvas after Build (a flag, a meter), so neither is drawn under it.
  static void RaiseOverlays(const SlotScene& scene);
};

}  // namespace Game::SlotEngine
