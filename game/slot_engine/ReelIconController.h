#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/slot_engine/data/ReelIconData.h"

namespace engine {
class SceneObject;
}

namespace Game::SlotEngine {

class BaseReelAnimator;
class ReelIconView;

// One symbol cell of a reel.
class ReelIconController : public engine::Component {
 public:
  ReelIconView* view = nullptr;
  BaseReelAnimator* reelAnimator = nullptr;  // may be absent
  engine::SceneObject* Highlighter = nullptr;
  int32_t ElementNumber = -1;
  int32_t High = -1;
  bool isVisibleOnSlot = false;
  ReelIconData data;

  // Shows `reelIcon` in this cell and keeps it as the cell's data.
  void CallSetIconFunction(const ReelIconData& reelIcon);
  // Fades the cell to alpha `f`: at once when forced, else through the collect effect.
  void DoFade(float f, bool isForced);
};

}  // namespace Game::SlotEngine
