/*
 * Runs one spin of the reel grid from start to reported result. StartSpin clears the previous
 * spin's state, starts the reels and launches a routine that tells them to stop from left to
 * right, with a longer wait and a whirl once two scatters are due to land. Two scatter counts are
 * kept apart: scattersLanding_ follows the stop orders and steers anticipation, while scatterFound
 * follows the landings and picks the sounds. Each reel reports back twice, first for the scatter
 * check and then for the completion count, and the last completion builds the result grid. A
 * manual stop ends the stop routine and halts the reels together.
 */
#include "game/slot_engine/SlotGameController.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/AnticipationWhirlAnimationHandler.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotReelController.h"

namespace Game::SlotEngine {

using GlobalConstants::SlotType;

namespace {
constexpr const char* kBgMusic = "BG music source";

float MysteryVolume() {
  return SlotGameController::slotType == SlotType::GrillKing ? 1.0f : 0.5f;
}
}  // namespace

void SlotGameController::OnEnable() {
  ControlPanelView::OnSpinManuallyStopping.Add(this, &SlotGameController::OnSpinManuallyStopping);
}

void SlotGameController::OnDisable() {
  ControlPanelView::OnSpinManuallyStopping.Remove(this,
                                                  &SlotGameController::OnSpinManuallyStopping);
}

// The strips pair up with reels by position, and a surplus on either side is ignored. The callback
// copies the reel number because reels may report in another order than they stand.
void SlotGameController::SetupReels(const std::vector<std::vector<ReelIconData>>& reelIcons) {
  reelSetupIcons = reelIcons;
  for (size_t i = 0; i < reels.size() && i < reelIcons.size(); ++i) {
    reels[i]->SetUpReelData(reelIcons[i]);
    const auto reel = static_cast<int32_t>(i);
    reels[i]->onReelStopped = [this, reel](const std::vector<ReelIconData>&) {
      CheckForScatter(reel);
    };
  }
}

void SlotGameController::SetInitialIcons() {
  for (SlotReelController* reel : reels) reel->SetInitialIcons();
}

void SlotGameController::ReplaceReelIcons(const std::vector<ReelIconData>& reelIcons) {
  for (SlotReelController* reel : reels) reel->ChangeReplacableIcons(reelIcons);
}

// The callback replaces the one from the spin before, and a finish still pending from that spin is
// cancelled first, so a quick restart never delivers the old grid to the new callback.
void SlotGameController::StartSpin(SpinCallback onSpinCompleted) {
  reelSpinCompletedCount = 0;
  index = 0;
  stoppingReelManually = false;
  CancelInvoke("SpinFinished");
  for (SlotReelController* reel : reels) {
    reel->StartSpin(slotConfig.SPEED, slotConfig.MARGINE_Y, [this] { OnReelFinished(); });
  }
  onSpinFinished = std::move(onSpinCompleted);
  scatterFound = 0;
  scattersLanding_ = 0;
  // The old stop routine has to end before a new one starts, or it would go on ordering stops for
  // reels that now belong to the new spin.
  StopRoutine(stopRoutine_);
  StopRoutine(anticipation_);
  anticipatedReel_ = -1;
  // An anticipation cut off here can no longer raise the music itself.
  if (musicLowered_) RaiseMusicBack();
  stopRoutine_ = StartRoutine(StopReelsRoutine());
}

engine::Routine SlotGameController::StopReelsRoutine() {
  co_await engine::WaitSeconds(slotConfig.SPIN_TIME);
  const auto last = static_cast<int32_t>(reels.size()) - 1;
  for (int32_t reel = 0; reel <= last; ++reel) {
    // Asked before this reel's own scatters are added, so only the reels to its left count. With
    // scatters on reels 0 and 1, reel 2 is the first to be held back.
    const bool anticipate = WantsAnticipation(reel);
    reels[reel]->StopSpin(anticipate ? static_cast<int32_t>(gridAnimTime) * 1000 : 0);
    if (scatterSymbolCode != -1)
      scattersLanding_ += reels[reel]->CountLandingCells(scatterSymbolCode, iconCount);
    if (anticipate) {
      StartAnticipation(reel);
      // The wait covers the whole whirl plus the usual gap, so this reel's whirl is over before
      // the next reel is handled.
      co_await engine::WaitSeconds(slotConfig.TIME_BW_REELS + gridAnimTime);
    } else {
      // A reel passed over inside a run of anticipation (FiestaParade's fourth) keeps the
      // music down for the reels after it.
      if (reel == last && musicLowered_) RaiseMusicBack();
      co_await engine::WaitSeconds(slotConfig.TIME_BW_REELS);
    }
  }
}

// Needs two scatters already due on earlier reels. FiestaParade's reel 3 is always passed over,
// however many have landed.
bool SlotGameController::WantsAnticipation(int32_t reel) const {
  if (scatterSymbolCode == -1 || scattersLanding_ < 2) return false;
  return !(slotType == SlotType::FiestaParade && reel == 3);
}

void SlotGameController::StartAnticipation(int32_t reel) {
  // Without animators there is neither whirl nor music change, though the stop routine still holds
  // the reel for the longer time.
  if (anticipatedReel_ == reel || gridAnimators.empty()) return;
  StopRoutine(anticipation_);
  anticipation_ = StartRoutine(AnimateGrid(reel, gridAnimTime));
}

// One reel's whirl; the stop routine starts the next reel's, so the whirls run one after the
// other, and the music comes back up only when the last reel's has ended.
engine::Routine SlotGameController::AnimateGrid(int32_t reel, float seconds) {
  anticipatedReel_ = reel;
  AnticipationWhirlAnimationHandler* whirl =
      reel < static_cast<int32_t>(gridAnimators.size()) ? gridAnimators[reel] : nullptr;
  if (whirl) whirl->StartAnticipationWhirl();
  SlotAudio::FadeVolume(kBgMusic, 0.2f, 0.2f);
  musicLowered_ = true;
  SlotAudio::PlayOneShot("Anticipation Sound source", "Scatter Mystery", MysteryVolume());
  co_await engine::WaitSeconds(seconds);
  if (whirl) whirl->StopAnticipationWhirl();
  anticipatedReel_ = -1;
  // Earlier reels leave the music low, so it does not swell between two whirls.
  if (reel == static_cast<int32_t>(reels.size()) - 1) RaiseMusicBack();
}

void SlotGameController::RaiseMusicBack() {
  musicLowered_ = false;
  SlotAudio::FadeVolume(kBgMusic, 1.0f, 0.2f);
}

void SlotGameController::CheckForScatter(int32_t reel) {
  // Counts reports in order of arrival, so it can differ from the reel number passed in. The sound
  // rules go by this count, the cells by the reel.
  const int32_t column = index++;
  SlotReelController* r = reels[reel];
  // After a manual stop the reels land nearly together, so only the last report goes on to the
  // scatter check and a sound. The others return before adding to scatterFound.
  if (stoppingReelManually && column != static_cast<int32_t>(reels.size()) - 1) return;
  std::vector<ReelIconController*> cells;
  if (scatterSymbolCode != -1) {
    // Index 0 is the bottom cell, so counting down hands the scatters over from top to bottom.
    for (int32_t i = iconCount - 1; i >= 0; --i) {
      ReelIconController* cell = r->reelIcons[i];
      if (cell->data.OriginalCode == scatterSymbolCode) cells.push_back(cell);
    }
  }
  scatterFound += static_cast<int32_t>(cells.size());
  if (!cells.empty() && HasPossibilityForScatter(column)) {
    if (onScatterFound) onScatterFound(cells);
    ScatterSound::PlayScatterSound();
  } else {
    r->PlayReelStopSound();
  }
}

// Decides whether a scatter that just landed deserves its sound; scatterFound already includes
// this column. With five reels outside FiestaParade, columns 0 to 2 always qualify, column 3 needs
// two scatters so far and column 4 needs three.
bool SlotGameController::HasPossibilityForScatter(int32_t column) const {
  const auto n = static_cast<int32_t>(reels.size());
  const int32_t s = scatterFound;
  if (slotType == SlotType::FiestaParade) {
    if (column == 2) return s >= 2;
    if (column >= 4) return s >= 3;
    return true;
  }
  if (column < n - 2) return true;
  if (column == n - 2) return s >= 2;
  return s >= 3;
}

void SlotGameController::OnReelFinished() {
  ++reelSpinCompletedCount;
  // The grid is built only when the last reel has reported, as each reel fills its result just
  // before it reports.
  if (reelSpinCompletedCount != static_cast<int32_t>(reels.size())) return;
  SlotGrid grid(iconCount);
  for (int32_t r = 0; r < iconCount; ++r) {
    // Results run bottom up while grid rows run top down, hence the flip: with three rows, row 0
    // reads result 2 and row 2 reads result 0. Each reel must hold at least iconCount results.
    for (SlotReelController* reel : reels) grid[r].push_back(reel->result[iconCount - 1 - r]);
  }
  results = std::move(grid);
  Invoke("SpinFinished", 1.0, [this] {
    if (onSpinFinished) {
      // Works on a copy because the callback may start the next spin, which overwrites
      // onSpinFinished while it is still running.
      const SpinCallback callback = onSpinFinished;
      callback(results);
    }
  });
}

// Ending the stop routine keeps it from starting further whirls. The reels still turn their ring
// once to land, one cell per frame, so the outcome drawn at the start is unchanged.
void SlotGameController::OnSpinManuallyStopping() {
  StopRoutine(stopRoutine_);
  if (anticipatedReel_ >= 0) {
    StopRoutine(anticipation_);
    anticipatedReel_ = -1;
  }
  if (musicLowered_) RaiseMusicBack();
  stoppingReelManually = true;
  for (SlotReelController* reel : reels) {
    reel->spinning = false;
    reel->needToStopImidiately = true;
  }
}

void SlotGameController::GetResultData(const SpinCallback& onReusltData) const {
  if (onReusltData) onReusltData(results);
}

void SlotGameController::SetResultData(const SlotGrid& grid) {
  // Walks the rows from the bottom because forced cell 0 is a reel's bottom cell. Cells are
  // appended, so a second grid loaded before the stop lands behind the first and does not replace
  // it.
  for (size_t c = 0; c < reels.size(); ++c) {
    for (auto row = grid.rbegin(); row != grid.rend(); ++row) {
      if (c < row->size()) reels[c]->fixData.push_back((*row)[c]);
    }
  }
}

void SlotGameController::ChangeWildX(int32_t x, int32_t code) {
  for (SlotReelController* reel : reels) reel->ChangeWildX(x, code);
}

std::vector<ReelIconController*> SlotGameController::GetSpecificIcons(int32_t code) const {
  std::vector<ReelIconController*> cells;
  for (SlotReelController* reel : reels) {
    for (int32_t i = 0; i < iconCount && i < static_cast<int32_t>(reel->reelIcons.size()); ++i) {
      // Compares the current code, whereas the scatter check compares OriginalCode, so a replaced
      // symbol is found here under its new code.
      if (reel->reelIcons[i]->data.code == code) cells.push_back(reel->reelIcons[i]);
    }
  }
  return cells;
}

ReelIconController* SlotGameController::GetReelIconController(int32_t row, int32_t column) const {
  return reels[column]->GetReelIconController(row);
}

void SlotGameController::EnableBlackBG() {
  if (!blackBG) return;
  engine::Image* bg = blackBG;
  // The lambdas hold the image pointer itself, so they do not depend on this controller or on
  // blackBG staying the same.
  engine::Tween::To([bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.8f, 0.1f)
      ->SetLink(bg);
}

void SlotGameController::DisableBlackBG() {
  if (!blackBG) return;
  engine::Image* bg = blackBG;
  engine::Tween::To([bg] { return bg->Alpha(); }, [bg](float a) { bg->SetAlpha(a); }, 0.0f, 0.1f)
      ->SetLink(bg);
}

// Uses the same bottom-up to top-down flip as the finished grid. A reel with fewer than iconCount
// cells is left out, which moves the reels after it one column to the left.
SlotGrid SlotGameController::DrawnGrid() const {
  std::vector<std::vector<ReelIconData>> cells;
  for (const SlotReelController* reel : reels) cells.push_back(reel->DrawnCells());
  SlotGrid grid(iconCount);
  for (int32_t r = 0; r < iconCount; ++r) {
    for (const auto& reel : cells)
      if (static_cast<int32_t>(reel.size()) >= iconCount) grid[r].push_back(reel[iconCount - 1 - r]);
  }
  return grid;
}

bool SlotGameController::AnyReelTurning() const {
  for (const SlotReelController* reel : reels) {
    if (reel->IsTurning()) return true;
  }
  return false;
}

}  // namespace Game::SlotEngine
