#pragma once
#include <string>

#include "FontCache.h"
#include "Image.h"
#include "Params.h"

namespace lumora::bake {

// The procedural drawing ops of backdrops and set pieces: hills, rays, houses, firework,
// flames, bunting, cloud, wheel, vignette, stripes and wave.
class SceneryOps {
 public:
  // Draws the op and returns true, or returns false when op is not one of these.
  static bool Draw(Image& img, const std::string& op, const Params& p, FontCache& fonts);

 private:
  static void Hills(Image& img, const Params& p);
  static void Rays(Image& img, const Params& p);
  static void Houses(Image& img, const Params& p);
  static void Firework(Image& img, const Params& p);
  static void Flames(Image& img, const Params& p);
  static void Bunting(Image& img, const Params& p);
  static void Cloud(Image& img, const Params& p);
  static void Wheel(Image& img, const Params& p, FontCache& fonts);
  static void Vignette(Image& img, const Params& p);
  static void Stripes(Image& img, const Params& p);
  static void Wave(Image& img, const Params& p);
};

}  // namespace lumora::bake
