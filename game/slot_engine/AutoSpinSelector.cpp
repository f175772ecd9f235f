/*
 * Pairs each picker button with a configured count at start, and turns a click into the
 * OnAutoSpinSelected event.
 */
#include "game/slot_engine/AutoSpinSelector.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/slot_engine/AutoSpinCount.h"
#include "game/slot_engine/ControlPanelView.h"

namespace Game::SlotEngine {

void AutoSpinSelector::OnStart() {
  engine::Ptr<AutoSpinSelector> self(this);
  // Stops at the shorter list: with five buttons and four counts, the fifth gets neither label nor
  // listener.
  for (size_t i = 0; i < autoSpinButtons.size() && i < slotConfig.autoSpinCount.size(); ++i) {
    AutoSpinCount* button = autoSpinButtons[i];
    const int32_t count = slotConfig.autoSpinCount[i];
    button->SetCount(count);
    if (button->myButton) {
      button->myButton->OnClick().AddListener([self, count] {
        if (self) self->Select(count);
      });
    }
  }
}

void AutoSpinSelector::Select(int32_t count) {
  const ControlPanelView* panel = ControlPanelView::Instance();
  // Raised before the selection, so a running win animation is told to stop before listeners hear
  // of the new series.
  if (panel && panel->isAnimationPlaying()) ControlPanelView::OnStoppingAnimationManually.Raise();
  OnAutoSpinSelected.Raise(count);
  Owner()->SetActive(false);
}

}  // namespace Game::SlotEngine
