#pragma once
#include "engine/core/Component.h"

namespace engine {

// Clips everything below its object to the object's RectTransform (its bounding box in design
// space): the reel windows. The object's own graphic, if any, is not clipped by it. Masks nest:
// the clip is the overlap of all masks above. Graphics that are not maskable ignore it.
class Mask : public Component {};

}  // namespace engine
