#pragma once
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/Cell.h"
#include "game/math/CodeSet.h"
#include "game/math/Grid.h"
#include "game/math/LineResult.h"
#include "game/math/PaylineSet.h"
#include "game/math/SymbolTable.h"

namespace Game::Math {

// Turns a stopped grid into line wins (left to right, wilds substitute, at least 3 cells) and
// anywhere wins. Holds references only; evaluation writes into caller storage and allocates
// nothing.
class LineEvaluator {
 public:
  // `lines` and `symbols` must outlive the evaluator.
  LineEvaluator(const PaylineSet& lines, const SymbolTable& symbols)
      : lines_(&lines), symbols_(&symbols) {}

  const PaylineSet& Lines() const { return *lines_; }
  const SymbolTable& Symbols() const { return *symbols_; }

  // Matched run of payline `line` from the leftmost reel, written to run[0..n); returns n >= 1.
  int FindMaxMatchingSymbols(const Grid& grid, int line, std::span<Cell, kMaxReels> run) const;

  // Line wins of `grid` in payline order, each later result equal to an earlier one dropped.
  // Runs whose symbol is in `ignoreSymbols` keep only their leading wilds, as a wild line.
  // `out` needs room for one result per payline (std::length_error otherwise); returns the count.
  int GetPayLine(const Grid& grid, CodeSet ignoreSymbols, std::span<LineResult> out) const;

  // Anywhere win of `code`: visits rows from the top, each from the leftmost reel, and records
  // each matching cell's reel. Fills `out` and returns true when at least minCount cells match.
  static bool GetSpecificSymbolWOPayline(const Grid& grid, int32_t code, int minCount,
                                         LineResult& out);

  // Rows of every payline whose leading cells carry one identical code for at least 3 reels
  // (no wild handling). `reels[row][reel]` is a code.
  std::vector<std::vector<int32_t>> CheckPaylines(
      const std::vector<std::vector<int32_t>>& reels) const;

  // True when list1 is shorter than list2 and equals its beginning.
  static bool IsSubset(std::span<const int32_t> list1, std::span<const int32_t> list2);

  // Removes every result whose payLine is the beginning of another's; returns the new count.
  static int RemoveSubsets(std::span<LineResult> results);

 private:
  const PaylineSet* lines_;
  const SymbolTable* symbols_;
};

// Inline: this is the inner loop of every evaluation.
inline int LineEvaluator::FindMaxMatchingSymbols(const Grid& grid, int line,
                                                 std::span<Cell, kMaxReels> run) const {
  const PaylineSet::Line& pl = lines_->At(line);
  run[0] = grid.AtIndex(pl.cell[0]);
  int n = 1;
  bool known = false;  // whether the run's symbol is known yet
  int32_t symbol = 0;
  for (int reel = 1; reel < pl.length; ++reel) {
    const Cell& p = run[n - 1];
    const Cell& next = grid.AtIndex(pl.cell[reel]);
    const bool pWild = p.IsWild();
    const bool nWild = next.IsWild();
    if (p.code == next.code) {
      if (!pWild) {
        symbol = next.code;
        known = true;
      }
    } else if (pWild && nWild) {
      // Wilds of different codes all substitute.
    } else if (pWild) {
      if (known && symbol != next.code) break;
      symbol = next.code;
      known = true;
    } else if (nWild) {
      if (known && symbol != p.code) break;
      symbol = p.code;
      known = true;
    } else {
      break;
    }
    run[n++] = next;
  }
  return n;
}

}  // namespace Game::Math
