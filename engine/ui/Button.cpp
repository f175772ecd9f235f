/*
 * Passes a click on to listeners while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) on_click_.Invoke();
}

}  // namespace engine
