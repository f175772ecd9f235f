#pragma once
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Vec2.h"
#include "game/brisk/tween/UITweener.h"

namespace BriskTools::Tween {

// Moves an object (world position) between two points, or between two objects that may move
// meanwhile: a non-absolute end that is another object is read every step.
class TweenPositionAdvanced : public UITweener {
 public:
  using UITweener::OnUpdate;

  bool absoluteFrom = false;
  bool absoluteTo = false;
  engine::Vec2 fromPosition;
  engine::Vec2 toPosition;
  engine::Ptr<engine::SceneObject> from;
  engine::Ptr<engine::SceneObject> to;
  bool isInit = false;

  // Moves `object` from object `fromObject` to object `toObject` (re-initialised).
  static TweenPositionAdvanced* Begin(engine::SceneObject* object, float duration,
                                      engine::SceneObject* fromObject,
                                      engine::SceneObject* toObject);
  // Moves `object` from `fromPos` to `toPos`.
  static TweenPositionAdvanced* Begin(engine::SceneObject* object, float duration,
                                      engine::Vec2 fromPos, engine::Vec2 toPos);

  // Stores the own object's position for the ends that are the own object.
  void Init();
  engine::Vec2 StartPoint() const;
  engine::Vec2 EndPoint() const;

  void OnUpdate(float factor, bool isFinished) override;
  void SetStartToCurrentValue() override;
  void SetEndToCurrentValue() override;
  void SetCurrentValueToStart() override { Owner()->SetWorldPosition(StartPoint()); }
  void SetCurrentValueToEnd() override { Owner()->SetWorldPosition(EndPoint()); }

 protected:
  void OnCreate() override { Init(); }
};

}  // namespace BriskTools::Tween
