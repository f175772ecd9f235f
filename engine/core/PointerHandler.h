#pragma once
#include "engine/core/Input.h"

namespace engine {

class SceneObject;

// Implemented by components that react to taps (buttons, toggles, blockers). Mix it into a
// Component: class Button : public Component, public PointerHandler { ... }.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
};

// Routes pointer events to the topmost handler under them. The UI layer installs one; without
// it, taps by path go straight to the object's handlers.
class PointerRouter {
 public:
  virtual ~PointerRouter() = default;
  // Delivers this frame's pointer events (called by backends before the frame).
  virtual void Dispatch(const PointerEvent& event) = 0;
  // Taps the centre of `object` as a player would; false when something covers it.
  virtual bool TapObject(SceneObject& object) = 0;

  static PointerRouter* Installed();
  static void Install(PointerRouter* router);
};

}  // namespace engine
