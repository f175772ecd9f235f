#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Graphic;

// An on/off switch: a tap flips it and raises the change event; code can set it with or
// without raising. Its checkmark graphic is drawn only while it is on.
class Toggle : public Selectable {
 public:
  bool IsOn() const { return is_on_; }
  // Sets the state; raises the change event when it changed.
  void SetIsOn(bool on);
  // Sets the state without raising anything.
  void SetIsOnWithoutNotify(bool on);
  // Raised with the new state.
  UIEvent<bool>& OnValueChanged() { return on_value_changed_; }
  // The graphic shown while on.
  void SetCheckmark(Graphic* checkmark);

  void OnPointerClick(const PointerEvent&) override;

 private:
  void ShowState();
  bool is_on_ = false;
  UIEvent<bool> on_value_changed_;
  Ptr<Component> checkmark_;
};

}  // namespace engine
