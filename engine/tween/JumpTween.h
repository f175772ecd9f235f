#pragma once
// Internal: the jump behind Tween::Jump / LocalJump. Include engine/tween/Tween.h instead.
#include <functional>

#include "engine/tween/Tween.h"

namespace engine {

// Moves in a straight line from the start value to the end value while hopping `jumps` times,
// each hop a parabola `power` pixels high towards smaller y (up the screen).
class JumpTween final : public Tween {
 public:
  JumpTween(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
            float power, int jumps, float duration);

 protected:
  void Begin() override;
  void Render(double eased, bool callbacks) override;
  void Release() override;

 private:
  std::function<Vec2()> getter_;
  std::function<void(Vec2)> setter_;
  Vec2 start_;
  Vec2 end_;
  float power_;
  int jumps_;
};

}  // namespace engine
