#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/slot_engine/data/ReelIconData.h"

namespace engine {
class Animator;
class Canvas;
class SpriteRenderer;
}  // namespace engine

namespace Game::SlotEngine {

class ReelIconController;

// Per-cell symbol animator; the themes derive their win animations from it.
class BaseReelAnimator : public engine::Component {
 public:
  ReelIconController* reelIconController = nullptr;
  engine::Animator* backGroundAnimController = nullptr;
  engine::Animator* iconAnimController = nullptr;
  engine::Animator* wildAnimController = nullptr;
  engine::Animator* highlighterAnimController = nullptr;
  std::vector<engine::SpriteRenderer*> animRenderers;
  std::vector<int32_t> animRenderersLayerOrder;

  static inline engine::Event<> OnAnimationStarted;
  // Raised by the theme when its whole win presentation has ended.
  static inline engine::Event<> OnAnimationCompleted;
  static inline engine::Event<> OnAnimationStopped;

  // Resets the background for the symbol about to be shown.
  virtual void SetBackgroundFrame(const ReelIconData& reelIcon);
  // Puts the background animation back to its start.
  virtual void ResetAnimation();
  // The scatter's landing animation.
  virtual void AnimateScatterSymbol() {}
  // Ends a symbol animation.
  virtual void StopAnimatingSymbol();
  // Raises the drawing order of the animated images from `startIndex`.
  virtual void IncreaseLayerOrderIcon(int32_t startIndex);
  // Restores their resting drawing order.
  virtual void DecreaseLayerOrderIcon();
  // The cell's own drawing layer (the slot scene gives every cell one), or null.
  engine::Canvas* CellCanvas() const;
  // A theme's full-cell character animation.
  virtual void PlayFullGirlAnim(int32_t girlType, int32_t animationType, int32_t index) {
    (void)girlType, (void)animationType, (void)index;
  }

  // Animates the cell's win; stops by itself after `duration` seconds when that is above 0.
  void AnimateSymbol(float duration);
  // Plays `key` on the icon player for 1.5 s.
  void AnimateIcon(const char* key);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void GoIdle();
  engine::Routine IdleRoutine();
  engine::Routine AnimateRoutine(float duration);
  engine::Routine AnimateIconRoutine(const char* key);
};

}  // namespace Game::SlotEngine
