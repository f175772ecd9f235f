/*
 * Shows screens and remembers the latest as current, the one that receives the back key. Show and
 * Deactivate switch the object at once and leave OnShow or OnHide to the next frame.
 */
#include "game/brisk/ui/ScreenFactory.h"

namespace BriskTools::UI {

void ScreenFactory::Init() {
  Instance = this;
  if (defaultScreen) Show(defaultScreen.Get());
}

void ScreenFactory::Show(ScreenBase* screen) {
  if (!screen) return;
  screen->Activate();
  engine::Ptr<ScreenBase> s = screen;
  Later([s] {
    // The screen may be destroyed during the frame's wait.
    if (s) s->OnShow();
  });
  // Only replaces the current screen; hiding the previous one takes its own Deactivate call.
  currentScreen = screen;
}

void ScreenFactory::Deactivate(ScreenBase* panel) {
  if (!panel) return;
  panel->Deactivate();
  engine::Ptr<ScreenBase> s = panel;
  Later([s] {
    if (s) s->OnHide();
  });
}

void ScreenFactory::DeactivateAll() {
  for (const auto& panel : allPanels)
    if (panel && panel->Owner()->ActiveSelf()) panel->Owner()->SetActive(false);
}

void ScreenFactory::Notify(engine::Key keyCode) {
  if (keyCode == engine::Key::Escape && currentScreen) currentScreen->OnBackKeyPressed();
}

}  // namespace BriskTools::UI
