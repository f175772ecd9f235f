#include <gtest/gtest.h>

#include <string>

#include "game/themes/bh/BHDrawnGrid.h"

namespace BHTests {
namespace {

using Code = Game::SlotEngine::BHSymbolCode;
using Game::BH::BHDrawnGrid;

TEST(BHDrawnGridTest, AGridReadsBackAsItWasDrawn) {
  const BHDrawnGrid grid{
      {{Code::PIC1, Code::HEART, Code::WILD}, {Code::_1_SPIN, Code::LEVEL_UP, Code::SCATTER}}};
  EXPECT_EQ(grid.ToJsonText(), R"({"grid":[[1,6,13],[12,11,10]]})");
  EXPECT_EQ(BHDrawnGrid::FromJsonText(grid.ToJsonText(), 2, 3), grid);
}

// A record that is not a whole grid of BrewHaul symbols for these reels is none: the spin
// then draws anew.
TEST(BHDrawnGridTest, ARecordThatDoesNotFitTheReelsReadsAsNone) {
  ASSERT_TRUE(BHDrawnGrid::FromJsonText(R"({"grid":[[1,2,3],[4,5,6]]})", 2, 3));
  const char* cases[] = {
      "",
      "not json",
      R"([[1,2,3],[4,5,6]])",
      R"({"stops":[[1,2,3],[4,5,6]]})",
      R"({"grid":"1,2,3"})",
      R"({"grid":[[1,2,3]]})",                  // a row short
      R"({"grid":[[1,2,3],[4,5,6],[7,8,9]]})",  // a row over
      R"({"grid":[[1,2,3],[4,5]]})",            // a reel short
      R"({"grid":[[1,2,3],[4,5,6,7]]})",        // a reel over
      R"({"grid":[[1,2,3],4]})",
      R"({"grid":[[1,2,3],[4,5,0]]})",  // no symbol
      R"({"grid":[[1,2,3],[4,5,14]]})",
      R"({"grid":[[1,2,3],[4,5,-1]]})",
      R"({"grid":[[1,2,3],[4,5,4294967302]]})",
      R"({"grid":[[1,2,3],[4,5,"6"]]})",
      R"({"grid":[[1,2,3],[4,5,6.5]]})",
  };
  for (const char* text : cases) EXPECT_FALSE(BHDrawnGrid::FromJsonText(text, 2, 3)) << text;
}

}  // namespace
}  // namespace BHTests
