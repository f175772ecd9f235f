/*
 * Looks up the sprite renderer on its own object once, at creation, and hands it each frame;
 * without a renderer the frames are dropped.
 */
#include "game/themes/fp/ui/SpriteAnimation.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/SpriteRenderer.h"

namespace Game::FP::UI {

void SpriteAnimation::OnCreate() {
  target_ = Owner()->GetComponent<engine::SpriteRenderer>();
}

void SpriteAnimation::ShowFrame(const std::shared_ptr<const engine::Sprite>& frame) {
  if (target_) target_->SetSprite(frame);
}

}  // namespace Game::FP::UI
