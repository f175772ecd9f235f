/*
 * Spreads an object's children evenly around 0 on one axis and keeps their other coordinate.
 */
#include "game/frame/SlotSpaceHelper.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Game::Utility {

float SlotSpaceHelper::ChildOffset(int index, int count, float spacing) {
  // The row is `count` unit cells plus count - 1 gaps, and the 0.5 below moves from a cell's edge
  // to its centre. Three children with spacing 0.5 give a total of 4 and offsets of -1.5, 0 and
  // 1.5.
  const float total = (count - 1) * spacing + count;
  return -total / 2 + 0.5f + index * (spacing + 1);
}

void SlotSpaceHelper::ArrangeChildrenX() {
  const int n = static_cast<int>(Owner()->ChildCount());
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* child = Owner()->Child(static_cast<size_t>(i));
    child->SetPosition({ChildOffset(i, n, spacingX), child->Position().y});
  }
}

void SlotSpaceHelper::ArrangeChildrenY() {
  const int n = static_cast<int>(Owner()->ChildCount());
  for (int i = 0; i < n; ++i) {
    engine::SceneObject* child = Owner()->Child(static_cast<size_t>(i));
    child->SetPosition({child->Position().x, ChildOffset(i, n, spacingY)});
  }
}

void SlotSpaceHelper::ArrangeChildrenZ() {
  engine::Log::Warning("SlotSpaceHelper: no z axis in a 2D scene; nothing arranged");
}

}  // namespace Game::Utility
