#pragma once
#include <array>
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

  // The win of the grid whose five reels show windows of these summaries (all accepted by
  // Handles) with `scatters` scatters on the whole grid. False when the reference evaluation
  // must decide: a missing pay table entry, a line of a code the payout skips, or a theme
  // or mode these masks do not model.
  bool Evaluate(std::span<const Game::Math::WindowSummary* const, 5> reels, int scatters,
                bool freeSpins, int32_t bet, SpinWin& out) const;

  // The reference: pays evaluated results as the game classes do.
  static SpinWin Pay(const Game::Math::SpinEvaluator& eval,
                     std::span<Game::Math::LineResult> results, int32_t bet);

 private:
  struct Mode {
    bool enabled = false;
    uint64_t ignore = 0;
    bool scatterResult = false;
  };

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
  uint64_t all_ = 0;
};

}  // namespace Game::Slotsim
