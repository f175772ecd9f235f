#pragma once
#include "Image.h"
#include "Params.h"

namespace lumora::bake {

// Recolouring of drawn pictures (emoji above all): "hue" remaps one hue band to another
// ({"from", "range", "to", "minSat", "sat", "val"}, or a list of them), "saturate" and
// "brightness" scale saturation and value.
class ColorAdjust {
 public:
  static void Apply(Image& img, const Params& p);
  // The picture mirrored left to right.
  static Image Flipped(const Image& img);
};

}  // namespace lumora::bake
