#pragma once
#include "engine/core/Vec2.h"

namespace engine {

// The drawing surface. Game code works in the 1920x1080 design space; the backend fits it to
// the real window and reports the window's size here.
class Screen {
 public:
  static constexpr float kDesignWidth = 1920;
  static constexpr float kDesignHeight = 1080;

  // Window size in real pixels.
  static int Width();
  static int Height();
  static float Aspect() { return Height() > 0 ? static_cast<float>(Width()) / Height() : 1.f; }
  static void SetSize(int width, int height);
};

}  // namespace engine
