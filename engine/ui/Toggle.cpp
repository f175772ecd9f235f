/*
 * Keeps the on/off state and the checkmark in step, and tells listeners only when SetIsOn really
 * changes the state.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == is_on_) return;
  SetIsOnWithoutNotify(on);
  // Raised last, so listeners already find the new state and checkmark in place.
  on_value_changed_.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  is_on_ = on;
  ShowState();
}

void Toggle::SetCheckmark(Graphic* checkmark) {
  checkmark_ = checkmark;
  ShowState();
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!is_on_);
}

void Toggle::ShowState() {
  if (auto* g = dynamic_cast<Graphic*>(checkmark_.Get())) g->SetEnabled(is_on_);
}

}  // namespace engine
