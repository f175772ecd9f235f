/*
 * Switches the single hint object on and off; without an instance, showing does nothing and Shown
 * answers false.
 */
#include "game/slot_engine/WinSkipHint.h"

#include "engine/core/SceneObject.h"

namespace Game::SlotEngine {

void WinSkipHint::SetShown(bool shown) {
  if (WinSkipHint* hint = Instance()) hint->Owner()->SetActive(shown);
}

bool WinSkipHint::Shown() {
  const WinSkipHint* hint = Instance();
  return hint && hint->Owner()->ActiveInHierarchy();
}

}  // namespace Game::SlotEngine
