#pragma once
#include "engine/core/Component.h"

namespace BriskTools::Tween {

// A light source's settings for the tweens that drive it. The 2D renderer has no lighting
// pass, so it only holds its intensity and its on switch (the component's enabled state).
class Light : public engine::Component {
 public:
  float intensity = 1;
};

}  // namespace BriskTools::Tween
