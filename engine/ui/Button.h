#pragma once
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

// A tappable button: raises its click event when a tap that began on it ends on it, while it
// is interactable.
class Button : public Selectable {
 public:
  // Raised on every accepted tap.
  UIEvent<>& OnClick() { return on_click_; }

  void OnPointerClick(const PointerEvent&) override;

 private:
  UIEvent<> on_click_;
};

}  // namespace engine
