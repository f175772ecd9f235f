#pragma once
#include "game/ui/UIViewBase.h"

namespace Game::SlotEngine {

// The auto-spin picker as a view on the view stack, so the back key closes it before it asks to
// quit. It shows by switching its object on; however it closes (count chosen, close button,
// spin, back key) it leaves the stack, so no hidden picker is left there for a later back press.
class AutoSpinPanelView : public UI::UIViewBase {
 public:
  void Load() override;
  // The back key's close: the control panel forgets the request and hides the picker.
  void Unload() override;

 protected:
  void OnDisable() override;
};

}  // namespace Game::SlotEngine
