/*
 * Places the object on the straight line between two points plus an upward arc, scaled by its
 * height at that moment, so each step depends on where the last one left it.
 */
#include "game/brisk/tween/TweenHop.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BriskTools::Tween {

engine::Vec2 TweenHop::Value() const {
  return worldSpace ? Owner()->WorldPosition() : Owner()->Position();
}

void TweenHop::SetValue(engine::Vec2 value) {
  if (worldSpace) {
    Owner()->SetWorldPosition(value);
  } else {
    Owner()->SetPosition(value);
  }
}

float TweenHop::HopHeight() {
  hopHeight = (Value().y - to.y) * curvature;
  return hopHeight;
}

void TweenHop::OnUpdate(float factor, bool) {
  const float t = std::clamp(factor, 0.f, 1.f);
  // Must run before SetValue, as it reads the position. From y 10 to y 0, with the object still at
  // 10, the height is 7.2, and factor 0.5 gives 5 + 7.23.
  HopHeight();
  const engine::Vec2 up{0, 1};
  // The arc term takes the factor unclamped, so overshooting curves keep their shape.
  SetValue(from + (to - from) * t +
           up * (std::atan(factor * std::numbers::pi_v<float>) * hopHeight));
}

TweenHop* TweenHop::Begin(engine::SceneObject* object, float duration, engine::Vec2 pos) {
  auto* tween = UITweener::Begin<TweenHop>(object, duration);
  tween->from = tween->Value();
  tween->to = pos;
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace BriskTools::Tween
