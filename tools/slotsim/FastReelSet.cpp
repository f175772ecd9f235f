#include "tools/slotsim/FastReelSet.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Slotsim {

using Game::Math::Cell;
using Window = std::array<Cell, 3>;

FastReelSet::FastReelSet(const std::vector<const Game::Math::ReelSet*>& outcomes, int rows,
                         const FastLineWins& wins, Specials specials)
    : rows_(rows),
      reels_count_(outcomes.front()->Reels()),
      outcomes_(static_cast<int>(outcomes.size())) {
  if (rows > 3 || reels_count_ > Game::Math::kMaxReels) {
    throw std::invalid_argument("the fast reels hold at most 3 rows");
  }
  const int32_t scatterCode = wins.Evaluator().Rules().scatterCode;
  countSpecials_ = specials[0] >= 0 || specials[1] >= 0 || specials[2] >= 0;
  auto windowOf = [&](const Game::Math::ReelStrip& strip, int offset) {
    Window cells{};
    Cell window[Game::Math::kMaxRows];
    strip.ReadWindow(offset, rows, window);
    for (int row = 0; row < rows; ++row) cells[row] = window[row];
    return cells;
  };
  auto same = [&](const Window& a, const Window& b) {
    for (int row = 0; row < rows; ++row) {
      if (a[row].code != b[row].code || a[row].isWild != b[row].isWild) return false;
    }
    return true;
  };
  for (int r = 0; r < reels_count_; ++r) {
    const Game::Math::ReelStrip& strip = outcomes.front()->Reel(r);
    const int length = strip.Length();
    lengths_[r] = static_cast<uint32_t>(length);
    auto add = [&](const Window& cells, int offset) {
      summaries_[r].push_back(
          Game::Math::LineEvaluator::Summarize(cells.data(), rows, scatterCode));
      cells_[r].push_back(cells);
      std::array<uint8_t, 3> counted{};
      uint8_t replaced = 0;
      const int top = strip.TopPosition(offset, rows);
      for (int row = 0; row < rows; ++row) {
        for (int k = 0; k < 3; ++k) counted[k] += cells[row].code == specials[k];
        const int p = (top + row) % length;
        if (strip.IsReplacable(p)) replaced = static_cast<uint8_t>(replaced | 1u << row);
      }
      specials_[r].push_back(counted);
      replacedRows_[r].push_back(replaced);
      handled_[r].push_back(wins.Handles(cells.data(), rows) ? 1 : 0);
    };
    variant_[r].assign(static_cast<size_t>(length), -1);
    std::vector<int> changed;
    for (int offset = 0; offset < length; ++offset) {
      const Window first = windowOf(strip, offset);
      bool shared = true;
      for (const auto* o : outcomes) {
        if (o->Reel(r).Length() != length) {
          throw std::invalid_argument("replacement outcomes of different strip lengths");
        }
        shared &= same(first, windowOf(o->Reel(r), offset));
      }
      add(first, offset);
      if (!shared) changed.push_back(offset);
    }
    for (int offset : changed) {
      variant_[r][static_cast<size_t>(offset)] = static_cast<int32_t>(summaries_[r].size());
      for (const auto* o : outcomes) add(windowOf(o->Reel(r), offset), offset);
    }
    for (uint8_t h : handled_[r]) allHandled_ &= h != 0;
    int most = 0;
    for (const auto& s : summaries_[r]) most = std::max(most, int{s.scatters});
    if (r >= 3) maxLateScatters_ += most;
  }
}

