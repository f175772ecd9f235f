#pragma once
#include "engine/core/Input.h"

namespace engine {

// Implemented by components that follow a dragging pointer or the mouse wheel (scroll lists).
// Mix it into a Component. Once a press on anything below it moves past the router's threshold,
// the drag goes to the nearest DragHandler above the pressed graphic and the press no longer
// counts as a click.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // The drag begins; the event is where the press went down.
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDragMove(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  // The wheel turned by `delta` design pixels over the handler (positive: content moves up).
  virtual void OnScroll(float /*delta*/) {}
};

}  // namespace engine
