/*
 * Puts a value on the straight line from start to end and lifts it by a parabola per hop, computed
 * from the eased progress alone, so it can also be played backwards.
 */
#include "engine/tween/JumpTween.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/ValueTween.h"

namespace engine {

JumpTween::JumpTween(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                     float power, int jumps, float duration)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      end_(end),
      power_(power),
      jumps_(std::max(1, jumps)) {}

void JumpTween::Begin() {
  if (getter_) start_ = getter_();
  // Begin runs once per tween, so looping does not add the offset again.
  if (relative_) end_ = start_ + end_;
}

void JumpTween::Render(double eased, bool) {
  if (!setter_) return;
  Vec2 v = TweenMath::Lerp(start_, end_, eased);
  if (eased > 0 && eased < 1) {
    // With 2 jumps, eased 0.25 gives hops 0.5 and u 0.5; 4 * u * (1 - u) is then 1 and the lift is
    // the full power.
    const double hops = eased * jumps_;
    const double u = hops - std::floor(hops);  // progress within the current hop
    v.y -= static_cast<float>(power_ * 4 * u * (1 - u));
  }
  setter_(v);
}

void JumpTween::Release() {
  getter_ = nullptr;
  setter_ = nullptr;
}

}  // namespace engine
