/*
 * Shows the picker by activating its object and hides it through the control panel when one
 * exists; leaving the view stack happens on disable, whichever way it closed.
 */
#include "game/slot_engine/AutoSpinPanelView.h"

#include "engine/core/SceneObject.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/ui/ViewHandler.h"

namespace Game::SlotEngine {

void AutoSpinPanelView::Load() {
  Owner()->SetActive(true);
}

void AutoSpinPanelView::Unload() {
  if (ControlPanelView* panel = ControlPanelView::Instance()) {
    panel->ClosePicker();
  } else {
    Owner()->SetActive(false);
  }
}

void AutoSpinPanelView::OnDisable() {
  if (auto* handler = UI::ViewHandler::Instance()) handler->Remove(this);
}

}  // namespace Game::SlotEngine
