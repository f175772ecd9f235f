#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace Game::SlotEngine {
class CustomImageSpriteAnimator;
}

namespace Game::FP {

// The feathers that fall when a free-spin run starts.
class FeatherAnimationController : public engine::Component {
 public:
  std::vector<SlotEngine::CustomImageSpriteAnimator*> spriteAnimations;

  // Plays every feather animation once.
  void PlayAnimation();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // A feather that has fallen leaves the screen.
  void OnFeatherDone(SlotEngine::CustomImageSpriteAnimator* feather);
};

}  // namespace Game::FP
