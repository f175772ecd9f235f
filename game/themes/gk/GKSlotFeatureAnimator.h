#pragma once
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace Game::GK {

// The two feature banners above the reels: in the base game they take turns every 15 s; during
// free spins only the collect-jumbo-burger banner shows. Both step aside while a popup or a
// question covers the reels, whose own title ribbon would otherwise sit right under a banner.
class GKSlotFeatureAnimator : public engine::Component {
 public:
  engine::CanvasGroup* collectJumboBurgerFeature = nullptr;
  engine::CanvasGroup* scatterFeature = nullptr;
  // Holds both banners; hidden while something covers the reels.
  engine::CanvasGroup* banners = nullptr;

  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kShowSeconds = 15.0f;

  // Alternates the two banners endlessly, the collect-jumbo-burger one first.
  void PlaySequencialBothAnimation();
  // Shows the collect-jumbo-burger banner alone.
  void PlayOnlyCollectJumboBurgerFeature();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  engine::Routine Alternate();
  void OnFreeSpinStarted() { PlayOnlyCollectJumboBurgerFeature(); }
  void OnFreeSpinEnded() { PlaySequencialBothAnimation(); }
};

}  // namespace Game::GK
