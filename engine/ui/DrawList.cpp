/*
 * Flattens the scene tree into draw items, sorts them back to front and answers queries on the
 * result. Build empties the list and walks each root depth first with a fresh context, and the
 * graphics it meets call Add from their Emit. Pointers returned by the queries point into the
 * list, so they go stale at the next Build or Add. The world view is shared by all lists and
 * applied during the walk, so it has to be set before Build.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SortingLayers.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

Affine& View() {
  static Affine view;
  return view;
}

// The context is passed by value, so what a canvas, group or mask changes reaches the children but
// not siblings or parents.
void Walk(const SceneObject& object, DrawContext context, DrawList& list) {
  if (!object.ActiveInHierarchy() || object.IsDestroyPending()) return;
  const size_t count = object.ComponentCount();
  // Layers, groups and masks first: they shape this object's graphics and its children.
  const Mask* mask = nullptr;
  for (size_t i = 0; i < count; ++i) {
    const Component* c = object.ComponentAt(i);
    if (auto* canvas = dynamic_cast<const Canvas*>(c)) {
      // A disabled canvas drops its whole subtree, nested canvases included.
      if (!canvas->Enabled()) return;
      if (!context.inCanvas || canvas->OverrideSorting()) {
        context.layer = SortingLayers::IndexOf(canvas->SortingLayer());
        context.order = canvas->SortingOrder();
      }
      context.inCanvas = true;
    } else if (auto* group = dynamic_cast<const CanvasGroup*>(c); group && group->Enabled()) {
      // Replaces instead of combining: below a group of alpha 0.5, another of 0.5 gives 0.5 here
      // but 0.25 in the other branch.
      if (group->IgnoreParentGroups()) {
        context.alpha = group->Alpha();
        context.interactable = group->Interactable();
        context.blocksRaycasts = group->BlocksRaycasts();
      } else {
        context.alpha *= group->Alpha();
        context.interactable = context.interactable && group->Interactable();
        context.blocksRaycasts = context.blocksRaycasts && group->BlocksRaycasts();
      }
    } else if (auto* m = dynamic_cast<const Mask*>(c); m && m->Enabled()) {
      mask = m;
    }
  }
  for (size_t i = 0; i < count; ++i) {
    auto* g = dynamic_cast<const Graphic*>(object.ComponentAt(i));
    if (g && g->Enabled()) g->Emit(list, context);
  }
  // Done after the object's own graphics were emitted, so the new clip reaches only the children.
  if (mask) {
    if (auto* rt = object.GetComponent<RectTransform>()) {
      Rect bounds = rt->WorldBounds();
      // Items outside a canvas are drawn through the world view, so their clip must pass through
      // it too.
      if (!context.inCanvas) {
        const Affine& v = View();
        bounds = Rect::FromCorners(v.Apply({bounds.x, bounds.y}),
                                   v.Apply({bounds.Right(), bounds.Bottom()}));
      }
      context.clip = context.clipped ? context.clip.Intersect(bounds) : bounds;
      context.clipped = true;
    }
  }
  for (size_t i = 0; i < object.ChildCount(); ++i) Walk(*object.Child(i), context, list);
}

}  // namespace

void DrawList::Build() {
  items_.clear();
  for (SceneObject* root : Engine::Roots()) Walk(*root, DrawContext{}, *this);
  // The sort must be stable: items with equal layer and order then keep the tree order in which
  // they were added.
  std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
}

void DrawList::Add(DrawItem item) {
  item.sequence = static_cast<uint32_t>(items_.size());
  items_.push_back(item);
}

const DrawItem* DrawList::HitTest(Vec2 point) const {
  // Searches from the end because later items are drawn on top; items with visible false can still
  // be hit.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->raycastTarget && it->Covers(point)) return &*it;
  return nullptr;
}

std::vector<const DrawItem*> DrawList::ItemsOf(const SceneObject* object) const {
  std::vector<const DrawItem*> out;
  for (const auto& item : items_)
    if (item.source && item.source->Owner() == object) out.push_back(&item);
  return out;
}

const DrawItem* DrawList::FindText(std::string_view needle) const {
  for (const auto& item : items_)
    if (item.kind == DrawKind::Text && item.text &&
        item.text->text.find(needle) != std::string::npos)
      return &item;
  return nullptr;
}

void DrawList::SetWorldView(const Affine& view) {
  View() = view;
}
const Affine& DrawList::WorldView() {
  return View();
}

}  // namespace engine
