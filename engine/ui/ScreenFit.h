#pragma once
#include "engine/core/Screen.h"
#include "engine/core/Vec2.h"
#include "engine/ui/Rect.h"

namespace engine {

// How the 1920×1080 design space sits in a window: scaled evenly to the largest size that
// fits and centred, with bars on the two sides that are left over (letterbox or pillarbox).
struct ScreenFit {
  float scale = 1;
  float offsetX = 0;  // window pixels left of the design space
  float offsetY = 0;  // window pixels above it

  // The fit for a window (or drawable) of `width` × `height` pixels.
  static ScreenFit For(int width, int height) {
    ScreenFit f;
    if (width <= 0 || height <= 0) return f;
    const float sx = width / Screen::kDesignWidth, sy = height / Screen::kDesignHeight;
    f.scale = sx < sy ? sx : sy;
    f.offsetX = (width - Screen::kDesignWidth * f.scale) / 2;
    f.offsetY = (height - Screen::kDesignHeight * f.scale) / 2;
    return f;
  }
  // A window pixel as a design-space point (outside 0..1920 × 0..1080 when on a bar).
  Vec2 ToDesign(Vec2 pixel) const {
    return {(pixel.x - offsetX) / scale, (pixel.y - offsetY) / scale};
  }
  // A design-space point as a window pixel.
  Vec2 ToPixels(Vec2 design) const {
    return {design.x * scale + offsetX, design.y * scale + offsetY};
  }
  // The design space's rectangle in window pixels.
  Rect Viewport() const {
    return {offsetX, offsetY, Screen::kDesignWidth * scale, Screen::kDesignHeight * scale};
  }
};

}  // namespace engine
