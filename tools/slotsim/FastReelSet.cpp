/*
 * Precomputes table entries for the windows of each reel, so that a spin is mostly index lookups.
 * The constructor reads the strips of every outcome and builds the map from outcome and stop to
 * entry. IndexHeads, called afterwards, judges the combinations of the first three stops into a
 * packed table that DrawHeads reads for base spins. SpinWithWilds draws from the same entries but
 * applies the wild values of the moment, trying summaries first and filling the grid only when
 * they cannot settle the spin.
 */
#include "tools/slotsim/FastReelSet.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Slotsim {

using Game::Math::Cell;
using Window = std::array<Cell, 3>;

// `outcomes` must not be empty, because its first element is read in the initializer list before
// any check. The pointers are needed only during construction, since the windows are copied.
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
    // Appends one entry to all the parallel vectors together, so one index finds the summary,
    // cells, specials and flags of the same window. Replaceable positions are read from the first
    // outcome's strip even for another outcome's window, so the outcomes must agree on them.
    auto add = [&](const Window& cells, int offset) {
      summaries_[r].push_back(
          Game::Math::LineEvaluator::Summarize(cells.data(), rows, scatterCode));
      cells_[r].push_back(cells);
      std::array<uint8_t, 3> counted{};
      uint8_t replaced = 0;
      const int top = strip.TopPosition(offset, rows);
      for (int row = 0; row < rows; ++row) {
        for (int k = 0; k < 3; ++k) counted[k] += cells[row].code == specials[k];
        // The window may run past the strip's end: with length 40 and top 39, row 1 is position 0.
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
      // Added even when the outcomes differ here, so that entry number equals offset for the first
      // `length` entries.
      add(first, offset);
      if (!shared) changed.push_back(offset);
    }
    // A second pass, because appending variants during the first would break that numbering. With
    // length 40 and 3 outcomes, the first changed offset gets entries 40 to 42 and the next 43 to
    // 45, so outcome 2 at the first one resolves to 40 + 2.
    for (int offset : changed) {
      variant_[r][static_cast<size_t>(offset)] = static_cast<int32_t>(summaries_[r].size());
      for (const auto* o : outcomes) add(windowOf(o->Reel(r), offset), offset);
    }
    for (int o = 0; o < outcomes_; ++o) {
      for (int offset = 0; offset < length; ++offset) {
        const int32_t v = variant_[r][static_cast<size_t>(offset)];
        entries_[r].push_back(static_cast<uint32_t>(v < 0 ? offset : v + o));
      }
    }
    for (uint8_t h : handled_[r]) allHandled_ &= h != 0;
    for (const Window& w : cells_[r]) {
      for (int row = 0; row < rows; ++row) {
        // The unsigned cast turns a negative code into a huge one, so it fails the test too and
        // never becomes a shift count.
        const bool fits =
            static_cast<uint32_t>(w[row].code) <= uint32_t{Game::Math::kMaxSymbolCode};
        masked_ &= fits;
        if (fits) shownMask_ |= uint64_t{1} << w[row].code;
      }
    }
    // Summing each late reel's maximum gives an upper bound, which lets a spin be ruled out before
    // those reels are drawn.
    int most = 0;
    for (const auto& s : summaries_[r]) most = std::max(most, int{s.scatters});
    if (r >= 3) maxLateScatters_ += most;
  }
}

void FastReelSet::IndexHeads(const FastLineWins& wins) {
  // Cleared first, so that each early return leaves the set unindexed and DrawHeads falls back to
  // judging.
  headKinds_.clear();
  if (countSpecials_ || reels_count_ < 3) return;
  const size_t count = static_cast<size_t>(outcomes_) * lengths_[0] * lengths_[1] * lengths_[2];
  if (count > kMaxIndexedHeads) return;
  std::vector<uint64_t> kinds((count + 31) / 32, 0);
  for (int o = 0; o < outcomes_; ++o) {
    for (uint32_t s0 = 0; s0 < lengths_[0]; ++s0) {
      for (uint32_t s1 = 0; s1 < lengths_[1]; ++s1) {
        for (uint32_t s2 = 0; s2 < lengths_[2]; ++s2) {
          Head h{};
          h.stops = {s0, s1, s2};
          h.outcome = o;
          // Judged as a base spin, which is why free spins must not read this table.
          const bool goesOn = Judge(wins, false, h);
          // Candidate lines take precedence over scatters. Without them, going on can only mean
          // scatters, as sets that count specials returned above.
          const uint64_t kind = h.candidates != 0 ? kLines : goesOn ? kScattersOnly : kQuiet;
          const size_t index = HeadIndex(o, s0, s1, s2);
          // Each word holds 32 kinds of two bits: index 37 goes to word 1, shifted by 10. OR is
          // enough because the words start at zero and each index is visited once.
          kinds[index >> 5] |= kind << ((index & 31) * 2);
        }
      }
    }
  }
  headKinds_ = std::move(kinds);
}

