#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"

namespace engine {
class Image;
}

namespace Game::FP {

// The tall-girl backdrop of one reel: sized over the whole reel or its top or bottom two cells.
class FPWhirlAnimator : public engine::Component {
 public:
  engine::Image* image = nullptr;  // the backdrop picture, hidden at rest
  float cellStride = 196;          // design pixels between two cells of the reel
  static constexpr int kShownSortingOrder = 8;  // the lifted winning cells' order

  // The placements, as local position (in cells) and scale.
  static constexpr engine::Vec2 kFullPosition{0, -0.0903f};
  static constexpr engine::Vec2 kFullScale{0.8177763f, 0.9169699f};
  static constexpr engine::Vec2 kTopPosition{0, -0.675f};
  static constexpr engine::Vec2 kTopScale{0.85f, 0.615f};
  static constexpr engine::Vec2 kDownPosition{0, 0.6306f};
  static constexpr engine::Vec2 kDownScale{0.8601f, 0.6575942f};

  // Shows the girl's picture (0 green, 1 pink) over the whole reel.
  void PlayFullGirlAnimation(int32_t girlType = 0);
  // Over the top two cells / the bottom two cells.
  void PlayTopFullGirlAnimation(int32_t girlType = 0);
  void PlayDownFullGirlAnimation(int32_t girlType = 0);
  // Back to rest: hidden, unmoved, unscaled.
  void ResetSize();

  bool Showing() const { return showing_; }

 private:
  void Place(engine::Vec2 position, engine::Vec2 scale, int32_t girlType);
  bool showing_ = false;
};

}  // namespace Game::FP
