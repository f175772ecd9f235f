/*
 * Tests the path from payline text to a checked payline set. ParsePaylines is lenient: it skips
 * pieces that are not numbers and can return empty or overlong lines. PaylineSet::Build is strict
 * and refuses such lines with a message that names them. The tests therefore fix the parser's odd
 * results as they are and then show that Build catches them.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/math/PaylineSet.h"
#include "game/math/PaylineText.h"

namespace Game::Math {
namespace {

using Rows = std::vector<std::vector<int32_t>>;

// Reduces the parsed lines to their rows, so that they can be compared with plain nested lists.
Rows RowsOf(const std::vector<Payline>& lines) {
  Rows rows;
  for (const auto& l : lines) rows.push_back(l.payLine);
  return rows;
}

struct ParseCase {
  const char* name;
  const char* input;
  Rows expected;
};

class ParsePaylinesTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParsePaylinesTest, GivesTheLinesOfTheText) {
  EXPECT_EQ(RowsOf(ParsePaylines(GetParam().input)), GetParam().expected);
}

// A bad piece is dropped alone and its line stays: {1,x,2,,3} becomes 1,2,3, and {a} becomes a
// line without rows. A trailing separator or an empty text likewise leaves one empty line.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParsePaylinesTest,
    testing::Values(
        ParseCase{"example",
                  "{1,1,1,1,1},{0,0,0,0,0},{0,1,2,1,0}",
                  {{1, 1, 1, 1, 1}, {0, 0, 0, 0, 0}, {0, 1, 2, 1, 0}}},
        ParseCase{
            "line_breaks", "{1,1,1,1,1},\r\n  {2,2,2,2,2}\n", {{1, 1, 1, 1, 1}, {2, 2, 2, 2, 2}}},
        ParseCase{"blanks_inside_numbers", "{ 1, 2 ,0,+1,1}", {{1, 2, 0, 1, 1}}},
        ParseCase{"garbage_pieces_skipped", "{1,x,2,,3},{a}", {{1, 2, 3}, {}}},
        ParseCase{"out_of_32_bits_skipped", "{1,2147483648,-2147483648}", {{1, -2147483648}}},
        // A break between "}" and "," hides the split: two lines run together.
        ParseCase{"break_before_comma_merges",
                  "{1,1,1,1,1}\n,{0,0,0,0,0}",
                  {{1, 1, 1, 1, 1, 0, 0, 0, 0, 0}}},
        ParseCase{"trailing_separator_gives_empty_line", "{1,1,1},", {{1, 1, 1}, {}}},
        ParseCase{"empty_text", "", {{}}}),
    [](const auto& info) { return info.param.name; });

TEST(TryParseInt32Test, ReadsOnlyWholeDecimalIntegers) {
  EXPECT_EQ(TryParseInt32(" 42 "), 42);
  EXPECT_EQ(TryParseInt32("-7"), -7);
  EXPECT_EQ(TryParseInt32("2147483647"), 2147483647);
  // One above the largest int32_t is refused, not wrapped to a negative row.
  EXPECT_EQ(TryParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(TryParseInt32("1 2"), std::nullopt);
  EXPECT_EQ(TryParseInt32("-"), std::nullopt);
  EXPECT_EQ(TryParseInt32("0x1"), std::nullopt);
}

struct BuildErrorCase {
  const char* name;
  const char* input;
  const char* message;  // part of the error
};

class PaylineSetErrorTest : public testing::TestWithParam<BuildErrorCase> {};

TEST_P(PaylineSetErrorTest, RejectsBadLinesNamingThem) {
  const auto lines = ParsePaylines(GetParam().input);
  try {
    PaylineSet::Build(lines, 3, 5);
    // Reached only when Build throws nothing; without it, an accepted bad line would pass the test
    // unnoticed.
    FAIL() << "accepted " << GetParam().input;
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
  }
}

// Messages count paylines from 1, and a grid of three rows allows rows 0 to 2. The ten entries
// come from two lines that the parser ran together; they exceed the five reels.
INSTANTIATE_TEST_SUITE_P(
    Faults, PaylineSetErrorTest,
    testing::Values(
        BuildErrorCase{"row_below_grid", "{1,1,1,1,1},{0,1,3,1,0}", "payline 2 crosses row 3"},
        BuildErrorCase{"negative_row", "{1,-1,1,1,1}", "payline 1 crosses row -1"},
        BuildErrorCase{"too_many_entries", "{1,1,1,1,1}\n,{0,0,0,0,0}", "payline 1 has 10 entries"},
        BuildErrorCase{"empty_line", "{1,1,1,1,1},", "payline 2 has no rows"}),
    [](const auto& info) { return info.param.name; });

TEST(PaylineSetTest, FlattensRowsIntoGridIndexes) {
  const auto set = PaylineSet::Build(ParsePaylines("{0,1,2,1,0},{2,2,2}"), 3, 5);
  ASSERT_EQ(set.Count(), 2);
  EXPECT_EQ(set.At(0).length, 5);
  // The stride belongs to the Grid class and not to one grid, so the index does not depend on the
  // size given to Build.
  EXPECT_EQ(set.At(0).cell[2], 2 * Grid::kStride + 2);
  EXPECT_EQ(set.At(1).length, 3);  // a short line only bounds how far its run reaches
}

}  // namespace
}  // namespace Game::Math
