#pragma once
#include <array>
#include <bit>
#include <cstdint>
#include <span>

#include "game/math/Cell.h"
#include "game/math/LineEvaluator.h"
#include "game/math/LineResult.h"
#include "game/math/SpinEvaluator.h"

namespace Game::Slotsim {

// What a spin paid, as the game classes read it off their results.
struct SpinWin {
  int32_t win = 0;             // Calculatepayout's totalWonCoin
  bool fiveOfKind = false;     // IsFiveOfKind after the payout
  bool scatterResult = false;  // a scatter result was built (3 or more scatters)

  bool operator==(const SpinWin&) const = default;
};

// A spin's win straight from the window summaries of its five reels, on 64-bit line masks:
// for each symbol, the lines whose cells show it or a wild reel by reel, the leading wilds of
// each line, the ignore lists' cut, the wild-line upgrade and the drop of equal results, all as
// SpinEvaluator's evaluation and payout give them. It covers the windows Handles() accepts (the
// wild code as the only wild, at wild value 1); Evaluate refuses anything else, and the caller
// then evaluates the grid with the SpinEvaluator.
class FastLineWins {
 public:
  // `eval` and `pays` (the table `eval` pays from) must outlive this object.
  FastLineWins(const Game::Math::SpinEvaluator& eval, const Game::Math::PayTable& pays);

  const Game::Math::SpinEvaluator& Evaluator() const { return *eval_; }

  // True when a window of `rows` cells (top down) is one Evaluate can take: every wild shows the
  // wild code at wild value 1, no plain cell shows the wild code or another named wild, and
  // every code fits the masks.
  bool Handles(const Game::Math::Cell* topDown, int rows) const;

  // True when Evaluate models the mode at all.
  bool Enabled(bool freeSpins) const { return modes_[freeSpins ? 1 : 0].enabled; }

  // The lines that may win given the first three reels' windows (all accepted by Handles): what
  // LineEvaluator::CandidateLines gives for them, inline.
  uint64_t HeadLines(const Game::Math::WindowSummary& w0, const Game::Math::WindowSummary& w1,
                     const Game::Math::WindowSummary& w2) const {
    constexpr uint64_t kAll = ~uint64_t{0};
    uint64_t symbols = (w0.wildRows ? kAll : w0.codes) & (w1.wildRows ? kAll : w1.codes) &
                       (w2.wildRows ? kAll : w2.codes) & (w0.codes | w1.codes | w2.codes);
    // Wilds on all three (no lines through a reel's empty row set).
    uint64_t lines = through_[0][w0.wildRows] & through_[1][w1.wildRows] & through_[2][w2.wildRows];
    for (; symbols != 0; symbols &= symbols - 1) {
      const int32_t s = std::countr_zero(symbols);
      lines |= through_[0][RowsOf(w0, s)] & through_[1][RowsOf(w1, s)] & through_[2][RowsOf(w2, s)];
    }
    return lines;
  }

  // Rows of a window showing `s` as a plain cell, or a wild.
  static uint32_t RowsOf(const Game::Math::WindowSummary& w, int32_t s) {
    return uint32_t{w.wildRows} | static_cast<uint32_t>(w.code[0] == s) |
           static_cast<uint32_t>(w.code[1] == s) << 1 | static_cast<uint32_t>(w.code[2] == s) << 2;
  }

  // The win of the grid whose five reels show windows of these summaries (all accepted by
  // Handles) with `scatters` scatters on the whole grid. False when the reference evaluation
  // must decide: a missing pay table entry, a line of a code the payout skips, or a theme
  // or mode these masks do not model.
  bool Evaluate(std::span<const Game::Math::WindowSummary* const, 5> reels, int scatters,
                bool freeSpins, int32_t bet, SpinWin& out) const;

  // A free-spin grid whose wilds carry values: per reel its window summary with wildRows the
  // wild cells and codes the plain ones only, and each cell's wild value (0 when plain). Pays
  // as the free-spin evaluation and payout would, each line times the highest wild value on
  // its run, with no scatter result. False when the reference evaluation must decide: 3 or
  // more leading wilds (wild lines, cuts, upgrades), a plain cell showing a named wild, a wild
  // of code X beside a plain X on a line (the run rule then continues the run whatever its
  // symbol), a missing pay table entry, or a mode these masks do not model.
  bool EvaluateWithValues(std::span<const Game::Math::WindowSummary, 5> reels,
                          std::span<const std::array<int32_t, 3>, 5> values, int32_t bet,
                          SpinWin& out) const;

  // The reference: pays evaluated results as the game classes do.
  static SpinWin Pay(const Game::Math::SpinEvaluator& eval,
                     std::span<Game::Math::LineResult> results, int32_t bet);

 private:
  struct Mode {
    bool enabled = false;
    uint64_t ignore = 0;
    bool scatterResult = false;
  };

  // Every line with its own leading wilds, cuts, upgrades and equal results dropped.
  bool EvaluateAll(std::span<const Game::Math::WindowSummary* const, 5> reels, int scatters,
                   const Mode& mode, int32_t bet, SpinWin& out) const;
  // Adds the scatter result to a line win.
  bool Finish(uint32_t win, bool five, int scatters, const Mode& mode, int32_t stake,
              SpinWin& out) const;

  const Game::Math::SpinEvaluator* eval_;
  const Game::Math::PayTable* pays_;
  int32_t wild_;
  int32_t scatter_;
  int32_t skip_;  // a code whose results the payout skips, -1 for none
  int32_t lines_;
  std::array<Mode, 2> modes_{};  // base, free spins
  // Lines crossing reel r at a row of the 3-bit row set m.
  std::array<std::array<uint64_t, 8>, 5> through_{};
  // For each count 3..5 and line: earlier lines crossing the same rows on the first count reels,
  // and the lines that have any.
  std::array<std::array<uint64_t, Game::Math::kMaxLines>, 6> samePrefix_{};
  std::array<uint64_t, 6> hasSamePrefix_{};
  // Multipliers by code and count, and per count the codes that have one.
  std::array<std::array<int32_t, Game::Math::PayTable::kMaxCount + 1>,
             Game::Math::kMaxSymbolCode + 1>
      pay_{};
  std::array<uint64_t, Game::Math::PayTable::kMaxCount + 1> hasPay_{};
  // By code: bit c for each count c of 3 to 5 without a multiplier.
  std::array<uint32_t, Game::Math::kMaxSymbolCode + 1> unpaid_{};
  uint64_t all_ = 0;
  uint64_t named_ = 0;  // named wild codes
};

}  // namespace Game::Slotsim
