#pragma once
#include "engine/core/Component.h"

namespace Game::Utility {

// Authoring aid: lines up the children of its object along one axis, each child taken as one
// unit long with the axis' spacing between neighbours, centred on the parent.
class SlotSpaceHelper : public engine::Component {
 public:
  float spacingX = 0;
  float spacingY = 0;
  // Kept for scenes authored in 3D; our transforms are 2D.
  float spacingZ = 0;

  // Places the children along x; their y stays.
  void ArrangeChildrenX();
  // Places the children along y; their x stays.
  void ArrangeChildrenY();
  // Our scene has no z axis: logs a warning and moves nothing.
  void ArrangeChildrenZ();

  // Offset of child `index` of `count` along the axis for `spacing`.
  static float ChildOffset(int index, int count, float spacing);
};

}  // namespace Game::Utility
