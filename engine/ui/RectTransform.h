#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

class SceneObject;

// The size of a user-interface element around its object's position. The pivot says where
// the position sits in the rectangle: (0, 0) top-left, (0.5, 0.5) centre (the default),
// (1, 1) bottom-right. Position, rotation and scale stay on the object's Transform.
class RectTransform : public Component {
 public:
  RectTransform() = default;
  explicit RectTransform(Vec2 size, Vec2 pivot = {0.5f, 0.5f}) : size_(size), pivot_(pivot) {}

  // Makes an object under `parent` at local `position` with a rectangle of `size`.
  static SceneObject* CreateObject(std::string name, SceneObject* parent, Vec2 position, Vec2 size,
                                   Vec2 pivot = {0.5f, 0.5f});

  Vec2 Size() const { return size_; }
  void SetSize(Vec2 size) { size_ = size; }
  Vec2 Pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }

  // The rectangle in the object's own units, the position at the pivot.
  Rect LocalRect() const { return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y}; }
  // Centre of the rectangle in design space.
  Vec2 WorldCenter() const;
  // Bounding box of the rectangle in design space (rotation included).
  Rect WorldBounds() const;
  // Whether a design-space point lies inside the (possibly rotated) rectangle.
  bool ContainsWorld(Vec2 point) const;

 private:
  Vec2 size_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
