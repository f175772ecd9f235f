#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/DrawItem.h"

namespace engine {

class SceneObject;

// What the scene tree would draw this frame, back to front: every active graphic under enabled
// canvases, with canvas-group alpha, masks and sorting applied. Backends draw it; the pointer
// router hit-tests it; tests inspect it.
//
// Order: sorting layer, then sorting order (a canvas's for its graphics, a sprite renderer's
// own), then scene-tree order (parents before children, siblings in order).
class DrawList {
 public:
  // Rebuilds the list from the current scene tree.
  void Build();
  const std::vector<DrawItem>& Items() const { return items_; }

  // Adds an item while building (graphics call it from Emit).
  void Add(DrawItem item);

  // The topmost raycast target covering `point` (design space), or null.
  const DrawItem* HitTest(Vec2 point) const;
  // Items drawn by graphics on `object`, in drawing order.
  std::vector<const DrawItem*> ItemsOf(const SceneObject* object) const;
  // The first text item whose content contains `needle`, or null.
  const DrawItem* FindText(std::string_view needle) const;

  // Map applied to content outside canvases (the world camera); identity by default.
  static void SetWorldView(const Affine& view);
  static const Affine& WorldView();

 private:
  std::vector<DrawItem> items_;
};

}  // namespace engine
