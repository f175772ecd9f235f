/*
 * Tests reel strips, the windows read from them and the random stops. Numbered strips show their
 * own positions, so a window reads back as the positions it covers. Other tests follow placeholder
 * cells from the choice of a replacement, through building the strip, to a later change of the
 * cells. The stop tests draw many stops from a fixed seed and compare the counts with uniform ones
 * by a chi-square limit, first per reel and then for neighbouring pairs.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/math/ReelSet.h"
#include "game/math/ReelStrip.h"
#include "tests/math/ChiSquare.h"

namespace Game::Math {
namespace {

using Testing::ChiSquare;
using Testing::ChiSquareLimit;

constexpr int32_t kWild = 1, kStack = 0, kA = 2, kB = 3;

SymbolTable Symbols() {
  const SymbolTable::Member members[] = {{kStack, "STACK"}, {kWild, "WILD"}, {kA, "A"}, {kB, "B"}};
  auto s = SymbolTable::FromMembers(members);
  // The value 2 is carried by the wild alone, so a cell that shows it must have taken it from this
  // table.
  s.SetWildValue(kWild, 2);
  return s;
}

// A strip whose position p shows code 10 + p, so windows read back as positions.
ReelStrip Numbered(int length) {
  std::vector<int32_t> codes(length);
  std::iota(codes.begin(), codes.end(), 10);
  return ReelStrip::Build(codes, {}, SymbolTable());
}

std::vector<int32_t> Window(const ReelStrip& strip, int offset, int rows) {
  std::vector<Cell> cells(rows);
  strip.ReadWindow(offset, rows, cells.data());
  std::vector<int32_t> codes;
  for (const Cell& c : cells) codes.push_back(c.code);
  return codes;
}

struct WindowCase {
  const char* name;
  int length;
  int offset;
  int rows;
  std::vector<int32_t> topDown;
};

class WindowTest : public testing::TestWithParam<WindowCase> {};

TEST_P(WindowTest, ReadsConsecutivePositionsDownwardsEndingAtTheOffsetFromTheEnd) {
  const auto& c = GetParam();
  EXPECT_EQ(Window(Numbered(c.length), c.offset, c.rows), c.topDown);
}

// The top row shows position (length - rows - offset) modulo length. For length 7 and offset 5
// that is -1, so position 6 comes first and 0 and 1 follow. A strip of two positions repeats
// inside a window of three rows.
INSTANTIATE_TEST_SUITE_P(
    Offsets, WindowTest,
    testing::Values(WindowCase{"offset_0_shows_the_strip_end", 7, 0, 3, {14, 15, 16}},
                    WindowCase{"offset_4_shows_the_strip_start", 7, 4, 3, {10, 11, 12}},
                    WindowCase{"offset_5_wraps_at_the_top", 7, 5, 3, {16, 10, 11}},
                    WindowCase{"offset_6_wraps_below_the_top", 7, 6, 3, {15, 16, 10}},
                    WindowCase{"strip_shorter_than_the_window", 2, 0, 3, {11, 10, 11}},
                    WindowCase{"four_rows_wrapping", 9, 8, 4, {16, 17, 18, 10}}),
    [](const auto& info) { return info.param.name; });

// The reel keeps its strip reversed and fills cells from the bottom up, one entry per cell from
// its read position; the window must be what that reel shows, row 0 at the top.
TEST(ReelReadingTest, WindowMatchesTheReelsBottomUpReadOfItsReversedStrip) {
  const int length = 11, rows = 3;
  const ReelStrip strip = Numbered(length);
  std::vector<int32_t> reversed;
  for (int p = length - 1; p >= 0; --p) reversed.push_back(10 + p);
  // Goes through every offset, so the windows that wrap are included. At offset 0 the reel reads
  // 20, 19, 18 upwards, which is 18, 19, 20 from the top.
  for (int offset = 0; offset < length; ++offset) {
    std::vector<int32_t> cells;  // index 0 is the bottom cell
    for (int i = 0; i < rows; ++i) cells.push_back(reversed[(offset + i) % length]);
    const std::vector<int32_t> topDown(cells.rbegin(), cells.rend());
    EXPECT_EQ(Window(strip, offset, rows), topDown) << "offset " << offset;
  }
}

TEST(ReelStripTest, BuildingReplacesPlaceholdersAndCarriesWildValues) {
  ReplacementMap map;
  map.Add(kStack, kWild);
  const std::vector<int32_t> codes{kA, kStack, kStack, kB, kWild};
  const auto strip = ReelStrip::Build(codes, map, Symbols());
  EXPECT_EQ(strip.At(1).code, kWild);
  // The wild value follows the replacement and not the placeholder, which has none of its own.
  EXPECT_EQ(strip.At(1).isWild, 2);
  EXPECT_TRUE(strip.IsReplacable(1));
  // The strip remembers the code from before the replacement. ChangeReplacableIcons needs it,
  // because the cell itself no longer shows the placeholder.
  EXPECT_EQ(strip.OriginalCode(1), kStack);
  // This position showed a wild from the start, so a later replacement must leave it alone even
  // though it looks like position 1.
  EXPECT_FALSE(strip.IsReplacable(4));
  EXPECT_EQ(strip.At(4).isWild, 2);
  EXPECT_EQ(strip.At(0).isWild, 0);
}

TEST(ReelStripTest, ReplacementReachesOnlyPlaceholdersAndShowsAcrossTheWrap) {
  ReplacementMap map;
  map.Add(kStack, kA);
  // Positions 0 and 4 are placeholders; 3 shows B from the start.
  const std::vector<int32_t> codes{kStack, kB, kB, kB, kStack};
  auto strip = ReelStrip::Build(codes, map, Symbols());
  // The cells show A by now, but they are addressed by their original code, kStack.
  strip.ChangeReplacableIcons(kStack, {kWild, 0});
  EXPECT_EQ(strip.At(0).code, kWild);
  EXPECT_EQ(strip.At(0).isWild, 0);  // per-spin replacement cells carry no wild value
  EXPECT_EQ(strip.At(3).code, kB);
  // Offset 3 wraps: rows show positions 4, 0, 1.
  const auto window = Window(strip, 3, 3);
  EXPECT_EQ(window, (std::vector<int32_t>{kWild, kWild, kB}));
  strip.ChangeReplacableIcons(kB, {kA, 0});  // B positions are not placeholders
  EXPECT_EQ(strip.At(1).code, kB);
}

TEST(ReelStripTest, EmptyStripIsRefused) {
  EXPECT_THROW(ReelStrip::Build({}, {}, SymbolTable()), std::invalid_argument);
}

TEST(ReplacementMapTest, ChoosesOnePickPerPlaceholderAndRefusesASecondTable) {
  // A table with one entry makes the pick certain, so the result does not depend on the seed.
  const WeightTable::Entry only[] = {{kB, 1}};
  const std::vector<WeightedPlaceholder> placeholders{{kStack, WeightTable::Build(only)}};
  Rng rng(1);
  const auto map = ReplacementMap::ChooseCodeToReplace(placeholders, rng);
  EXPECT_EQ(map.Find(kStack), kB);
  EXPECT_EQ(map.Find(kA), std::nullopt);
  // Two tables for the same placeholder would leave it open which pick counts, so the call throws.
  const std::vector<WeightedPlaceholder> twice{placeholders[0], placeholders[0]};
  EXPECT_THROW(ReplacementMap::ChooseCodeToReplace(twice, rng), std::invalid_argument);
}

class StopDrawTest : public testing::Test {
 protected:
  static constexpr int kDraws = 200000;
  void SetUp() override {
    std::vector<ReelStrip> reels;
    for (int length : lengths_) reels.push_back(Numbered(length));
    set_ = ReelSet(std::move(reels));
    // SetUp runs before each test, and the fixed seed gives each of them the same stops. The
    // statistical checks therefore give the same result on every run.
    Rng rng(20240601);
    stops_.assign(kDraws, std::vector<int>(lengths_.size()));
    for (auto& s : stops_) set_.DrawStops(rng, s);
  }

  // The lengths all differ, so a stop drawn for the wrong strip length shows up as positions out
  // of range or positions missed.
  std::vector<int> lengths_{7, 11, 13, 17, 19};
  ReelSet set_;
  std::vector<std::vector<int>> stops_;
};

TEST_F(StopDrawTest, EachReelsStopIsUniformOverItsStrip) {
  for (size_t r = 0; r < lengths_.size(); ++r) {
    std::vector<double> observed(lengths_[r], 0);
    for (const auto& s : stops_) {
      // These two checks must come before the count below, since the stop is used as an index;
      // ASSERT leaves the test before a bad one is used.
      ASSERT_GE(s[r], 0);
      ASSERT_LT(s[r], lengths_[r]);
      observed[s[r]] += 1;
    }
    const std::vector<double> expected(lengths_[r], static_cast<double>(kDraws) / lengths_[r]);
    // The counts add up to kDraws, so one of them is fixed by the others and the degrees of
    // freedom are the length minus one. For the strip of 7 the limit is about 22.7.
    EXPECT_LT(ChiSquare(observed, expected), ChiSquareLimit(lengths_[r] - 1)) << "reel " << r;
  }
}

// Joint uniformity of neighbouring reels' stops: dependent draws (lockstep or shared offsets)
// pile up on few pairs and fail.
TEST_F(StopDrawTest, NeighbouringReelsStopIndependently) {
  for (size_t r = 0; r + 1 < lengths_.size(); ++r) {
    const int a = lengths_[r], b = lengths_[r + 1];
    std::vector<double> observed(a * b, 0);
    // Numbers the pairs row by row: with lengths 7 and 11 the indexes run from 0 to 76. Even the
    // largest table, 17 * 19 = 323 pairs, expects about 619 draws per pair, enough for the
    // chi-square approximation.
    for (const auto& s : stops_) observed[s[r] * b + s[r + 1]] += 1;
    const std::vector<double> expected(a * b, static_cast<double>(kDraws) / (a * b));
    EXPECT_LT(ChiSquare(observed, expected), ChiSquareLimit(a * b - 1)) << "reels " << r;
  }
}

TEST_F(StopDrawTest, GridShowsEachReelsWindowAtItsStop) {
  Grid grid;
  const auto& stops = stops_.front();
  set_.FillGrid(stops, 3, grid);
  ASSERT_EQ(grid.Reels(), 5);
  for (int reel = 0; reel < 5; ++reel) {
    // The window is read straight from the strip, so the test shows that FillGrid uses the
    // matching strip and stop for each column and keeps row 0 at the top.
    const auto window = Window(set_.Reel(reel), stops[reel], 3);
    for (int row = 0; row < 3; ++row) EXPECT_EQ(grid.At(row, reel).code, window[row]);
  }
}

}  // namespace
}  // namespace Game::Math