SpinWin FastReelSet::Spin(const FastLineWins& wins, bool freeSpins, int32_t bet,
                          Game::Math::Rng& rng, Game::Math::Grid& grid,
                          Game::Math::SpinEvaluator::Results out, Counts& counts, int outcome,
                          Stops* drawn) const {
  std::array<size_t, Game::Math::kMaxReels> at;
  const uint64_t first = rng.Next();
  const uint32_t s0 = Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng);
  const uint32_t s1 = Bounded(static_cast<uint32_t>(first), lengths_[1], rng);
  const uint64_t second = rng.Next();
  const uint32_t s2 = Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng);
  at[0] = Entry(0, s0, outcome);
  at[1] = Entry(1, s1, outcome);
  at[2] = Entry(2, s2, outcome);
  if (drawn)
    *drawn = {static_cast<int>(s0), static_cast<int>(s1), static_cast<int>(s2), -1, -1, -1};
  return Finish(wins, freeSpins, bet, rng, grid, out, counts, outcome, at, second << 32, drawn);
}

SpinWin FastReelSet::SpinDrawingOutcome(const FastLineWins& wins, bool freeSpins, int32_t bet,
                                        const Game::Math::WeightTable& outcomes,
                                        Game::Math::Rng& rng, Game::Math::Grid& grid,
                                        Game::Math::SpinEvaluator::Results out, Counts& counts,
                                        Stops* drawn, int* drawnOutcome) const {
  std::array<size_t, Game::Math::kMaxReels> at;
  const uint64_t first = rng.Next();
  const uint64_t second = rng.Next();
  const int outcome = outcomes.Pick(Bounded(static_cast<uint32_t>(second), outcomes.Total(), rng));
  const uint32_t s0 = Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng);
  const uint32_t s1 = Bounded(static_cast<uint32_t>(first), lengths_[1], rng);
  const uint32_t s2 = Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng);
  at[0] = Entry(0, s0, outcome);
  at[1] = Entry(1, s1, outcome);
  at[2] = Entry(2, s2, outcome);
  if (drawn)
    *drawn = {static_cast<int>(s0), static_cast<int>(s1), static_cast<int>(s2), -1, -1, -1};
  if (drawnOutcome) *drawnOutcome = outcome;
  return Finish(wins, freeSpins, bet, rng, grid, out, counts, outcome, at, 0, drawn);
}

SpinWin FastReelSet::Finish(const FastLineWins& wins, bool freeSpins, int32_t bet,
                            Game::Math::Rng& rng, Game::Math::Grid& grid,
                            Game::Math::SpinEvaluator::Results out, Counts& counts, int outcome,
                            std::array<size_t, Game::Math::kMaxReels>& at, uint64_t spare,
                            Stops* drawn) const {
  constexpr int kUnlock = Game::Math::SlotRules::kScattersToUnlock;
  const Game::Math::SpinEvaluator& eval = wins.Evaluator();
  const Game::Math::LineEvaluator& lines = eval.Lines();
  const Game::Math::WindowSummary& w0 = summaries_[0][at[0]];
  const Game::Math::WindowSummary& w1 = summaries_[1][at[1]];
  const Game::Math::WindowSummary& w2 = summaries_[2][at[2]];
  int scat = w0.scatters + w1.scatters + w2.scatters;
  const bool filtered = lines.UsesSummaries();
  uint64_t candidates = ~uint64_t{0};
  // Real strips hold no window the masks refuse: then no flag needs reading.
  const bool handledHead =
      wins.Enabled(freeSpins) &&
      (allHandled_ || (handled_[0][at[0]] & handled_[1][at[1]] & handled_[2][at[2]]) != 0);
  if (handledHead) {
    candidates = wins.HeadLines(w0, w1, w2);
  } else if (filtered) {
    candidates =
        Game::Math::LineEvaluator::MayStartRun(w0, w1, w2) ? lines.CandidateLines(w0, w1, w2) : 0;
  }
  if (filtered) {
    if (candidates == 0 && scat + maxLateScatters_ < kUnlock && !countSpecials_) {
      // Nothing the last reels show can make a win: they need not be drawn.
      counts.scatters = scat;
      return {};
    }
  }
  uint64_t bits = spare;
  bool haveBits = spare != 0;
  for (int r = 3; r < reels_count_; ++r) {
    if (!haveBits) bits = rng.Next();
    const uint32_t stop = Bounded(static_cast<uint32_t>(bits >> 32), lengths_[r], rng);
    if (drawn) (*drawn)[r] = static_cast<int>(stop);
    at[r] = Entry(r, stop, outcome);
    bits <<= 32;
    haveBits = !haveBits;
    scat += summaries_[r][at[r]].scatters;
  }
  counts.scatters = scat;
  if (countSpecials_) {
    std::array<int, 3> sp{};
    for (int r = 0; r < reels_count_; ++r) {
      for (int k = 0; k < 3; ++k) sp[k] += specials_[r][at[r]][k];
    }
    counts.specials = sp;
  }
  if (filtered && candidates == 0 && scat < kUnlock) return {};
  if (handledHead && reels_count_ == 5) {
    SpinWin win;
    if (allHandled_ || (handled_[3][at[3]] & handled_[4][at[4]]) != 0) {
      const std::array<const Game::Math::WindowSummary*, 5> summaries{
          &w0, &w1, &w2, &summaries_[3][at[3]], &summaries_[4][at[4]]};
      if (wins.Evaluate(summaries, scat, freeSpins, bet, win)) return win;
    }
  }
  for (int r = 0; r < reels_count_; ++r) {
    const Window& window = cells_[r][at[r]];
    for (int row = 0; row < rows_; ++row) grid.At(row, r) = window[row];
  }
  if (!filtered) candidates = lines.CandidateLines(grid);
  const int n = eval.CalCulateBaseSpinResult(grid, freeSpins, candidates, scat, out);
  return FastLineWins::Pay(eval, std::span(out.data(), static_cast<size_t>(n)), bet);
}

