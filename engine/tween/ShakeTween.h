#pragma once
// Internal: the shake behind Tween::Shake*. Include engine/tween/Tween.h instead.
#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

// Walks through random offsets around the start value (drawn from engine::Random when
// created), interpolating linearly between them, and ends on the start value.
class ShakeTween final : public Tween {
 public:
  ShakeTween(std::function<Vec2()> getter, std::function<void(Vec2)> setter, float duration,
             Vec2 strength, int vibrato, float randomness, bool fadeOut);

 protected:
  void Begin() override;
  void Render(double eased, bool callbacks) override;
  void Release() override;

 private:
  std::function<Vec2()> getter_;
  std::function<void(Vec2)> setter_;
  std::vector<Vec2> offsets_;  // the last one is zero
  Vec2 start_;
};

}  // namespace engine
