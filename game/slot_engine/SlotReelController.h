#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/math/ReelStrip.h"
#include "game/slot_engine/data/ReelIconData.h"

namespace Game::SlotEngine {

class ReelIconController;

// One reel: a ring of cells that turns over the reel's strip and lands on a stop offset drawn
// afresh at every spin start.
//
// The reel keeps the strip reversed and fills cells from the bottom up: at stop offset o, cell i
// (bottom = 0) shows reelSetupIcons[o + i], which is the window game/math's ReelStrip::ReadWindow
// gives for offset o. Once asked to stop, the reel turns its ring exactly once more, reading the
// strip from o, so the landing is exact whatever the frame timing was.
class SlotReelController : public engine::Component {
 public:
  bool isExtraReel = false;
  std::vector<ReelIconController*> reelIcons;  // bottom cell first; visible rows, then buffer
  std::vector<ReelIconData> reelSetupIcons;    // the strip, reversed
  std::vector<ReelIconData> replacableIcons;
  std::vector<ReelIconData> result;   // cells read at the stop, in cell order
  std::vector<ReelIconData> fixData;  // forced cells for the next stop
  int32_t reelIconCount = 2;          // index of the top visible cell
  std::function<void()> onSpinComplete;
  std::function<void(const std::vector<ReelIconData>&)> onReelStopped;
  bool spinning = false;
  bool needToStopImidiately = false;
  float speedUPDown = 0.1f;
  int32_t currentIndex = 0;  // the bottom cell, recycled next
  int32_t TempCount = 0;     // strip position read next
  int32_t tempIndex = 0;
  float margineY = 0;
  float spinSpeed = 0.05f;
  std::vector<float> defaultPosY;  // resting height of each cell slot, bottom first

  // Takes a reel's strip (in the theme's order) and enters it at a random position.
  void SetUpReelData(const std::vector<ReelIconData>& list);
  // Every cell shows the next strip symbol, bottom first.
  void SetInitialIcons();
  // Puts each replacement into the placeholder positions of its original code.
  void ChangeReplacableIcons(const std::vector<ReelIconData>& replacements);
  // Starts turning: draws this spin's stop offset, then steps one cell every `speed` seconds.
  void StartSpin(float speed, float marginY, std::function<void()> OnComplete);
  // Asks the reel to stop after `delay` milliseconds (at once for 0).
  void StopSpin(int32_t delay);
  // The stop click, except for an extra reel.
  void PlayReelStopSound();
  // The cell shown in grid row `row` (0 = top).
  ReelIconController* GetReelIconController(int32_t row) const;
  // Sets the wild multiplier `x` on matching cells and strip entries (code -1: existing wilds).
  void ChangeWildX(int32_t x, int32_t code);
  // Dims `code`: the cell at index 2 fades to half, strip entries are marked.
  void FadeIcons(int32_t code);

  // The stop offset of the current (or last) spin, in [0, strip length).
  int32_t StopOffset() const { return stopOffset_; }
  // How many of the bottom `rows` cells it lands on (forced cells first, else the strip from
  // the stop drawn at the spin's start) have `originalCode`; known as soon as the spin starts.
  int32_t CountLandingCells(int32_t originalCode, int32_t rows) const;
  // The strip as game/math sees it (authored order).
  const Game::Math::ReelStrip& Strip() const { return mathStrip_; }
  // The cells the reel shows at the stop drawn by StartSpin (forced cells first), in cell order:
  // known from the spin's start.
  std::vector<ReelIconData> DrawnCells() const;
  // True from StartSpin until the stop has been reported.
  bool IsTurning() const { return turning_; }

 protected:
  void OnStart() override;

 private:
  engine::Routine SpinRoutine();
  void ChangeReelIcon(ReelIconController* cell);
  void RecordRestingHeights();
  void PlaceCells(float offset);  // every cell at its slot's height + offset

  Game::Math::ReelStrip mathStrip_;
  int32_t stopOffset_ = 0;
  bool turning_ = false;
};

}  // namespace Game::SlotEngine
