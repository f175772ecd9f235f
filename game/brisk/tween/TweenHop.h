#pragma once
#include "engine/core/Vec2.h"
#include "game/brisk/tween/UITweener.h"

namespace BriskTools::Tween {

// Moves an object from `from` to `to` along a hop: the straight way plus an arc that grows
// with the object's height over the target, shaped by `curvature`.
class TweenHop : public UITweener {
 public:
  using UITweener::OnUpdate;

  engine::Vec2 from;
  engine::Vec2 to;
  float curvature = 0.72f;
  float hopHeight = 0;  // the last arc offset computed
  bool worldSpace = false;

  // The position moved: world or local.
  engine::Vec2 Value() const;
  void SetValue(engine::Vec2 value);
  // Recomputes the arc offset from the current position.
  float HopHeight();

  // Hops `object` from where it is to `pos`.
  static TweenHop* Begin(engine::SceneObject* object, float duration, engine::Vec2 pos);

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override { from = Value(); }
  void SetEndToCurrentValue() override { to = Value(); }
  void SetCurrentValueToStart() override { SetValue(from); }
  void SetCurrentValueToEnd() override { SetValue(to); }
};

}  // namespace BriskTools::Tween
