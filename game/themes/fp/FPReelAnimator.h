#pragma once
#include <string>

#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"

namespace engine {
class Animator;
}

namespace Game::FP {

class FPWhirlAnimator;

// FiestaParade's win animations on one cell: the symbol's own state on the icon player, the
// highlighter, the scatter's landing, and the tall or single girl animations.
class FPReelAnimator : public SlotEngine::BaseReelAnimator {
 public:
  FPWhirlAnimator* whirlAnimator = nullptr;  // the reel's tall-girl backdrop

  // FPSlotGame::OnPayLineFound: only the animator of `cell` acts.
  void PlayAnimation(SlotEngine::ReelIconController* cell, SlotEngine::FiestaParadeSymbolName name,
                     float seconds);
  void PlayFullGirlAnim(int32_t girlType, int32_t animationType, int32_t index) override;
  void AnimateScatterSymbol() override;
  void StopAnimatingSymbol() override;
  void IncreaseLayerOrderIcon(int32_t startIndex) override;
  void DecreaseLayerOrderIcon() override;
  // A resting cell takes the drawing order of the symbol it now shows.
  void SetBackgroundFrame(const SlotEngine::ReelIconData& reelIcon) override;

  // The icon player's states ("Wild", "Girl_Green_Single", "Scatter", ...), as looping pulses
  // of the cell.
  static void AddIconStates(engine::Animator* animator);
  // The icon state and highlighter of a symbol name; empty state: the icon player goes off.
  static std::string IconStateOf(SlotEngine::FiestaParadeSymbolName name, bool& highlighter);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Scatters and wilds at rest are drawn from this order up, over the plain symbols.
  static constexpr int32_t kRestingSpecialSortingOrder = 6;

  engine::Routine PlayRoutine(SlotEngine::FiestaParadeSymbolName name, float seconds);
  engine::Routine ScatterRoutine(bool landing);
  void PlayIcon(const std::string& state);
  void SetHighlighter(bool on);
  bool HoldsCode(SlotEngine::FiestaParadeSymbolCode code) const;
};

}  // namespace Game::FP
