#pragma once
#include "engine/core/Object.h"
#include "game/brisk/tween/Light.h"
#include "game/brisk/tween/UITweener.h"

namespace BriskTools::Tween {

// Tweens the intensity of the light on the same object; the light is on only above 0.01.
class TweenIntensity : public UITweener {
 public:
  using UITweener::OnUpdate;

  float from = 0;
  float to = 1;

  // The light's intensity (1 without a light); setting it also switches the light.
  float Value() const;
  void SetValue(float value);

  // Tweens the light on `object` from its intensity now to `targetIntensity`.
  static TweenIntensity* Begin(engine::SceneObject* object, float duration, float targetIntensity);

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = Value(); }
  void SetEndToCurrentValue() override { to = Value(); }
  void SetCurrentValueToStart() override { SetValue(from); }
  void SetCurrentValueToEnd() override { SetValue(to); }

 private:
  Light* CachedLight() const;
  mutable engine::Ptr<Light> light_;
};

}  // namespace BriskTools::Tween
