/*
 * Wires buttons to a panel through the shared selectedObject.
 */
#include "game/brisk/ui/PanelBase.h"

namespace BriskTools::UI {

void PanelBase::ConnectButton(engine::Button* button) {
  if (!button) return;
  engine::Ptr<PanelBase> self = this;
  engine::Ptr<engine::SceneObject> object = button->Owner();
  button->OnClick().AddListener([self, object] {
    if (!self) return;
    // Set first, because OnButtonEventReceived passes on whatever is selected at that moment.
    selectedObject = object;
    self->OnButtonEventReceived();
  });
}

}  // namespace BriskTools::UI
