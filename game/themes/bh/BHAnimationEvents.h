#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/UIEvent.h"

namespace engine {
class Animator;
}

namespace Game::BH {

class BHReelAnimator;

// Sits on a cell's animation player and forwards the special symbols' animation-end signals to
// the cell's reel animator.
class BHAnimationEvents : public engine::Component {
 public:
  engine::Animator* animator = nullptr;
  BHReelAnimator* reelAnimator = nullptr;

  static constexpr const char* kWildEnd = "OnFreeSpinWildAnimationCompleted";
  static constexpr const char* kSpinEnd = "OnExtraFreeSpinAnimationCompleted";
  static constexpr const char* kLevelUpEnd = "OnFreeSpinLevelUpAnimationCompleted";

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnAnimationEvent(const std::string& name);
  engine::UIEvent<const std::string&>::Id listener_ = 0;
};

}  // namespace Game::BH
