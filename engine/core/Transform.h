#pragma once
#include <cmath>

#include "engine/core/Vec2.h"

namespace engine {

// A 2D affine map: [a c tx; b d ty]. Applied to points as p' = M * p.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  // Translation * rotation (degrees, counter-clockwise) * scale.
  static Affine Compose(Vec2 position, float rotationDegrees, Vec2 scale) {
    const float r = rotationDegrees * 3.14159265358979f / 180.f;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * scale.x, sn * scale.x, -sn * scale.y, cs * scale.y, position.x, position.y};
  }
  Affine Inverse() const {
    const float det = a * d - b * c;
    if (det == 0) return {};
    const float id = 1 / det;
    return {d * id, -b * id, -c * id, a * id, (c * ty - d * tx) * id, (b * tx - a * ty) * id};
  }
};

// Local placement of a scene object relative to its parent. Positions are design-space
// pixels with y growing downwards, rotation is in degrees.
struct Transform {
  Vec2 position;
  float rotation = 0;
  Vec2 scale{1, 1};

  Affine Local() const { return Affine::Compose(position, rotation, scale); }
};

}  // namespace engine
