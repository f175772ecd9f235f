#pragma once
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/core/PointerHandler.h"
#include "engine/ui/DrawList.h"

namespace engine {

class Component;

// Sends taps to the topmost interactable element, as the draw list orders them. A tap goes to
// the graphic on top under the pointer (a raycast target) and from there to the nearest pointer
// handler on it or above it in the tree. A graphic with no handler above it is a blocker: the
// tap stops there. Presses that move past kDragThreshold become drags of the nearest
// DragHandler and are no longer clicks. Headless Tap(path) goes through the same router.
class UIPointerRouter : public PointerRouter {
 public:
  static constexpr float kDragThreshold = 12;

  // The process-wide router.
  static UIPointerRouter& Instance();
  // Installs Instance() unless another router is installed.
  static void InstallDefault();

  void Dispatch(const PointerEvent& event) override;
  // Presses and releases at the centre of `object`; true when the press landed on `object` or
  // something below it. Objects without any graphic get the tap directly, unless a disabled
  // canvas hides them.
  bool TapObject(SceneObject& object) override;
  // The mouse wheel turned by `delta` design pixels at `point`.
  void DispatchScroll(Vec2 point, float delta);

  // What a tap at `point` reaches: the graphic on top (null: nothing there) and the handler
  // component that would get it (null: blocked).
  struct Hit {
    const Component* graphic = nullptr;
    Component* handler = nullptr;
  };
  Hit HitTest(Vec2 point);

  // Forgets presses in progress (engine reset).
  void Reset() { presses_.clear(); }

 private:
  struct Press {
    Ptr<Component> handler;
    Ptr<Component> drag;
    Vec2 start;
    bool dragging = false;
  };
  Hit HitIn(const DrawList& list, Vec2 point) const;
  std::unordered_map<int, Press> presses_;
  DrawList list_;
};

}  // namespace engine
