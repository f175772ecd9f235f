/*
 * Draws white shapes pixel by pixel, with the shape held in the alpha channel, and registers them
 * as sprites. Each public method passes Make a name, a size and a function from a pixel centre to
 * alpha; Make runs it only when Assets has no sprite of that name.
 */
#include "engine/ui/ShapeSprites.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Assets.h"

namespace engine {
namespace {

// Alpha goes into the top byte, rounded to nearest: 0.5 becomes 128, giving 0x80FFFFFF.
uint32_t White(float alpha) {
  const uint32_t a = static_cast<uint32_t>(std::clamp(alpha, 0.f, 1.f) * 255.f + 0.5f);
  return (a << 24) | 0x00FFFFFFu;
}

// Coverage of a pixel by a shape given its signed distance (negative inside), 1-pixel edge.
float Coverage(float distance) {
  return std::clamp(0.5f - distance, 0.f, 1.f);
}

// The name is the cache key, so it must include every parameter that changes the picture, as the
// radius and thickness do below.
template <class Fn>
std::shared_ptr<const Sprite> Make(const std::string& name, int w, int h, SpriteBorder border,
                                   Fn alphaAt) {
  if (Assets::HasSprite(name)) return Assets::LoadSprite(name);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      px[static_cast<size_t>(y) * w + x] = White(alphaAt(x + 0.5f, y + 0.5f));
  return Assets::AddSprite(name, w, h, std::move(px), border);
}

}  // namespace

std::shared_ptr<const Sprite> ShapeSprites::RoundedRect(int radius) {
  radius = std::clamp(radius, 1, 128);
  // Borders of radius + 1 leave two middle pixels to stretch: radius 8 gives size 20, borders of 9
  // and a middle of 2.
  const int size = radius * 2 + 4;
  const float r = static_cast<float>(radius);
  const float b = static_cast<float>(radius + 1);
  return Make("engine/rounded-" + std::to_string(radius), size, size, {b, b, b, b},
              [&](float x, float y) {
                // Distance to a rounded box that fills the square.
                const float hx = size / 2.f, hy = size / 2.f;
                // For radius 8 the corner pixel at (0.5, 0.5) has qx = qy = 7.5, so its distance
                // is 10.6 - 8 = 2.6 and it stays clear.
                const float qx = std::abs(x - hx) - (hx - r), qy = std::abs(y - hy) - (hy - r);
                const float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
                const float inside = std::min(std::max(qx, qy), 0.f);
                return Coverage(outside + inside - r);
              });
}

std::shared_ptr<const Sprite> ShapeSprites::SoftDot() {
  return Make("engine/soft-dot", 64, 64, {}, [](float x, float y) {
    const float d = std::hypot(x - 32, y - 32) / 32;
    // Squaring makes the glow fall off faster: halfway out alpha is 0.25, and the corners beyond
    // the circle clamp to 0.
    const float a = std::clamp(1 - d, 0.f, 1.f);
    return a * a;
  });
}

std::shared_ptr<const Sprite> ShapeSprites::Circle() {
  return Make("engine/circle", 128, 128, {},
              [](float x, float y) { return Coverage(std::hypot(x - 64, y - 64) - 63); });
}

std::shared_ptr<const Sprite> ShapeSprites::Ring(int thickness) {
  thickness = std::clamp(thickness, 1, 63);
  const float t = static_cast<float>(thickness);
  return Make("engine/ring-" + std::to_string(thickness), 128, 128, {}, [t](float x, float y) {
    const float d = std::hypot(x - 64, y - 64);
    // The smaller coverage keeps what lies inside the outer circle and outside the hole; thickness
    // 10 fills radius 53 to 63.
    return std::min(Coverage(d - 63), Coverage((63 - t) - d));
  });
}

}  // namespace engine
