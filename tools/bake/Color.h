#pragma once
#include <string>

namespace lumora::bake {

// Straight (not premultiplied) RGBA colour with components in 0..1.
struct Color {
  float r = 0, g = 0, b = 0, a = 1;

  // Parses "#rgb", "#rrggbb" or "#rrggbbaa"; throws BakeError on anything else.
  static Color Parse(const std::string& text);
  // Linear mix of two colours, t in 0..1.
  static Color Mix(const Color& x, const Color& y, float t);
  // The colour with its alpha multiplied by f.
  Color WithAlpha(float f) const { return {r, g, b, a * f}; }
};

}  // namespace lumora::bake
