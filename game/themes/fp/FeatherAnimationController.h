#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class ParticleEmitter;
}

namespace Game::FP {

// The feathers that fly when a free-spin run starts.
class FeatherAnimationController : public engine::Component {
 public:
  std::vector<engine::ParticleEmitter*> spriteAnimations;
  int feathersEach = 24;

  // Plays every feather animation once.
  void PlayAnimation();
};

}  // namespace Game::FP
