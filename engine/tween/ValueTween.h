/*
 * Tweens one value by reading it through a getter, blending and writing it back through a setter.
 * Tween::To wraps both callables in a ValueTween and hands it to Launch. Begin then captures the
 * start value when the tween starts, and Render blends from it to the end value on each call.
 * MakeFrom swaps the two ends ahead of time, after which Begin leaves them alone.
 */
#pragma once
// Internal: the tween of one value through a getter and a setter, behind Tween::To and the
// transform tweens. Include engine/tween/Tween.h instead; no stability promise here.
#include <cmath>
#include <functional>
#include <utility>

#include "engine/tween/Tween.h"

namespace engine {

// Arithmetic of tweenable values.
struct TweenMath {
  // a at t = 0 and b at t = 1, exactly; integers are rounded.
  template <class T>
  static T Lerp(const T& a, const T& b, double t) {
    if constexpr (std::is_integral_v<T>) {
      // The blend is done in double and rounded to nearest, halves away from zero: 0 to 5 at t =
      // 0.5 gives 2.5, stored as 3.
      return static_cast<T>(std::llround(static_cast<double>(a) * (1 - t) +
                                         static_cast<double>(b) * t));
    } else if constexpr (std::is_floating_point_v<T>) {
      return static_cast<T>(a * (1 - t) + b * t);
    } else if constexpr (std::is_same_v<T, Vec2>) {
      return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)};
    } else {
      return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
    }
  }
  template <class T>
  static T Add(const T& a, const T& b) {
    if constexpr (std::is_same_v<T, Color>) {
      return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
    } else {
      // Small integer types are promoted to int by the addition, so the sum is cast back to T.
      return static_cast<T>(a + b);
    }
  }
};

template <Tweenable T>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Begin() override {
    // MakeFrom has already fixed both ends; reading again would replace the start with the value
    // it just set.
    if (from_ || !getter_) return;
    start_ = getter_();
    if (relative_) end_ = TweenMath::Add(start_, end_);
  }
  void Render(double eased, bool) override {
    if (setter_) setter_(TweenMath::Lerp(start_, end_, eased));
  }
  bool MakeFrom(bool relative) override {
    if (!getter_) return false;
    const T now = getter_();
    // Must be computed before end_ is overwritten. With a current value of 10 and an end of 4, a
    // relative from-tween runs from 14 back to 10, a plain one from 4 to 10.
    start_ = relative ? TweenMath::Add(now, end_) : end_;
    end_ = now;
    from_ = true;
    if (setter_) setter_(start_);
    return true;
  }
  void Release() override {
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_;
  bool from_ = false;
};

template <class Get, class Set>
  requires std::is_invocable_v<Get&>
Tween::Handle Tween::To(Get getter, Set setter, TweenValueOf<Get> end, float duration) {
  using T = TweenValueOf<Get>;
  static_assert(Tweenable<T>, "Tween::To animates numbers, Vec2 and Color");
  static_assert(std::is_invocable_v<Set&, T>, "the setter must take the getter's value type");
  return Launch(std::make_shared<ValueTween<T>>(std::function<T()>(std::move(getter)),
                                                std::function<void(T)>(std::move(setter)), end,
                                                duration));
}

}  // namespace engine
