/*
 * Routes each key to exactly one factory, popups first; without a popup factory or a current popup
 * it goes to the screens, and without either it is dropped.
 */
#include "game/brisk/ui/OnBackKey.h"

#include "game/brisk/ui/PopupFactory.h"
#include "game/brisk/ui/ScreenFactory.h"

namespace BriskTools::UI {

void OnBackKey::OnUpdate() {
  if (engine::Input::BackPressed()) Notify(engine::Key::Escape);
}

void OnBackKey::Notify(engine::Key keyCode) {
  if (PopupFactory* popups = PopupFactory::Instance.Get(); popups && popups->CurrentPopup()) {
    popups->Notify(keyCode);
  } else if (ScreenFactory* screens = ScreenFactory::Instance.Get()) {
    screens->Notify(keyCode);
  }
}

}  // namespace BriskTools::UI