SpinWin FastReelSet::SpinWithWilds(const FastLineWins& wins, int32_t bet,
                                   const Game::Math::WeightTable& outcomes,
                                   const Game::Math::WildValueTable& wilds, int32_t fresh,
                                   Game::Math::Rng& rng, Game::Math::Grid& grid,
                                   Game::Math::SpinEvaluator::Results out) const {
  const Game::Math::SpinEvaluator& eval = wins.Evaluator();
  const uint64_t first = rng.Next();
  const uint64_t second = rng.Next();
  const int outcome = outcomes.Pick(Bounded(static_cast<uint32_t>(second), outcomes.Total(), rng));
  std::array<uint32_t, Game::Math::kMaxReels> stop;
  stop[0] = Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng);
  stop[1] = Bounded(static_cast<uint32_t>(first), lengths_[1], rng);
  stop[2] = Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng);
  auto place = [&](int r) {
    const size_t e = Entry(r, stop[r], outcome);
    const Window& window = cells_[r][e];
    const uint8_t replaced = replacedRows_[r][e];
    for (int row = 0; row < rows_; ++row) {
      Cell c = window[row];
      c.isWild = ((replaced >> row) & 1) && c.code != fresh ? 0 : wilds.Of(c.code);
      grid.At(row, r) = c;
    }
  };
  for (int r = 0; r < 3 && r < reels_count_; ++r) place(r);
  const Game::Math::LineEvaluator& lines = eval.Lines();
  const uint64_t candidates = lines.CandidateLines(grid);
  if (candidates == 0) return {};  // no scatter result in these free spins
  for (int r = 3; r < reels_count_; r += 2) {
    const uint64_t bits = rng.Next();
    stop[r] = Bounded(static_cast<uint32_t>(bits >> 32), lengths_[r], rng);
    if (r + 1 < reels_count_)
      stop[r + 1] = Bounded(static_cast<uint32_t>(bits), lengths_[r + 1], rng);
  }
  for (int r = 3; r < reels_count_; ++r) place(r);
  const int n = eval.CalCulateBaseSpinResult(grid, true, candidates, 0, out);
  return FastLineWins::Pay(eval, std::span(out.data(), static_cast<size_t>(n)), bet);
}

}  // namespace Game::Slotsim
