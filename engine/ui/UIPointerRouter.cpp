/*
 * Turns pointer events into handler calls by hit-testing a freshly built draw list. A press looks
 * up its click handler and drag handler once and is kept by pointer id; its moves and release go
 * to those stored targets, whatever lies under the pointer by then. Simulated taps run through the
 * same Dispatch with pointer id -1, except for objects without graphics, whose handlers are called
 * directly.
 */
#include "engine/ui/UIPointerRouter.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DragHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Walks from an object up to its root and returns the first active, enabled component that
// implements T. It comes back as a Component so that it can be kept in a Ptr and compared with a
// later hit.
template <class T>
Component* Nearest(const SceneObject* from) {
  for (const SceneObject* o = from; o; o = o->Parent()) {
    for (size_t i = 0; i < o->ComponentCount(); ++i) {
      Component* c = o->ComponentAt(i);
      if (dynamic_cast<T*>(c) && c->IsActiveAndEnabled()) return c;
    }
  }
  return nullptr;
}

PointerHandler* AsHandler(const Ptr<Component>& c) {
  return dynamic_cast<PointerHandler*>(c.Get());
}
DragHandler* AsDrag(const Ptr<Component>& c) {
  return dynamic_cast<DragHandler*>(c.Get());
}

// An object counts as within itself.
bool Within(const SceneObject* o, const SceneObject* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

// Looks only at the enabled flags of canvases on the object and its ancestors; TapObject checks
// the active state separately.
bool HiddenByCanvas(const SceneObject* o) {
  for (; o; o = o->Parent())
    for (auto* c : o->GetComponents<Canvas>())
      if (!c->Enabled()) return true;
  return false;
}

// Reset with the engine so a test never inherits a half-finished press.
[[maybe_unused]] const bool kRegistered = [] {
  Engine::AddSystem(
      "ui-router", 1000, [] {}, [] { UIPointerRouter::Instance().Reset(); });
  return true;
}();

}  // namespace

UIPointerRouter& UIPointerRouter::Instance() {
  // Created on first use and never deleted, so it stays valid while other statics are destroyed at
  // exit.
  static UIPointerRouter* router = new UIPointerRouter();
  return *router;
}

void UIPointerRouter::InstallDefault() {
  if (!PointerRouter::Installed()) PointerRouter::Install(&Instance());
}

UIPointerRouter::Hit UIPointerRouter::HitIn(const DrawList& list, Vec2 point) const {
  Hit hit;
  const DrawItem* item = list.HitTest(point);
  if (!item || !item->source) return hit;
  hit.graphic = item->source;
  hit.handler = Nearest<PointerHandler>(item->source->Owner());
  return hit;
}

UIPointerRouter::Hit UIPointerRouter::HitTest(Vec2 point) {
  list_.Build();
  return HitIn(list_, point);
}

void UIPointerRouter::Dispatch(const PointerEvent& e) {
  if (e.phase == PointerPhase::Down) {
    const Hit hit = HitTest(e.position);
    Press press;
    press.start = e.position;
    press.handler = hit.handler;
    if (hit.graphic) press.drag = Nearest<DragHandler>(hit.graphic->Owner());
    // A press on nothing is stored too, with null targets, so its moves and release reach nobody.
    presses_[e.pointerId] = press;
    if (auto* h = AsHandler(press.handler)) h->OnPointerDown(e);
    return;
  }
  auto it = presses_.find(e.pointerId);
  // Moves and releases without a known press are dropped, as happens after Reset.
  if (it == presses_.end()) return;
  Press& press = it->second;
  if (e.phase == PointerPhase::Move) {
    // Distance is measured from the press point: a move by (8, 8), about 11.3, is still a press,
    // while (9, 8), about 12.04, starts a drag.
    if (!press.dragging && AsDrag(press.drag) &&
        (e.position - press.start).Length() >= kDragThreshold) {
      press.dragging = true;
      // The drag begins at the press point, and this same move then goes to OnDragMove below, so
      // the distance covered before the threshold is not lost.
      AsDrag(press.drag)->OnBeginDrag({PointerPhase::Down, press.start, e.pointerId});
    }
    if (press.dragging) {
      if (auto* d = AsDrag(press.drag)) d->OnDragMove(e);
    } else if (auto* h = AsHandler(press.handler)) {
      h->OnDrag(e);
    }
    return;
  }
  // Up: release, then either end the drag or click what is still under the pointer.
  const Press done = press;
  // Copied and erased before any callback runs, so a handler may reset the router or dispatch
  // again without invalidating what is used below.
  presses_.erase(it);
  // Sent after a drag as well, so a handler that got the press also gets its release.
  if (auto* h = AsHandler(done.handler)) h->OnPointerUp(e);
  if (done.dragging) {
    if (auto* d = AsDrag(done.drag)) d->OnEndDrag(e);
    return;
  }
  if (!done.handler) return;
  // The list is built again after OnPointerUp, so a click needs the pressed handler to be still on
  // top at the release point.
  const Hit hit = HitTest(e.position);
  if (hit.handler == done.handler.Get())
    if (auto* h = AsHandler(done.handler)) h->OnPointerClick(e);
}

void UIPointerRouter::DispatchScroll(Vec2 point, float delta) {
  const Hit hit = HitTest(point);
  if (!hit.graphic) return;
  if (auto* d = dynamic_cast<DragHandler*>(Nearest<DragHandler>(hit.graphic->Owner())))
    d->OnScroll(delta);
}

bool UIPointerRouter::TapObject(SceneObject& object) {
  if (!object.ActiveInHierarchy() || HiddenByCanvas(&object)) return false;
  list_.Build();
  // Aim at the object's own graphic as drawn, else at its rectangle, else at its position.
  Vec2 point = object.WorldPosition();
  bool aimed = false;
  for (const DrawItem* item : list_.ItemsOf(&object)) {
    // The first raycast target wins; if the object has none, the last of its items sets the point.
    point = item->transform.Apply(item->rect.Center());
    aimed = true;
    if (item->raycastTarget) break;
  }
  if (!aimed) {
    if (auto* rt = object.GetComponent<RectTransform>()) point = rt->WorldCenter();
  }
  const bool hasGraphic = !object.GetComponentsInChildren<Graphic>().empty();
  if (!hasGraphic) {
    // Nothing to hit-test against: deliver straight to the object's handlers.
    const PointerEvent at{PointerPhase::Down, point, -1};
    // All handlers get the press before one gets the release, and all the release before a click.
    for (auto* h : object.GetComponents<PointerHandler>()) h->OnPointerDown(at);
    for (auto* h : object.GetComponents<PointerHandler>()) h->OnPointerUp(at);
    for (auto* h : object.GetComponents<PointerHandler>()) h->OnPointerClick(at);
    return true;
  }
  // Tested before dispatching, because the handlers may change the scene. The tap is sent even
  // when something else covers the object; only the result tells the caller.
  const Hit hit = HitIn(list_, point);
  // Landed: on the object or below it, or on an ancestor seen through it (a button's label).
  const bool landed = hit.graphic && (Within(hit.graphic->Owner(), &object) ||
                                      Within(&object, hit.graphic->Owner()));
  Dispatch({PointerPhase::Down, point, -1});
  Dispatch({PointerPhase::Up, point, -1});
  return landed;
}

}  // namespace engine
