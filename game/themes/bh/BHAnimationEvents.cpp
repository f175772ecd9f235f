/*
 * Relays a cell animator's named events to the cell's reel animator between enable and disable.
 * The animator must be set before OnEnable runs, which otherwise adds no listener; reelAnimator is
 * tested when an event arrives.
 */
#include "game/themes/bh/BHAnimationEvents.h"

#include "engine/ui/Animator.h"
#include "game/themes/bh/BHReelAnimator.h"

namespace Game::BH {

void BHAnimationEvents::OnEnable() {
  if (!animator) return;
  engine::Ptr<BHAnimationEvents> self(this);
  listener_ = animator->OnEvent().AddListener([self](const std::string& name) {
    if (self) self->OnAnimationEvent(name);
  });
}

void BHAnimationEvents::OnDisable() {
  if (animator && listener_) animator->OnEvent().RemoveListener(listener_);
  // Zero stands for no listener, so a repeated disable removes nothing.
  listener_ = 0;
}

void BHAnimationEvents::OnAnimationEvent(const std::string& name) {
  if (!reelAnimator) return;
  if (name == kWildEnd) reelAnimator->OnFreeSpinWildAnimationCompleted();
  if (name == kSpinEnd) reelAnimator->OnExtraFreeSpinAnimationCompleted();
  if (name == kLevelUpEnd) reelAnimator->OnFreeSpinLevelUpAnimationCompleted();
}

}  // namespace Game::BH
