#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Routine.h"
#include "game/slot_engine/BaseReelAnimator.h"

namespace engine {
class Image;
}

namespace Game::SlotEngine {
class ReelIconController;
}

namespace Game::GK {

// One main-grid cell of GrillKing: the griddle behind the symbol (plain, girl, gold), the win
// animation of its symbol, the wild look of ingredients turned wild (x2 and x5 included), the
// glow while an ingredient is collected and the scatter's landing.
class GKReelAnimator : public SlotEngine::BaseReelAnimator {
 public:
  engine::Image* glowImage = nullptr;
  engine::Image* background = nullptr;   // the griddle
  engine::Image* icon = nullptr;         // the symbol
  engine::Image* wildOverlay = nullptr;  // the wild look of a cell carrying a wild value

  // The symbol animation of `cell` for `seconds` (-1: until stopped); other cells ignore it.
  void PlayAnimation(SlotEngine::ReelIconController* cell, const std::string& name, float seconds);
  // The cell turns into a wild when it holds `code`.
  void ConvertIconToWild(int32_t code);
  // The collect glow when the cell holds `code` and is visible.
  void PlayGlowAnimation(int32_t code);
  // The wild look follows the cell's wild value (after the run's values changed).
  void ShowWildValue();
  void AnimateScatterSymbol() override;
  void ResetAnimation() override;
  void StopAnimatingSymbol() override;
  void SetBackgroundFrame(const SlotEngine::ReelIconData& data) override;

  // The wild look's picture for a wild value on `code` (empty: none).
  static std::string WildSprite(int32_t isWild, int32_t code);
  // The icon state a symbol name plays (empty: the icon animation goes off).
  static std::string StateOf(const std::string& name);

  // Last state asked of the icon and of the wild look (what a skeleton would play).
  const std::string& IconState() const { return iconState_; }
  const std::string& WildState() const { return wildState_; }
  const std::string& BackgroundState() const { return backgroundState_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void StartAnimation(const std::string& name, float seconds);
  void ShowWild(const std::string& state);
  engine::Routine ConvertRoutine();
  engine::Routine ScatterRoutine();
  void Pulse(bool on);

  std::string iconState_;
  std::string wildState_;
  std::string backgroundState_;
};

}  // namespace Game::GK
