#pragma once
#include <string>

#include "engine/core/Component.h"
#include "game/themes/bh/BackgroundType.h"

namespace engine {
class SceneObject;
class SkeletonAnimation;
}  // namespace engine

namespace Game::BH {

// The village behind the reels: night falls when free spins start and day returns when they end.
class BHBackgroundController : public engine::Component {
 public:
  engine::SkeletonAnimation* villageAnimation = nullptr;
  std::string villageTransitionName = "day-to-night";
  engine::SkeletonAnimation* flagAnimation = nullptr;
  std::string flagTransitionName;  // not read
  engine::SceneObject* spotLight = nullptr;

  void SetBackground(BackgroundType type);
  BackgroundType Current() const { return current_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnFreeSpinStarted() { SetBackground(BackgroundType::Night); }
  void OnFreeSpinEnded() { SetBackground(BackgroundType::Day); }
  BackgroundType current_ = BackgroundType::Day;
};

}  // namespace Game::BH
