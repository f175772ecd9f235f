#pragma once
#include "Image.h"
#include "Params.h"
#include "Shape.h"

namespace lumora::bake {

// Draws one shape layer: "shadow", "glow", "fill", "grain", "inner" (inner glow), "gloss" and
// "stroke", in that order, with "opacity" and "blend" ("normal" or "add").
class Painter {
 public:
  static void Draw(Image& img, const Shape& shape, const Params& style);
  // Deterministic per-pixel noise in -1..1.
  static float Noise(int x, int y, int seed);
};

}  // namespace lumora::bake
