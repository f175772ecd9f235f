// The candidate filter and the payline evaluation built on it, against a literal reference of
// the run and line rules on random grids. Cells of one code differ in wildness on purpose: a
// wild followed by a plain cell of its own code joins a run whatever its symbol.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/math/LineEvaluator.h"
#include "game/math/PaylineText.h"
#include "game/math/Rng.h"

namespace Game::Math {
namespace {

enum Code : int32_t { WILD = 1, A = 2, B = 3, C = 4, S = 5, D = 6, FAR = 70 };

// The documented run rule, step by step, on a payline's cells.
int ReferenceRun(const std::vector<Cell>& cells) {
  int n = 1;
  bool known = false;
  int32_t symbol = 0;
  for (size_t i = 1; i < cells.size(); ++i) {
    const Cell& p = cells[i - 1];
    const Cell& q = cells[i];
    if (p.code == q.code) {
      if (!p.IsWild()) {
        symbol = q.code;
        known = true;
      }
    } else if (p.IsWild() && q.IsWild()) {
    } else if (p.IsWild()) {
      if (known && symbol != q.code) break;
      symbol = q.code;
      known = true;
    } else if (q.IsWild()) {
      if (known && symbol != p.code) break;
      symbol = p.code;
      known = true;
    } else {
      break;
    }
    ++n;
  }
  return n;
}

// The documented line wins, step by step: runs of 3 or more, their result fields, the ignore list's
// cut to leading wilds, and later equal results dropped.
std::vector<LineResult> ReferencePayLine(const Grid& grid, const PaylineSet& lines,
                                         const SymbolTable& symbols, CodeSet ignore) {
  std::vector<LineResult> kept;
  for (int line = 0; line < lines.Count(); ++line) {
    const PaylineSet::Line& pl = lines.At(line);
    std::vector<Cell> cells;
    for (int reel = 0; reel < pl.length; ++reel) cells.push_back(grid.AtIndex(pl.cell[reel]));
    const int n = ReferenceRun(cells);
    if (n < 3) continue;
    LineResult r;
    r.line = line;
    r.symbolCode = cells[0].code;
    r.startsWithWild = symbols.IsNamedWild(cells[0].code) ? 1 : 0;
    bool allWild = true;
    for (int i = 0; i < n; ++i) {
      r.payLine[i] = pl.row[i];
      if (!cells[i].IsWild()) {
        r.symbolCode = cells[i].code;
        allWild = false;
        if (r.startsWithWild == 1 && r.noOfWilds <= 2) r.startsWithWild = 0;
      } else if (r.startsWithWild == 1 && symbols.IsNamedWild(r.symbolCode)) {
        ++r.noOfWilds;
      }
      r.wildX = std::max(r.wildX, cells[i].isWild);
      r.paylineSymbols[i] = cells[i].code;
    }
    r.count = n;
    if (allWild) r.symbolCode = symbols.WildCode();
    if (!ignore.Empty() && ignore.Contains(r.symbolCode)) {
      int k = 0;
      while (k < n && !ignore.Contains(r.paylineSymbols[k])) ++k;
      r.count = k;
      r.symbolCode = symbols.WildCode();
    }
    if (r.count <= 2) continue;
    bool equal = false;
    for (const LineResult& earlier : kept) equal = equal || earlier.Equals(r);
    if (!equal) kept.push_back(r);
  }
  return kept;
}

class CandidateLinesTest : public testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    const SymbolTable::Member members[] = {{WILD, "WILD"}, {A, "A"}, {B, "B"}, {C, "C"},
                                           {S, "S"},       {D, "D"}};
    symbols_ = SymbolTable::FromMembers(members);
    // 30 lines over 3 rows, duplicates of the first three rows included.
    lines_ = PaylineSet::Build(
        ParsePaylines("{1,1,1,1,1},{0,0,0,0,0},{2,2,2,2,2},{0,1,2,1,0},{2,1,0,1,2},{0,0,1,2,2},"
                      "{2,2,1,0,0},{1,0,0,0,1},{1,2,2,2,1},{1,0,1,2,1},{1,2,1,0,1},{0,1,1,1,0},"
                      "{2,1,1,1,2},{0,1,0,1,0},{2,1,2,1,2},{1,1,0,1,1},{1,1,2,1,1},{0,0,2,0,0},"
                      "{2,2,0,2,2},{0,2,2,2,0},{2,0,0,0,2},{1,0,2,0,1},{1,2,0,2,1},{0,2,0,2,0},"
                      "{2,0,2,0,2},{0,0,1,0,0},{2,2,1,2,2},{0,1,1,1,2},{2,1,1,1,0},{1,1,1,0,0}"),
        3, 5);
  }

