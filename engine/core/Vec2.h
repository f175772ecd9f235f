/*
 * Value arithmetic for 2D vectors: the arithmetic operators return new vectors, apart from += and
 * -=, which change the left side in place.
 */
#pragma once
#include <cmath>

namespace engine {

// A 2D vector in design-space units (pixels of the 1920x1080 design space).
struct Vec2 {
  float x = 0;
  float y = 0;

  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vec2 operator-() const { return {-x, -y}; }
  constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  // Compares both floats exactly, with no tolerance, so sums rounded differently can compare
  // unequal; a NaN component makes a vector unequal even to itself.
  constexpr bool operator==(const Vec2&) const = default;

  // Component-wise product.
  constexpr Vec2 Scale(Vec2 o) const { return {x * o.x, y * o.y}; }
  float Length() const { return std::sqrt(x * x + y * y); }
};

}  // namespace engine