SpinWin FastReelSet::SpinWithWilds(const FastLineWins& wins, int32_t bet,
                                   const Game::Math::WeightTable& outcomes,
                                   const Game::Math::WildValueTable& wilds, int32_t fresh,
                                   Game::Math::Rng& rng, Game::Math::Grid& grid,
                                   Game::Math::SpinEvaluator::Results out, Stops* drawn,
                                   int* drawnOutcome) const {
  const Game::Math::SpinEvaluator& eval = wins.Evaluator();
  const Game::Math::LineEvaluator& lines = eval.Lines();
  const uint64_t first = rng.Next();
  const uint64_t second = rng.Next();
  // The two values supply four 32-bit parts: the low half of the second picks the outcome, the
  // other three the stops. Bounded may take more values from `rng`, so reordering these calls can
  // change a seeded sequence.
  const int outcome = outcomes.Pick(Bounded(static_cast<uint32_t>(second), outcomes.Total(), rng));
  std::array<uint32_t, Game::Math::kMaxReels> stop;
  stop[0] = Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng);
  stop[1] = Bounded(static_cast<uint32_t>(first), lengths_[1], rng);
  stop[2] = Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng);
  if (drawn) {
    drawn->fill(-1);
    for (int r = 0; r < 3 && r < reels_count_; ++r) (*drawn)[r] = static_cast<int>(stop[r]);
  }
  if (drawnOutcome) *drawnOutcome = outcome;
  std::array<size_t, Game::Math::kMaxReels> at;
  for (int r = 0; r < 3 && r < reels_count_; ++r) at[r] = Entry(r, stop[r], outcome);
  uint64_t candidates = 0;
  const bool summarized = masked_ && lines.UsesSummaries() && reels_count_ >= 3;
  // The codes that are wild on fixed positions now; a replaced position is wild only when it
  // shows the fresh ingredient. Summaries of the windows so converted are what CandidateLines
  // would make of the filled grid, and what the masks pay.
  uint64_t wildCodes = 0;
  std::array<Game::Math::WindowSummary, 5> converted;
  std::array<std::array<int32_t, 3>, 5> values{};
  const int rows = rows_;
  // Reads `at[r]` and `wildCodes` by reference, so both must be set before the call. If code 5 is
  // wild and 7 is fresh, a fixed 5 becomes wild, while a 5 on a replaced position stays ordinary.
  auto convert = [&](int r) {
    const Game::Math::WindowSummary& base = summaries_[r][at[r]];
    const uint32_t replaced = replacedRows_[r][at[r]];
    uint32_t wildRows = 0;
    uint64_t codes = 0;
    // Without branches: which cells are wild is unpredictable.
    for (int row = 0; row < rows; ++row) {
      const int32_t code = base.code[row];  // 0..63: the set is masked
      const uint32_t fixed = ((replaced >> row) & 1) ^ 1;
      const uint32_t wild =
          static_cast<uint32_t>((wildCodes >> code) & 1) & (fixed | uint32_t{code == fresh});
      wildRows |= wild << row;
      // `wild - 1` is all ones for an ordinary cell and zero for a wild one, so wild cells leave
      // no bit in `codes`. The negation below works the other way round and keeps the value only
      // for wild cells.
      codes |= (uint64_t{1} << code) & (uint64_t{wild} - 1);
      values[r][row] = wilds.Of(code) & -static_cast<int32_t>(wild);
    }
    Game::Math::WindowSummary& w = converted[r];
    w.code = base.code;
    w.codes = codes;
    w.wildRows = static_cast<uint8_t>(wildRows);
  };
  if (summarized) {
    wildCodes = wilds.WildCodes() & shownMask_;
    for (int r = 0; r < 3; ++r) convert(r);
    candidates = lines.CandidateLines(converted[0], converted[1], converted[2]);
    if (candidates == 0) return {};  // no scatter result in these free spins
  }
  // Applies the same rule as `convert` to real cells, overwriting the wild value stored with the
  // window.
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
  if (!summarized) {
    for (int r = 0; r < 3 && r < reels_count_; ++r) place(r);
    candidates = lines.CandidateLines(grid);
    if (candidates == 0) return {};
  }
  // One random value serves two reels: with five reels, 3 and 4 share it. An odd last reel uses
  // just the high half.
  for (int r = 3; r < reels_count_; r += 2) {
    const uint64_t bits = rng.Next();
    stop[r] = Bounded(static_cast<uint32_t>(bits >> 32), lengths_[r], rng);
    if (r + 1 < reels_count_)
      stop[r + 1] = Bounded(static_cast<uint32_t>(bits), lengths_[r + 1], rng);
  }
  for (int r = 3; r < reels_count_; ++r) {
    if (drawn) (*drawn)[r] = static_cast<int>(stop[r]);
    at[r] = Entry(r, stop[r], outcome);
  }
  if (summarized && reels_count_ == 5 && rows_ == 3) {
    convert(3);
    convert(4);
    SpinWin win;
    // When this returns false the spin is not lost: it goes on to the grid evaluation below.
    if (wins.EvaluateWithValues(converted, values, bet, win)) return win;
  }
  // The summarized path has not filled any reel yet, while the other one placed the first three
  // before filtering.
  for (int r = summarized ? 0 : 3; r < reels_count_; ++r) place(r);
  const int n = eval.CalCulateBaseSpinResult(grid, true, candidates, 0, out);
  return FastLineWins::Pay(eval, std::span(out.data(), static_cast<size_t>(n)), bet);
}

}  // namespace Game::Slotsim