  // Cells drawn from a few codes, some of them wild with values 1 or 2, seldom a code the masks
  // cannot hold.
  Grid RandomGrid(Rng& rng) const {
    static constexpr int32_t kCodes[] = {A, A, B, B, C, S, D, WILD, FAR};
    Grid g(3, 5);
    for (int row = 0; row < 3; ++row) {
      for (int reel = 0; reel < 5; ++reel) {
        const int32_t code = kCodes[rng.UniformIndex(GetParam() == 0 ? 8 : 9)];
        const uint32_t w = rng.UniformIndex(10);
        const int32_t wild = code == WILD ? (w < 8 ? 1 : 0) : (w == 0 ? 1 : w == 1 ? 2 : 0);
        g.At(row, reel) = {code, wild};
      }
    }
    return g;
  }

  SymbolTable symbols_;
  PaylineSet lines_;
};

TEST_P(CandidateLinesTest, EveryLineThatRunsThreeReelsIsACandidate) {
  const LineEvaluator evaluator(lines_, symbols_);
  Rng rng(11 + GetParam());
  for (int i = 0; i < 100000; ++i) {
    const Grid grid = RandomGrid(rng);
    const uint64_t fromGrid = evaluator.CandidateLines(grid);
    std::array<WindowSummary, 3> w;
    for (int reel = 0; reel < 3; ++reel) {
      const Cell cells[3] = {grid.At(0, reel), grid.At(1, reel), grid.At(2, reel)};
      w[reel] = LineEvaluator::Summarize(cells, 3);
    }
    const uint64_t fromSummaries = LineEvaluator::MayStartRun(w[0], w[1], w[2])
                                       ? evaluator.CandidateLines(w[0], w[1], w[2])
                                       : 0;
    for (int line = 0; line < lines_.Count(); ++line) {
      std::vector<Cell> cells;
      for (int reel = 0; reel < 5; ++reel) cells.push_back(grid.AtIndex(lines_.At(line).cell[reel]));
      if (ReferenceRun(cells) < 3) continue;
      ASSERT_TRUE((fromGrid >> line) & 1) << "grid " << i << " line " << line;
      ASSERT_TRUE((fromSummaries >> line) & 1) << "grid " << i << " line " << line;
    }
  }
}

TEST_P(CandidateLinesTest, PayLinesGivesTheResultsOfTheLiteralRules) {
  const LineEvaluator evaluator(lines_, symbols_);
  Rng rng(29 + GetParam());
  std::array<LineResult, kMaxLines> filtered;
  const CodeSet ignore{S};
  for (int i = 0; i < 50000; ++i) {
    const Grid grid = RandomGrid(rng);
    const int n = evaluator.GetPayLine(grid, ignore, filtered);
    const std::vector<LineResult> all = ReferencePayLine(grid, lines_, symbols_, ignore);
    ASSERT_EQ(n, static_cast<int>(all.size())) << "grid " << i;
    for (int k = 0; k < n; ++k) {
      const LineResult& a = filtered[k];
      const LineResult& b = all[static_cast<size_t>(k)];
      ASSERT_EQ(a.line, b.line);
      ASSERT_EQ(a.symbolCode, b.symbolCode);
      ASSERT_EQ(a.count, b.count);
      ASSERT_EQ(a.wildX, b.wildX);
      ASSERT_EQ(a.startsWithWild, b.startsWithWild);
      ASSERT_EQ(a.noOfWilds, b.noOfWilds);
      for (int c = 0; c < a.count; ++c) {
        ASSERT_EQ(a.payLine[c], b.payLine[c]);
        ASSERT_EQ(a.paylineSymbols[c], b.paylineSymbols[c]);
      }
    }
  }
}

// 0: codes the masks hold; 1: with a code beyond them.
INSTANTIATE_TEST_SUITE_P(Codes, CandidateLinesTest, testing::Values(0, 1),
                         [](const auto& info) { return info.param == 0 ? "small" : "with_far"; });

}  // namespace
}  // namespace Game::Math
