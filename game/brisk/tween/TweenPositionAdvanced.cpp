/*
 * Blends the object's world position between a start and an end that are looked up anew on each
 * step, so the path bends when an end object moves. An end that is absolute, unset or the object
 * itself uses its stored point instead. Init fills those stored points for the object itself and
 * has to run after the ends are assigned.
 */
#include "game/brisk/tween/TweenPositionAdvanced.h"

namespace BriskTools::Tween {

void TweenPositionAdvanced::Init() {
  // Freezes the position now; reading the object live would make the end follow the tween's own
  // movement.
  if (from.Get() == Owner()) fromPosition = Owner()->WorldPosition();
  if (to.Get() == Owner()) toPosition = Owner()->WorldPosition();
  isInit = true;
}

engine::Vec2 TweenPositionAdvanced::StartPoint() const {
  if (absoluteFrom || !from || from.Get() == Owner()) return fromPosition;
  return from->WorldPosition();
}

engine::Vec2 TweenPositionAdvanced::EndPoint() const {
  if (absoluteTo || !to || to.Get() == Owner()) return toPosition;
  return to->WorldPosition();
}

void TweenPositionAdvanced::OnUpdate(float factor, bool) {
  // The factor is not clamped, so an overshooting ease passes the end: from x 0 to 10, factor 1.1
  // gives 11.
  Owner()->SetWorldPosition(StartPoint() * (1 - factor) + EndPoint() * factor);
}

void TweenPositionAdvanced::SetStartToCurrentValue() {
  if (absoluteFrom || !from) {
    fromPosition = Owner()->WorldPosition();
  } else {
    // Here the end object itself is moved to this position, not just a stored value.
    from->SetWorldPosition(Owner()->WorldPosition());
  }
}

void TweenPositionAdvanced::SetEndToCurrentValue() {
  if (absoluteTo || !to) {
    toPosition = Owner()->WorldPosition();
  } else {
    to->SetWorldPosition(Owner()->WorldPosition());
  }
}

TweenPositionAdvanced* TweenPositionAdvanced::Begin(engine::SceneObject* object, float duration,
                                                    engine::SceneObject* fromObject,
                                                    engine::SceneObject* toObject) {
  auto* tween = UITweener::Begin<TweenPositionAdvanced>(object, duration);
  tween->from = fromObject;
  tween->to = toObject;
  tween->absoluteFrom = false;
  tween->absoluteTo = false;
  // Repeated here because the ends have just changed, and a reused component holds points from its
  // last run.
  tween->Init();
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

TweenPositionAdvanced* TweenPositionAdvanced::Begin(engine::SceneObject* object, float duration,
                                                    engine::Vec2 fromPos, engine::Vec2 toPos) {
  auto* tween = UITweener::Begin<TweenPositionAdvanced>(object, duration);
  // The flags make the stored points win over end objects left from an earlier run.
  tween->absoluteFrom = true;
  tween->absoluteTo = true;
  tween->fromPosition = fromPos;
  tween->toPosition = toPos;
  if (duration <= 0) {
    tween->Sample(1, true);
    tween->SetEnabled(false);
  }
  return tween;
}

}  // namespace BriskTools::Tween
