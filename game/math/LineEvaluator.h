#pragma once
#include <array>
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

// What the candidate filter needs of one reel's visible cells: the codes of its non-wild cells
// as a mask, the rows holding wilds, and each row's code. Up to 3 rows.
struct WindowSummary {
  uint64_t codes = 0;
  uint8_t wildRows = 0;
  bool unmasked = false;  // a code the mask cannot hold: no line is filtered out
  std::array<int8_t, 3> code{-1, -1, -1};  // -1 beyond the rows given
  uint8_t scatters = 0;  // cells showing the scatter code Summarize was given (not filtered on)
};

// Turns a stopped grid into line wins (left to right, wilds substitute, at least 3 cells) and
// anywhere wins. Holds references only; evaluation writes into caller storage and allocates
// nothing.
class LineEvaluator {
 public:
  // `lines` and `symbols` must outlive the evaluator; at most kMaxLines lines
  // (std::invalid_argument otherwise).
  LineEvaluator(const PaylineSet& lines, const SymbolTable& symbols);

  const PaylineSet& Lines() const { return *lines_; }
  const SymbolTable& Symbols() const { return *symbols_; }

  // Matched run of payline `line` from the leftmost reel, written to run[0..n); returns n >= 1.
  int FindMaxMatchingSymbols(const Grid& grid, int line, std::span<Cell, kMaxReels> run) const;

  // Line wins of `grid` in payline order, each later result equal to an earlier one dropped.
  // Runs whose symbol is in `ignoreSymbols` keep only their leading wilds, as a wild line.
  // `out` needs room for one result per payline (std::length_error otherwise); returns the count.
  int GetPayLine(const Grid& grid, CodeSet ignoreSymbols, std::span<LineResult> out) const {
    return GetPayLine(grid, ignoreSymbols, CandidateLines(grid), out);
  }

  // The same for the paylines in `candidates` only (bit l = payline l). Lines outside it must be
  // unable to win; CandidateLines gives the smallest such set.
  int GetPayLine(const Grid& grid, CodeSet ignoreSymbols, uint64_t candidates,
                 std::span<LineResult> out) const;

  // Paylines of 3 or more reels whose first three cells could form a run: for some symbol, each
  // of the three is that symbol or a wild. Every line that can win is among them, and most
  // grids leave none, so evaluation skips the walk for all other lines.
  uint64_t CandidateLines(const Grid& grid) const;

  // The same from the first three reels' summaries, for callers that keep them per strip
  // position. Only for lines over at most 3 rows (UsesSummaries()).
  uint64_t CandidateLines(const WindowSummary& reel0, const WindowSummary& reel1,
                          const WindowSummary& reel2) const;
  bool UsesSummaries() const { return !byRowSets_.empty(); }
  // The cheap first test of CandidateLines over summaries: false when no line can start a run
  // (most grids), so the full test is skipped.
  static bool MayStartRun(const WindowSummary& a, const WindowSummary& b, const WindowSummary& c) {
    constexpr uint64_t kAll = ~uint64_t{0};
    const uint64_t symbols = (a.wildRows ? kAll : a.codes) & (b.wildRows ? kAll : b.codes) &
                             (c.wildRows ? kAll : c.codes) & (a.codes | b.codes | c.codes);
    return symbols != 0 || (a.wildRows && b.wildRows && c.wildRows) ||
           (a.unmasked | b.unmasked | c.unmasked) || (b.wildRows && SameCodeJoin(b, c));
  }
  // A wild on the second reel and a plain cell of the same code on the third: by the run rule
  // the plain cell joins whatever the run's symbol, so no symbol mask can rule such lines out.
  static bool SameCodeJoin(const WindowSummary& b, const WindowSummary& c) {
    for (int row = 0; row < 3; ++row) {
      if (((b.wildRows >> row) & 1) && b.code[row] >= 0 && ((c.codes >> b.code[row]) & 1)) {
        return true;
      }
    }
    return false;
  }
  // Summary of `rows` (at most 3) cells of one reel, top down `stride` cells apart, counting
  // `scatterCode`.
  static WindowSummary Summarize(const Cell* topDown, int rows, int32_t scatterCode = -1,
                                 int stride = 1);

  // Match mask of a cell: every bit for a wild, the code's bit otherwise (every bit for codes the
  // mask cannot hold, so such cells are never filtered out).
  static uint64_t MatchMask(const Cell& c) {
    // Branch-free: this runs for nine cells of every evaluated grid.
    const bool all = c.IsWild() | (static_cast<uint32_t>(c.code) > uint32_t{kMaxSymbolCode});
    return (uint64_t{1} << (c.code & kMaxSymbolCode)) | (uint64_t{0} - uint64_t{all});
  }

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
  uint64_t CandidateLinesByHeads(const Grid& grid) const;
  uint64_t AllHeads() const;

  // Lines of 3 or more reels: their index and the flat grid indexes of their first three cells.
  struct Head {
    uint8_t line;
    std::array<uint8_t, 3> cell;
  };
  std::array<Head, kMaxLines> heads_{};
  int headCount_ = 0;
  // For grids of up to 3 rows: the lines whose rows on the first three reels lie in given row
  // sets, indexed by set0 | set1 << 3 | set2 << 6. Empty for taller grids.
  std::vector<uint64_t> byRowSets_;
};

// Inline and branch-free: wildness and codes are unpredictable, and the summary is built in
// registers and stored once (byte stores read back as one word stall the caller).
inline WindowSummary LineEvaluator::Summarize(const Cell* topDown, int rows, int32_t scatterCode,
                                              int stride) {
  uint64_t codes = 0;
  uint32_t wildRows = 0, scatters = 0, packed = 0xffffffu;
  bool unmasked = false;
  for (int row = 0; row < rows && row < 3; ++row) {
    const Cell& c = topDown[row * stride];
    const bool far = static_cast<uint32_t>(c.code) > uint32_t{kMaxSymbolCode};
    const bool wild = c.IsWild() && !far;
    scatters += c.code == scatterCode;
    unmasked |= far;
    const uint32_t byte = far ? 0xffu : static_cast<uint32_t>(c.code);
    packed = (packed & ~(0xffu << (8 * row))) | byte << (8 * row);
    wildRows |= static_cast<uint32_t>(wild) << row;
    codes |= (uint64_t{1} << (c.code & kMaxSymbolCode)) & (uint64_t{0} - uint64_t{!wild && !far});
  }
  WindowSummary w;
  w.codes = codes;
  w.wildRows = static_cast<uint8_t>(wildRows);
  w.unmasked = unmasked;
  w.code = {static_cast<int8_t>(packed & 0xff), static_cast<int8_t>((packed >> 8) & 0xff),
            static_cast<int8_t>((packed >> 16) & 0xff)};
  w.scatters = static_cast<uint8_t>(scatters);
  return w;
}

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
