#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/slot_engine/data/PayLineResult.h"

namespace Game::SlotEngine {
class BaseSlotGame;
class ReelIconController;
}  // namespace Game::SlotEngine

namespace Game::Themes {

// The themed slots' win presentation: win sound, winning cells animated through the theme's
// reel animators, the scatter lead-in to the free-spin unlock, the looping single win, the
// one-by-one cycle until the player taps, and the end that hands the slot back to the base
// class. One component on the game's object; each theme configures its differences and gives
// the callbacks into its game class.
class ThemeWinPresentation : public engine::Component {
 public:
  // One win as shown: its cells (null where the theme took a cell out) and their symbol codes.
  struct Win {
    std::vector<SlotEngine::ReelIconController*> cells;
    std::vector<int32_t> symbols;
    bool isScatter = false;
  };

  struct WinSound {
    std::string source;
    std::string clip;
    std::string group;
    float soundTime = 6.0f;  // T: the fade-out starts at 0.8 T and lasts T / 5
    bool fadeOut = true;
  };

  enum class ControlsAtEnd {
    First,        // all controls disabled before anything else
    Never,        // left as they are
    WhenRunEnds,  // disabled one frame after a free-spin run ends
  };

  SlotEngine::BaseSlotGame* game = nullptr;
  WinSound winSound;
  WinSound freeSpinWinSound;      // used in free spins when its clip is set
  bool runsWithNoResults = true;  // false: AnimateSymbol with no wins returns at once
  ControlsAtEnd controlsAtEnd = ControlsAtEnd::First;
  bool endsInRoutine = false;  // the end runs as a timed routine (GrillKing)

  // Raises the theme's OnPayLineFound for one cell.
  std::function<void(SlotEngine::ReelIconController*, int32_t symbol, float seconds)> payLineFound;
  // Scatter symbols on the stopped grid.
  std::function<int32_t()> scatterCount;
  // Free spins left in the run.
  std::function<int32_t()> freeSpinsLeft;
  std::function<void()> lookForScatterSymbols;
  std::function<void()> onScatterFoundDuringBaseGame;
  // The theme's free-spin-ended flow.
  std::function<void()> freeSpinEnded;

  // The win shown by the one-by-one cycle.
  int32_t currentPayline = 0;

  static constexpr const char* kScatterUnlock = "OnScatterFoundDuringBaseGame";
  static constexpr const char* kScatterLinesOff = "ScatterLinesOff";

  // The paid results as shown: each result's cells and line symbols, the scatter marked.
  template <class Code>
  static std::vector<Win> WinsOf(const std::vector<SlotEngine::PayLineResult<Code>>& results,
                                 Code scatter) {
    std::vector<Win> wins;
    for (const auto& r : results) {
      Win win;
      win.cells = r.reelIconControllers;
      for (Code c : r.paylineSymbols) win.symbols.push_back(static_cast<int32_t>(c));
      win.isScatter = r.symbolCode == scatter;
      wins.push_back(std::move(win));
    }
    return wins;
  }

  // Starts the presentation of `wins`.
  void AnimateSymbol(std::vector<Win> wins);
  // Animates every win for `seconds`.
  void AnimateAllSymbols(float seconds);
  // Animates one win's cells; null cells are skipped.
  void PlayPaylineAnimation(const std::vector<SlotEngine::ReelIconController*>& cells,
                            const std::vector<int32_t>& symbols, float seconds);
  // Starts the one-by-one cycle at the first win.
  void PlayIndividualPaylineAnimation();
  // Goes on with the cycle.
  void PlayNextPaylineAnim();
  // The player stopped the animations: ends the presentation.
  void StopAnimatingSymbol();
  // Ends the presentation and lets the base class reset the slot.
  void OnAnimationCompletedHandler();
  // Cancels a pending unlock after the scatter branch.
  void CancelScatterUnlock();

  // The wins of the running presentation (the scatter win taken out in the scatter branch).
  const std::vector<Win>& Wins() const { return wins_; }
  bool CycleRunning() const { return IsRunning(cycle_); }
  // From AnimateSymbol to the end of the presentation (or the scatter branch's unlock).
  bool Presenting() const { return presenting_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  const WinSound& CurrentWinSound() const;
  void PlayWinSound();
  void HookBlackBG();
  void UnhookBlackBG();
  bool AnyCellToShow() const;
  void EndFreeSpinRun();
  void FinishEnd();
  engine::Routine CycleRoutine();
  engine::Routine EndRoutine();

  std::vector<Win> wins_;
  engine::RoutineHandle cycle_;
  bool blackBGHooked_ = false;
  bool presenting_ = false;
};

}  // namespace Game::Themes
