#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "game/frame/constants/SlotType.h"
#include "game/slot_engine/SlotGrid.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace engine {
class Image;
}

namespace Game::SlotEngine {

class AnticipationWhirlAnimationHandler;
class ReelIconController;
class SlotReelController;

// The reel grid: starts all reels, stops them one after another (slower, with anticipation, when
// a scatter feature is close), checks each stopped reel for scatters and hands the grid back.
class SlotGameController : public engine::Component {
 public:
  using SpinCallback = std::function<void(const SlotGrid&)>;

  std::vector<SlotReelController*> reels;  // left to right
  std::vector<std::vector<ReelIconData>> reelSetupIcons;
  SlotConfigSO slotConfig;
  int32_t iconCount = 3;
  SlotGrid results;
  engine::Image* blackBG = nullptr;  // optional; drawn at kBlackBGSortingOrder
  // The dark overlay's drawing order: over resting cells (0; FiestaParade keeps its scatters and
  // wilds at 6), under the cells a reel animator lifts while they win (8 and up).
  static constexpr int kBlackBGSortingOrder = 7;
  int32_t scatterSymbolCode = -1;                                 // -1: no scatter anticipation
  std::vector<AnticipationWhirlAnimationHandler*> gridAnimators;  // one per reel, may be empty
  float gridAnimTime = 2.0f;
  int32_t scatterFound = 0;
  static inline std::function<void(const std::vector<ReelIconController*>&)> onScatterFound;
  static inline GlobalConstants::SlotType slotType = GlobalConstants::SlotType::None;
  SpinCallback onSpinFinished;
  bool stoppingReelManually = false;
  int32_t reelSpinCompletedCount = 0;
  int32_t index = 0;

  // Gives each reel its strip.
  void SetupReels(const std::vector<std::vector<ReelIconData>>& reelIcons);
  // Each reel shows its first symbols.
  void SetInitialIcons();
  // Each reel puts the replacements into its placeholder positions.
  void ReplaceReelIcons(const std::vector<ReelIconData>& reelIcons);
  // Starts all reels; `onSpinCompleted` gets the grid 1 s after the last reel stops.
  void StartSpin(SpinCallback onSpinCompleted);
  // Calls `onReusltData` with the last grid.
  void GetResultData(const SpinCallback& onReusltData) const;
  // Loads a test grid (rows from the top) as the reels' forced cells for the next stop.
  void SetResultData(const SlotGrid& grid);
  // Sets wild multipliers on every reel.
  void ChangeWildX(int32_t x, int32_t code);
  // The visible cells showing `code`, reel by reel, bottom cell first.
  std::vector<ReelIconController*> GetSpecificIcons(int32_t code) const;
  // The cell at grid row `row` (0 = top) of reel `column`.
  ReelIconController* GetReelIconController(int32_t row, int32_t column) const;
  // Fades the dark overlay in / out.
  void EnableBlackBG();
  void DisableBlackBG();
  // The grid the spin in play stops on, as onSpinCompleted will get it; known once StartSpin drew
  // the stops.
  SlotGrid DrawnGrid() const;
  // True while any reel still turns.
  bool AnyReelTurning() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine StopReelsRoutine();
  engine::Routine AnimateGrid(int32_t reel, float seconds);
  bool WantsAnticipation(int32_t reel) const;
  void RaiseMusicBack();
  void StartAnticipation(int32_t reel);
  void CheckForScatter(int32_t reel);
  bool HasPossibilityForScatter(int32_t column) const;
  void OnReelFinished();
  void OnSpinManuallyStopping();

  engine::RoutineHandle stopRoutine_;
  engine::RoutineHandle anticipation_;
  int32_t anticipatedReel_ = -1;  // the reel whose anticipation runs, -1 when none
  // Scatters on the reels told to stop so far: a reel's landing is fixed when it is told, while
  // its report (scatterFound) comes only after its last turn and bounce.
  int32_t scattersLanding_ = 0;
  bool musicLowered_ = false;
};

}  // namespace Game::SlotEngine
