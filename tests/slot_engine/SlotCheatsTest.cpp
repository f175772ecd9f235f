/*
 * Checks the parsing of a cheat grid given as text, with rows split by semicolons and cells by
 * commas, and the lookup of a cell's symbol code. A wrong shape or an unknown symbol must throw.
 */
#include "game/slot_engine/SlotCheats.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace lumora::test {
namespace {

using Game::SlotEngine::SlotCheats;

class SlotCheatsTest : public ::testing::Test {
 protected:
  // The grid is static and outlives a test, so a leftover would break the case that expects none.
  void TearDown() override { SlotCheats::grid.clear(); }
};

TEST_F(SlotCheatsTest, NoGridMeansNoCheat) {
  EXPECT_FALSE(SlotCheats::GridRows(3, 5).has_value());
}

TEST_F(SlotCheatsTest, RowsSplitIntoTrimmedCells) {
  SlotCheats::grid = "1,2,3,4,5; SCAT ,6,7,8,9;0,0,0,0,WILD";
  const auto rows = SlotCheats::GridRows(3, 5);
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ((*rows)[1][0], "SCAT");
  EXPECT_EQ((*rows)[2][4], "WILD");
}

TEST_F(SlotCheatsTest, WrongShapesAreNamed) {
  // The second grid has the right number of rows, so its short middle row is what gets reported.
  const struct {
    const char* grid;
    const char* message;
  } cases[] = {
      {"1,2,3,4,5;1,2,3,4,5", "--cheat-grid wants 3 rows, not 2"},
      {"1,2,3,4,5;1,2,3,4;1,2,3,4,5", "--cheat-grid wants 5 cells a row, not 4"},
  };
  for (const auto& c : cases) {
    SlotCheats::grid = c.grid;
    try {
      SlotCheats::GridRows(3, 5);
      ADD_FAILURE() << c.grid << " was accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(SlotCheatsTest, CodesByNumberOrName) {
  const std::vector<std::string> names = {"STACK", "WILD", "PIC1"};
  // A number is taken as the code itself, while a name yields its position in the list: WILD is at
  // index 1.
  EXPECT_EQ(SlotCheats::CodeOf("2", names), 2);
  EXPECT_EQ(SlotCheats::CodeOf("WILD", names), 1);
  EXPECT_THROW(SlotCheats::CodeOf("PIC9", names), std::invalid_argument);
  EXPECT_THROW(SlotCheats::CodeOf("", names), std::invalid_argument);
}

}  // namespace
}  // namespace lumora::test
