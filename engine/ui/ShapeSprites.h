#pragma once
#include <memory>

#include "engine/ui/Sprite.h"

namespace engine {

// Simple white shapes drawn in code, tinted by the graphic's colour: the engine's own panels,
// dots and rings (toasts, particles, placeholders). Made once and kept in the asset library.
class ShapeSprites {
 public:
  // A rounded rectangle with corners of `radius` pixels, nine-sliced at the corners.
  static std::shared_ptr<const Sprite> RoundedRect(int radius);
  // A soft round dot (particles, glows): opaque centre fading to the edge.
  static std::shared_ptr<const Sprite> SoftDot();
  // A filled circle with a smooth edge.
  static std::shared_ptr<const Sprite> Circle();
  // A ring of `thickness` out of 128 pixels' diameter.
  static std::shared_ptr<const Sprite> Ring(int thickness);
};

}  // namespace engine
