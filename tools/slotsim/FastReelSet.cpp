#include "tools/slotsim/FastReelSet.h"

#include <stdexcept>

namespace Game::Slotsim {

FastReelSet::FastReelSet(const Game::Math::ReelSet& reels, int rows, int32_t scatterCode,
                         Specials specials)
    : reels_(&reels), rows_(rows) {
  if (rows > 3 || reels.Reels() > Game::Math::kMaxReels) {
    throw std::invalid_argument("the fast reels hold at most 3 rows");
  }
  for (int r = 0; r < reels.Reels(); ++r) {
    const Game::Math::ReelStrip& strip = reels.Reel(r);
    std::vector<Stop> stops(static_cast<size_t>(strip.Length()));
    for (int offset = 0; offset < strip.Length(); ++offset) {
      Game::Math::Cell window[Game::Math::kMaxRows];
      strip.ReadWindow(offset, rows, window);
      Stop& s = stops[static_cast<size_t>(offset)];
      s.summary = Game::Math::LineEvaluator::Summarize(window, rows);
      for (int row = 0; row < rows; ++row) {
        s.cells[row] = window[row];
        s.scatters = static_cast<uint8_t>(s.scatters + (window[row].code == scatterCode));
        for (int k = 0; k < 3; ++k) {
          s.specials[k] = static_cast<uint8_t>(s.specials[k] + (window[row].code == specials[k]));
        }
      }
    }
    stops_.push_back(std::move(stops));
    lengths_[r] = static_cast<uint32_t>(strip.Length());
  }
}

int FastReelSet::Spin(const Game::Math::SpinEvaluator& eval, bool freeSpins, Game::Math::Rng& rng,
                      Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out,
                      Counts& counts) const {
  const int reels = static_cast<int>(stops_.size());
  std::array<const Stop*, Game::Math::kMaxReels> at;
  int scat = 0;
  std::array<int, 3> specials{};
  // Two reels' stops from each 64-bit draw.
  uint64_t bits = 0;
  for (int r = 0; r < reels; ++r) {
    bits = (r & 1) ? bits << 32 : rng.Next();
    const uint32_t stop = Bounded(static_cast<uint32_t>(bits >> 32), lengths_[r], rng);
    at[r] = &stops_[static_cast<size_t>(r)][stop];
    scat += at[r]->scatters;
    for (int k = 0; k < 3; ++k) specials[k] += at[r]->specials[k];
  }
  counts.scatters = scat;
  counts.specials = specials;
  const Game::Math::LineEvaluator& lines = eval.Lines();
  const bool filtered = lines.UsesSummaries() && reels >= 3;
  uint64_t candidates = ~uint64_t{0};
  if (filtered) {
    const auto& w0 = at[0]->summary;
    const auto& w1 = at[1]->summary;
    const auto& w2 = at[2]->summary;
    candidates = Game::Math::LineEvaluator::MayStartRun(w0, w1, w2)
                     ? lines.CandidateLines(w0, w1, w2)
                     : 0;
    if (candidates == 0 && scat < Game::Math::SlotRules::kScattersToUnlock) return 0;
  }
  Fill(std::span(at.data(), static_cast<size_t>(reels)), grid);
  if (!filtered) candidates = lines.CandidateLines(grid);
  return eval.CalCulateBaseSpinResult(grid, freeSpins, candidates, scat, out);
}

}  // namespace Game::Slotsim
