#pragma once
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/PointerHandler.h"

namespace engine {

class Graphic;

// Base of buttons and toggles: whether it reacts to taps, and how its target graphic looks in
// each state (a colour tint, and an optional shrink while pressed). It is interactable when its
// own switch is on and the canvas groups above allow it; a non-interactable one still blocks
// taps, it just ignores them.
class Selectable : public Component, public PointerHandler {
 public:
  struct Colors {
    Color normal = Color::White();
    Color pressed{0.78f, 0.78f, 0.78f, 1};
    Color disabled{0.6f, 0.6f, 0.6f, 0.6f};
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  // Own switch and canvas groups together.
  bool IsInteractable() const;
  // Held down by a pointer right now.
  bool IsPressed() const { return pressed_; }

  // The graphic that shows the state (default: the first graphic on the same object).
  Graphic* TargetGraphic() const;
  void SetTargetGraphic(Graphic* graphic);
  void SetColors(Colors colors) { colors_ = colors; }
  // Scale of the object while pressed (1: no change).
  void SetPressedScale(float scale) { pressed_scale_ = scale; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnLateUpdate() override;
  void ApplyLook();

 private:
  bool interactable_ = true;
  bool pressed_ = false;
  Colors colors_;
  float pressed_scale_ = 1;
  float rest_scale_x_ = 1, rest_scale_y_ = 1;
  Ptr<Component> target_;
  bool target_set_ = false;
};

}  // namespace engine
