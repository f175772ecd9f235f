/*
 * Blends a light's intensity between two values and switches the light on or off with each value
 * set; without a light, setting does nothing.
 */
#include "game/brisk/tween/TweenIntensity.h"

#include <algorithm>

namespace BriskTools::Tween {

namespace {
constexpr float kOnThreshold = 0.01f;
}

Light* TweenIntensity::CachedLight() const {
  // Looked up again while empty, so a light added later is still found.
  if (!light_) light_ = GetComponent<Light>();
  return light_.Get();
}

float TweenIntensity::Value() const {
  const Light* light = CachedLight();
  return light ? light->intensity : 1.f;
}

void TweenIntensity::SetValue(float value) {
  Light* light = CachedLight();
  if (!light) return;
  light->intensity = value;
  light->SetEnabled(value > kOnThreshold);
}

void TweenIntensity::OnUpdate(float factor, bool) {
  // The clamp keeps an overshooting ease within the two ends: factor 1.2 gives exactly `to`.
  SetValue(from + std::clamp(factor, 0.f, 1.f) * (to - from));
}

TweenIntensity* TweenIntensity::Begin(engine::SceneObject* object, float duration,
                                      float targetIntensity) {
  auto* tween = UITweener::Begin<TweenIntensity>(object, duration);
  tween->from = tween->Value();
  tween->to = targetIntensity;
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace BriskTools::Tween
