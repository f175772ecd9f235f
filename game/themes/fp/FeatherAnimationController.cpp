#include "game/themes/fp/FeatherAnimationController.h"

#include "engine/ui/ParticleEmitter.h"

namespace Game::FP {

void FeatherAnimationController::PlayAnimation() {
  for (engine::ParticleEmitter* e : spriteAnimations) e->Burst(feathersEach);
}

}  // namespace Game::FP
