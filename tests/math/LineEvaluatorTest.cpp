/*
 * Tests the search for winning runs along paylines on small grids written as text. GridOf turns
 * the text into cells, the fixture's Evaluate builds the paylines for that grid and runs
 * GetPayLine, and the results are compared by symbol, rows, shown symbols and wild figures.
 * Further tests call the evaluator's other searches directly: the single run, the count anywhere
 * on the grid, the search without wilds and the removal of results that begin another. The last
 * tests fix the equality and hash of a result.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/math/LineEvaluator.h"
#include "game/math/PaylineText.h"

namespace Game::Math {
namespace {

// Codes of a small test theme. W2 is a wild by value whose name is not "wild".
enum Code : int32_t { WILD = 1, A = 2, B = 3, C = 4, S = 5, W2 = 6 };

SymbolTable TestSymbols() {
  const SymbolTable::Member members[] = {{WILD, "WILD"}, {A, "A"}, {B, "B"},
                                         {C, "C"},       {S, "S"}, {W2, "W2"}};
  return SymbolTable::FromMembers(members);
}

// One cell from a token: a code name, optionally followed by its wild value ("WILD3", "W2x2").
Cell CellOf(const std::string& t) {
  // A bare WILD gets the value 1 and WILD3 gets 3. Ordinary symbols below carry 0, which is how a
  // cell says it is no wild.
  if (t.rfind("WILD", 0) == 0) return {WILD, t.size() > 4 ? std::stoi(t.substr(4)) : 1};
  if (t.rfind("W2x", 0) == 0) return {W2, std::stoi(t.substr(3))};
  if (t == "A") return {A, 0};
  if (t == "B") return {B, 0};
  if (t == "C") return {C, 0};
  if (t == "S") return {S, 0};
  throw std::invalid_argument("bad token " + t);
}

// Rows separated by ';', cells by blanks; row 0 first.
Grid GridOf(const std::string& text) {
  std::vector<std::vector<Cell>> rows;
  std::stringstream all(text);
  std::string row;
  while (std::getline(all, row, ';')) {
    std::stringstream cells(row);
    std::vector<Cell> r;
    for (std::string t; cells >> t;) r.push_back(CellOf(t));
    rows.push_back(r);
  }
  // Row 0 sets the width of the grid, so the rows of one text must be equally long.
  Grid g(static_cast<int>(rows.size()), static_cast<int>(rows[0].size()));
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) g.At(r, c) = rows[r][c];
  }
  return g;
}

// A grid whose middle row is `middle` and whose other rows can never match it.
Grid MiddleRow(const std::string& middle) {
  return GridOf("C B C B C; " + middle + "; B C B C B");
}

class LineEvaluatorTest : public testing::Test {
 protected:
  std::vector<LineResult> Evaluate(const Grid& grid, const char* lines, CodeSet ignore = {}) {
    // The paylines are checked against the size of this grid, so a text with a row or length that
    // does not fit fails here and not in the search.
    set_ = PaylineSet::Build(ParsePaylines(lines), grid.Rows(), grid.Reels());
    const LineEvaluator evaluator(set_, symbols_);
    // GetPayLine demands room for one result per payline, however few of them win. The buffer is
    // then cut to the number it returns.
    std::vector<LineResult> out(set_.Count());
    out.resize(evaluator.GetPayLine(grid, ignore, out));
    return out;
  }

  SymbolTable symbols_ = TestSymbols();
  PaylineSet set_;
};

// What one result must hold. There is no count here: payLine and symbols are as long as the run,
// so a wrong count shows up as vectors of different length.
struct Expected {
  int32_t symbolCode;
  std::vector<int32_t> payLine;
  std::vector<int32_t> symbols;
  int32_t startsWithWild;
  int32_t noOfWilds;
  int32_t wildX;
};

struct LineCase {
  const char* name;
  const char* middle;
  std::vector<int32_t> ignore;
  std::vector<Expected> expected;
};

class LineCaseTest : public LineEvaluatorTest, public testing::WithParamInterface<LineCase> {};

TEST_P(LineCaseTest, EvaluatesTheMiddleLine) {
  const LineCase& c = GetParam();
  // The single line stays in the middle row, so a case has at most one result.
  const auto results = Evaluate(MiddleRow(c.middle), "{1,1,1,1,1}", CodeSet(c.ignore));
  ASSERT_EQ(results.size(), c.expected.size());
  for (size_t i = 0; i < results.size(); ++i) {
    const LineResult& r = results[i];
    const Expected& e = c.expected[i];
    EXPECT_EQ(r.symbolCode, e.symbolCode);
    // Entries from count onwards are not part of the result, so the comparison stops there.
    EXPECT_EQ(std::vector<int32_t>(r.payLine.begin(), r.payLine.begin() + r.count), e.payLine);
    EXPECT_EQ(std::vector<int32_t>(r.paylineSymbols.begin(), r.paylineSymbols.begin() + r.count),
              e.symbols);
    EXPECT_EQ(r.startsWithWild, e.startsWithWild);
    EXPECT_EQ(r.noOfWilds, e.noOfWilds);
    EXPECT_EQ(r.wildX, e.wildX);
  }
}

// A run needs three cells and takes the code of its first symbol that is not a wild; WILD A B
// therefore stops at two. noOfWilds counts the named wilds at the start: WILD2 A WILD5 A gives 1
// and A A WILD A gives 0. startsWithWild is 1 from three such wilds on, so two leading wilds still
// give 0. wildX is the largest wild value in the run, not a sum or product: 2 and 5 give 5, and a
// run without wilds gives 0.
INSTANTIATE_TEST_SUITE_P(
    Runs, LineCaseTest,
    testing::Values(
        LineCase{"three_wilds_then_A",
                 "WILD WILD WILD A A",
                 {},
                 {{A, {1, 1, 1, 1, 1}, {WILD, WILD, WILD, A, A}, 1, 3, 1}}},
        LineCase{"two_wilds_then_A",
                 "WILD WILD A A B",
                 {},
                 {{A, {1, 1, 1, 1}, {WILD, WILD, A, A}, 0, 2, 1}}},
        LineCase{"A_wild_B_stops_at_two", "A WILD B C C", {}, {}},
        LineCase{"A_A_B_is_too_short", "A A B C C", {}, {}},
        LineCase{"wilds_between_As_take_the_larger_value",
                 "WILD2 A WILD5 A C",
                 {},
                 {{A, {1, 1, 1, 1}, {WILD, A, WILD, A}, 0, 1, 5}}},
        LineCase{"all_wilds_is_a_wild_line",
                 "WILD WILD WILD WILD WILD",
                 {},
                 {{WILD, {1, 1, 1, 1, 1}, {WILD, WILD, WILD, WILD, WILD}, 1, 5, 1}}},
        LineCase{"wild_after_the_symbol_extends",
                 "A A WILD A B",
                 {},
                 {{A, {1, 1, 1, 1}, {A, A, WILD, A}, 0, 0, 1}}},
        LineCase{"wild_then_two_symbols_stops_at_second", "WILD A B B B", {}, {}},
        LineCase{"wilds_of_other_codes_substitute",
                 "W2x2 WILD A A C",
                 {},
                 // W2 is not named wild, so the line does not count as starting with wilds.
                 {{A, {1, 1, 1, 1}, {W2, WILD, A, A}, 0, 0, 2}}},
        LineCase{"ignored_symbol_run_is_no_line", "S S S A B", {S}, {}},
        LineCase{"wilds_before_ignored_symbols_pay_as_wilds",
                 "WILD WILD WILD S S",
                 {S},
                 {{WILD, {1, 1, 1}, {WILD, WILD, WILD}, 1, 3, 1}}},
        LineCase{"two_wilds_before_ignored_symbols_pay_nothing", "WILD WILD S S S", {S}, {}},
        LineCase{"ignore_list_does_not_touch_other_symbols",
                 "A A A S S",
                 {S},
                 {{A, {1, 1, 1}, {A, A, A}, 0, 0, 0}}},
        LineCase{"without_ignore_list_scatters_form_lines",
                 "S S S A B",
                 {},
                 {{S, {1, 1, 1}, {S, S, S}, 0, 0, 0}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LineEvaluatorTest, EqualResultsKeepOnlyTheFirstInPaylineOrder) {
  // Lines 1 and 2 share their first three rows and both match exactly three cells.
  const auto results =
      Evaluate(GridOf("C B C B C; A A A B C; B C B C B"), "{1,1,1,0,0},{1,1,1,2,2},{0,0,0,0,0}");
  // The third line reads C B C B C and wins nothing, so the one result is what remains of the two
  // equal ones.
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].line, 0);
}

// The rows 1,1,1 begin 1,1,1,1, but GetPayLine drops only results with equal rows. Dropping such
// beginnings is a separate step, RemoveSubsets.
TEST_F(LineEvaluatorTest, ThreeAndFourCellMatchesAlongTheSameRowsAreBothKept) {
  const auto results =
      Evaluate(GridOf("C B A B C; A A A A C; B C B C B"), "{1,1,1,0,0},{1,1,1,1,0}");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].count, 3);
  EXPECT_EQ(results[1].count, 4);
}

TEST_F(LineEvaluatorTest, ReportsRowsOfTheLineAndStopsAtItsLastReel) {
  // The grid has A on all five cells of the first line. The second line follows the first three of
  // them and ends there, so it wins with three although the next cell would match.
  const auto results = Evaluate(GridOf("A C B C A; B A B A C; C B A B B"), "{0,1,2,1,0},{0,1,2}");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(std::vector<int32_t>(results[0].payLine.begin(), results[0].payLine.begin() + 5),
            (std::vector<int32_t>{0, 1, 2, 1, 0}));
  EXPECT_EQ(results[1].count, 3);  // the line's length bounds its run
}

// Only the middle line wins on this grid, so one slot would hold the result. The refusal shows
// that the buffer is measured against the number of paylines, not of wins.
TEST_F(LineEvaluatorTest, BufferSmallerThanThePaylinesIsRefused) {
  set_ = PaylineSet::Build(ParsePaylines("{1,1,1,1,1},{0,0,0,0,0}"), 3, 5);
  const LineEvaluator evaluator(set_, symbols_);
  std::vector<LineResult> out(1);
  EXPECT_THROW(evaluator.GetPayLine(MiddleRow("A A A A A"), {}, out), std::length_error);
}

TEST_F(LineEvaluatorTest, FindMaxMatchingSymbolsReturnsTheRun) {
  set_ = PaylineSet::Build(ParsePaylines("{1,1,1,1,1}"), 3, 5);
  const LineEvaluator evaluator(set_, symbols_);
  std::array<Cell, kMaxReels> run;
  // The wild after the second B still belongs to the run, which ends at the A: four cells.
  EXPECT_EQ(evaluator.FindMaxMatchingSymbols(MiddleRow("B WILD B WILD A"), 0, run), 4);
  // The run holds the cells as they lie on the grid; a substituting wild is not rewritten to the
  // symbol it stands for.
  EXPECT_EQ(run[3].code, WILD);
  // A run of one is returned as it is. The minimum of three applies to the results of GetPayLine,
  // not to this search.
  EXPECT_EQ(evaluator.FindMaxMatchingSymbols(MiddleRow("A B A A A"), 0, run), 1);
}

struct AnywhereCase {
  const char* name;
  const char* grid;
  int minCount;
  bool found;
  std::vector<int32_t> reels;
};

class AnywhereTest : public testing::TestWithParam<AnywhereCase> {};

// For these results payLine holds the reel of each counted cell, not a row per reel as on a
// payline, so a reel can appear twice.
TEST_P(AnywhereTest, CountsCellsRowByRowAndRecordsTheirReels) {
  LineResult r;
  const auto& c = GetParam();
  EXPECT_EQ(LineEvaluator::GetSpecificSymbolWOPayline(GridOf(c.grid), S, c.minCount, r), c.found);
  if (c.found) {
    EXPECT_EQ(r.symbolCode, S);
    EXPECT_EQ(std::vector<int32_t>(r.payLine.begin(), r.payLine.begin() + r.count), c.reels);
    for (int i = 0; i < r.count; ++i) EXPECT_EQ(r.paylineSymbols[i], S);
  }
}

// The scan goes through row 0 first, then the rows below, left to right. In five_across_rows, row
// 0 gives reels 1 and 3, row 1 gives 0 and 2, and row 2 gives 4.
INSTANTIATE_TEST_SUITE_P(
    Scatters, AnywhereTest,
    testing::Values(
        AnywhereCase{"two_on_one_reel_one_on_another",
                     "S A B C A; S B C A B; A C S B C",
                     3,
                     true,
                     {0, 0, 2}},
        AnywhereCase{"two_are_not_enough", "S A B C A; A B C A B; A C S B C", 3, false, {}},
        AnywhereCase{
            "five_across_rows", "A S B S A; S B S A B; A C B B S", 3, true, {1, 3, 0, 2, 4}},
        AnywhereCase{"minimum_one", "A B B C A; A B C A B; A C B B S", 1, true, {4}}),
    [](const auto& info) { return info.param.name; });

TEST_F(LineEvaluatorTest, CheckPaylinesCollectsEqualLeadingCodesWithoutWilds) {
  set_ = PaylineSet::Build(ParsePaylines("{0,0,0,0,0},{1,1,1,1,1},{2,2,2,2,2}"), 3, 5);
  const LineEvaluator evaluator(set_, symbols_);
  // The outer index is the row and the inner one the reel, despite the name. Row 1 would be a run
  // of three if the wild substituted; here it breaks off after one cell.
  const std::vector<std::vector<int32_t>> reels{
      {A, A, A, A, B}, {WILD, A, A, B, B}, {C, C, C, C, C}};
  EXPECT_EQ(evaluator.CheckPaylines(reels),
            (std::vector<std::vector<int32_t>>{{0, 0, 0, 0}, {2, 2, 2, 2, 2}}));
}

TEST(SubsetTest, IsSubsetNeedsAShorterEqualBeginning) {
  const std::vector<int32_t> abc{0, 1, 2}, ab{0, 1}, ac{0, 2};
  EXPECT_TRUE(LineEvaluator::IsSubset(ab, abc));
  // Equal lists are not subsets of each other. This is why RemoveSubsets below keeps both of two
  // identical results.
  EXPECT_FALSE(LineEvaluator::IsSubset(abc, abc));
  EXPECT_FALSE(LineEvaluator::IsSubset(ac, abc));
  EXPECT_FALSE(LineEvaluator::IsSubset(abc, ab));
}

TEST(SubsetTest, RemoveSubsetsDropsResultsThatBeginAnother) {
  auto make = [](std::vector<int32_t> rows) {
    LineResult r;
    r.count = static_cast<int32_t>(rows.size());
    std::copy(rows.begin(), rows.end(), r.payLine.begin());
    return r;
  };
  std::vector<LineResult> results{make({1, 1, 1}), make({1, 1, 1, 1}), make({0, 0, 0}),
                                  make({1, 1, 1, 1})};
  // The survivors move to the front in their old order and the new count is returned, so the
  // caller must cut the vector. Here 1,1,1 goes because 1,1,1,1 follows it.
  results.resize(LineEvaluator::RemoveSubsets(results));
  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].count, 4);
  EXPECT_EQ(results[1].payLine[0], 0);
  EXPECT_EQ(results[2].count, 4);
}

TEST(LineResultTest, EqualityComparesRowsOnlyAndHashFollowsRows) {
  LineResult a, b;
  a.count = b.count = 3;
  a.payLine[0] = b.payLine[0] = 1;
  a.payLine[1] = b.payLine[1] = 0;
  a.payLine[2] = b.payLine[2] = 2;
  a.symbolCode = A;
  b.symbolCode = B;
  b.earnedGD = 500;
  EXPECT_TRUE(a.Equals(b));
  // The hash starts at 17 and takes each row as hash * 23 + row: 17 gives 392, then 9016, then
  // 207370.
  EXPECT_EQ(a.GetHashCode(), ((17 * 23 + 1) * 23 + 0) * 23 + 2);
  // The stored rows still agree; the shorter count alone makes the results differ.
  b.count = 2;
  EXPECT_FALSE(a.Equals(b));
}

TEST(LineResultTest, HashWrapsAroundIn32Bits) {
  LineResult r;
  r.count = 8;
  r.payLine.fill(2);
  // The expected value is built in unsigned arithmetic, where overflow wraps by definition; in
  // int32_t it would be undefined. With rows of 2 the value passes 2^31 at the sixth step and 2^32
  // at the seventh.
  uint32_t expected = 17;
  for (int i = 0; i < 8; ++i) expected = expected * 23u + 2u;
  EXPECT_EQ(r.GetHashCode(), static_cast<int32_t>(expected));
}

}  // namespace
}  // namespace Game::Math
