/*
 * Shows one picture over a whole reel or over two of its cells, and hides it again. The three Play
 * methods differ only in the placement they pass to Place; ResetSize puts position, scale, alpha
 * and sorting back.
 */
#include "game/themes/fp/FPWhirlAnimator.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Game::FP {

// With the default stride of 196, the top placement's y of -0.675 becomes -132.3 pixels.
void FPWhirlAnimator::Place(engine::Vec2 position, engine::Vec2 scale, int32_t girlType) {
  // Positions are in cells, negative y towards the top of the reel.
  Owner()->SetPosition({position.x * cellStride, position.y * cellStride});
  Owner()->SetScale(scale);
  if (image) {
    const char* sprite = girlType == 1 ? "fp/girl_full_pink" : "fp/girl_full_green";
    // When the sprite is missing the image keeps its previous picture, yet is still made visible.
    if (engine::Assets::HasSprite(sprite)) image->SetSprite(engine::Assets::LoadSprite(sprite));
    image->SetAlpha(1);
  }
  showing_ = true;
  // It stands for winning cells: over the grid's dark overlay, like them.
  if (auto* order = Owner()->GetComponent<engine::Canvas>()) {
    order->SetOverrideSorting(true);
    order->SetSortingOrder(kShownSortingOrder);
  }
}

void FPWhirlAnimator::PlayFullGirlAnimation(int32_t girlType) {
  Place(kFullPosition, kFullScale, girlType);
}
void FPWhirlAnimator::PlayTopFullGirlAnimation(int32_t girlType) {
  Place(kTopPosition, kTopScale, girlType);
}
void FPWhirlAnimator::PlayDownFullGirlAnimation(int32_t girlType) {
  Place(kDownPosition, kDownScale, girlType);
}

void FPWhirlAnimator::ResetSize() {
  Owner()->SetPosition({0, 0});
  Owner()->SetScale(engine::Vec2{1, 1});
  // Hidden through alpha only: the object stays active.
  if (image) image->SetAlpha(0);
  showing_ = false;
  if (auto* order = Owner()->GetComponent<engine::Canvas>()) order->SetOverrideSorting(false);
}

}  // namespace Game::FP
