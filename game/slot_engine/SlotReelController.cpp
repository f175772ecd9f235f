/*
 * Turns one reel by sliding its cells down a step at a time and recycling the bottom cell to the
 * top with the next strip symbol. The stop offset is drawn when the spin starts, so the landing
 * can be read ahead while the reel still turns. A stop request only clears a flag; the spin
 * routine sees it between two steps, jumps to the stop offset and turns the ring once more. After
 * a short bounce it applies forced cells, stores the result and runs the two callbacks.
 */
#include "game/slot_engine/SlotReelController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "game/math/ReplacementMap.h"
#include "game/math/Rng.h"
#include "game/math/SymbolTable.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotAudio.h"

namespace Game::SlotEngine {

namespace {
constexpr float kBounceSeconds = 0.2f;
// Bounce depth as a share of the cell spacing (our cells are pixels, not scene units).
constexpr float kBounceShare = 0.12f;
constexpr float kImmediateBounceShare = kBounceShare * 0.55f;
}  // namespace

void SlotReelController::OnStart() {
  if (defaultPosY.empty()) RecordRestingHeights();
}

void SlotReelController::RecordRestingHeights() {
  defaultPosY.clear();
  for (ReelIconController* cell : reelIcons) defaultPosY.push_back(cell->Owner()->Position().y);
}

void SlotReelController::SetUpReelData(const std::vector<ReelIconData>& list) {
  // Cells fill from the bottom up, so the strip is stored back to front: A, B, C becomes C, B, A.
  // The math strip below keeps the order it was given.
  reelSetupIcons.assign(list.rbegin(), list.rend());
  replacableIcons.clear();
  std::vector<int32_t> codes;
  codes.reserve(list.size());
  for (const ReelIconData& d : list) codes.push_back(d.code);
  mathStrip_ =
      Game::Math::ReelStrip::Build(codes, Game::Math::ReplacementMap{}, Game::Math::SymbolTable{});
  TempCount = engine::Random::Range(0, static_cast<int>(reelSetupIcons.size()));
  stopOffset_ = TempCount;
}

void SlotReelController::SetInitialIcons() {
  // Noted before the cells advance TempCount, so the offset matches what the resting cells show.
  stopOffset_ = TempCount;
  for (ReelIconController* cell : reelIcons) ChangeReelIcon(cell);
}

void SlotReelController::ChangeReelIcon(ReelIconController* cell) {
  if (reelSetupIcons.empty()) return;
  cell->CallSetIconFunction(reelSetupIcons[TempCount]);
  // Wraps at the strip's end: with ten symbols and TempCount 8, four calls show 8, 9, 0 and 1 and
  // leave TempCount at 2.
  TempCount = (TempCount + 1) % static_cast<int32_t>(reelSetupIcons.size());
}

void SlotReelController::ChangeReplacableIcons(const std::vector<ReelIconData>& replacements) {
  for (const ReelIconData& r : replacements) {
    for (ReelIconData& p : reelSetupIcons) {
      // The whole entry is overwritten, including its isReplacable flag, so whether it can be
      // replaced again depends on the replacement. Cells already on show keep their symbol, and
      // the strip's length and offsets stay the same.
      if (p.isReplacable == 1 && p.OriginalCode == r.OriginalCode) p = r;
    }
  }
}

void SlotReelController::StartSpin(float speed, float marginY, std::function<void()> OnComplete) {
  // Ends a spin still in progress, and the next line drops its delayed stop, which would otherwise
  // stop the new spin early.
  StopAllRoutines();
  CancelInvoke("StopSpin");
  spinSpeed = speed;
  margineY = marginY;
  spinning = true;
  needToStopImidiately = false;
  // A spin cut short leaves the ring turned: keep the list in bottom-up order.
  std::rotate(reelIcons.begin(), reelIcons.begin() + currentIndex, reelIcons.end());
  currentIndex = 0;
  onSpinComplete = std::move(OnComplete);
  // Each reel seeds the math generator from the engine's Random, so reels draw independently
  // and a seeded engine gives the same stops.
  Game::Math::Rng rng(engine::Random::Shared().Next());
  stopOffset_ = mathStrip_.Length() > 0 ? mathStrip_.DrawStop(rng) : 0;
  // Covers a spin started before OnStart or after the number of cells changed. The cells must be
  // at rest then, as their present heights become the slots.
  if (defaultPosY.size() != reelIcons.size()) RecordRestingHeights();
  // Set before the routine starts, because the routine clears it again when it has nothing to
  // turn.
  turning_ = true;
  StartRoutine(SpinRoutine());
}

// Forced cells take the lowest positions and the strip fills the rest. With ten symbols, offset 9
// and no forced cells, the reel shows 9, 0, 1 and so on. Forced cells are dropped at the landing,
// so afterwards this gives the strip's symbols even where forced ones were shown.
std::vector<ReelIconData> SlotReelController::DrawnCells() const {
  std::vector<ReelIconData> cells;
  if (reelSetupIcons.empty()) return cells;
  const size_t length = reelSetupIcons.size();
  for (size_t i = 0; i < reelIcons.size(); ++i) {
    cells.push_back(i < fixData.size() ? fixData[i]
                                       : reelSetupIcons[(static_cast<size_t>(stopOffset_) + i) % length]);
  }
  return cells;
}

void SlotReelController::StopSpin(int32_t delay) {
  if (delay <= 0) {
    spinning = false;
    return;
  }
  // The delay is in milliseconds and Invoke takes seconds, so 2000 becomes 2.0.
  Invoke("StopSpin", delay / 1000.0, [this] { spinning = false; });
}

int32_t SlotReelController::CountLandingCells(int32_t originalCode, int32_t rows) const {
  // Landing recycles every cell once from the stop offset, bottom cell first.
  const auto length = static_cast<int32_t>(reelSetupIcons.size());
  if (length == 0) return 0;
  int32_t n = 0;
  for (int32_t i = 0; i < rows && i < static_cast<int32_t>(reelIcons.size()); ++i) {
    const ReelIconData& cell = i < static_cast<int32_t>(fixData.size())
                                   ? fixData[i]
                                   : reelSetupIcons[(stopOffset_ + i) % length];
    n += cell.OriginalCode == originalCode ? 1 : 0;
  }
  return n;
}

void SlotReelController::PlaceCells(float offset) {
  const int n = static_cast<int>(reelIcons.size());
  for (int s = 0; s < n; ++s) {
    // Slots are fixed heights and the ring turns beneath them: with four cells and currentIndex 3,
    // slot 0 holds cell 3 and slot 1 holds cell 0.
    engine::SceneObject* o = reelIcons[(currentIndex + s) % n]->Owner();
    o->SetPosition({o->Position().x, defaultPosY[s] + offset});
  }
}

engine::Routine SlotReelController::SpinRoutine() {
  const int n = static_cast<int>(reelIcons.size());
  // Two cells are needed to measure the spacing. A reel without them, or without a strip, ends
  // here and runs neither callback.
  if (n < 2 || reelSetupIcons.empty()) {
    turning_ = false;
    co_return;
  }
  const float d = defaultPosY[1] - defaultPosY[0];  // one cell upwards
  bool landing = false;
  int left = 0;
  float carry = 0;
  while (true) {
    // Checked only between steps, so no cell changes its symbol in mid-slide. From here exactly n
    // cells are recycled, reading the strip from the stop offset: with four cells and offset 5
    // they get 5, 6, 7 and 8.
    if (!spinning && !landing) {
      landing = true;
      left = n;
      TempCount = stopOffset_;
    }
    if (landing && left == 0) break;
    // A manual stop drops the slide and recycles one cell per frame.
    if (needToStopImidiately) {
      PlaceCells(-d);
      co_await engine::NextFrame();
      carry = 0;
    } else {
      float t = carry;
      // This loop is where a normal step waits for frames, so spinSpeed must be above zero. A
      // manual stop in mid-step ends the slide at once.
      while (t < spinSpeed && !needToStopImidiately) {
        PlaceCells(-d * (t / spinSpeed));
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
      }
      // Time past the end of a step counts towards the next, which keeps the speed even across
      // frame rates. At 0.05 s a step, reaching 0.06 carries 0.01; a long frame carries at most
      // one full step.
      carry = std::min(std::max(t - spinSpeed, 0.0f), spinSpeed);
    }
    // The bottom cell left the window: it shows the next symbol at the top.
    ChangeReelIcon(reelIcons[currentIndex]);
    currentIndex = (currentIndex + 1) % n;
    // The slide ended one cell down, so with the ring advanced by one the cells stay where they
    // were drawn, and only the recycled one moves to the top.
    PlaceCells(0);
    if (landing) --left;
  }
  // The ring turned once from the stop offset: put the cells back in bottom-up order.
  std::rotate(reelIcons.begin(), reelIcons.begin() + currentIndex, reelIcons.end());
  currentIndex = 0;

  // Negative, so the reel dips below its rest. With cells 100 apart it sinks 12, or 6.6 after a
  // manual stop; the first leg goes down and the second comes back.
  const float depth = (needToStopImidiately ? kImmediateBounceShare : kBounceShare) * -d;
  for (int leg = 0; leg < 2; ++leg) {
    float t = 0;
    while (t < kBounceSeconds) {
      const float e = engine::ApplyEase(engine::Ease::OutSine, t / kBounceSeconds);
      PlaceCells(depth * (leg == 0 ? e : 1 - e));
      co_await engine::NextFrame();
      t += engine::Time::DeltaTime();
    }
  }
  PlaceCells(0);

  spinning = false;
  result.clear();
  for (size_t i = 0; i < reelIcons.size(); ++i) {
    // Forced cells replace the strip's symbols before the result is read, so the result matches
    // what is shown. They are cleared below and serve one stop only.
    if (!fixData.empty() && i < fixData.size()) reelIcons[i]->CallSetIconFunction(fixData[i]);
    result.push_back(reelIcons[i]->data);
  }
  fixData.clear();
  turning_ = false;
  // The order matters: the scatter check must run before the completion that may finish the whole
  // grid. The turning flag is already down, so both callbacks see this reel as stopped.
  if (onReelStopped) onReelStopped(result);
  if (onSpinComplete) onSpinComplete();
  co_await engine::WaitSeconds(0.1);
}

void SlotReelController::PlayReelStopSound() {
  if (!isExtraReel) SlotAudio::PlayOneShot("Reel Sound source", "Reel Spin");
}

ReelIconController* SlotReelController::GetReelIconController(int32_t row) const {
  // Row 0 is the top, so with reelIconCount 2 it gives cell 2, and row 2 gives cell 0. The row
  // must not exceed reelIconCount.
  return reelIcons[reelIconCount - row];
}

void SlotReelController::ChangeWildX(int32_t x, int32_t code) {
  auto apply = [x, code](ReelIconData& e) {
    if ((code == -1 && e.isWild > 0) || e.code == code) e.isWild = x;
  };
  // Cells hold their own copies of the strip entries, so both have to be changed for the
  // multiplier to count now and on later spins.
  for (ReelIconController* cell : reelIcons) apply(cell->data);
  for (ReelIconData& e : reelSetupIcons) apply(e);
}

void SlotReelController::FadeIcons(int32_t code) {
  if (reelIcons.size() > 2 && reelIcons[2]->data.code == code) reelIcons[2]->DoFade(0.5f, false);
  for (ReelIconData& e : reelSetupIcons) {
    if (e.code == code) e.fadeIcon = 1;
  }
}

}  // namespace Game::SlotEngine
