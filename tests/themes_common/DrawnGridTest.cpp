#include <gtest/gtest.h>

#include <string>

#include "game/themes/common/DrawnGrid.h"

namespace ThemesCommonTests {
namespace {

using Game::SlotEngine::ReelIconData;
using Game::Themes::DrawnGrid;

TEST(DrawnGridTest, AGridReadsBackAsItWasDrawn) {
  auto cell = [](int32_t code) {
    ReelIconData icon;
    icon.code = code;
    return icon;
  };
  const DrawnGrid grid =
      DrawnGrid::Of({{cell(1), cell(6), cell(13)}, {cell(12), cell(11), cell(10)}});
  EXPECT_EQ(grid.ToJsonText(), R"({"grid":[[1,6,13],[12,11,10]]})");
  EXPECT_EQ(DrawnGrid::FromJsonText(grid.ToJsonText(), 2, 3), grid);
}

// A record that is not a whole grid of codes for these reels is none: the spin then draws anew.
TEST(DrawnGridTest, ARecordThatDoesNotFitTheReelsReadsAsNone) {
  ASSERT_TRUE(DrawnGrid::FromJsonText(R"({"grid":[[1,2,3],[4,5,6]]})", 2, 3));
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
      R"({"grid":[[1,2,3],[4,5,4294967302]]})",
      R"({"grid":[[1,2,3],[4,5,"6"]]})",
      R"({"grid":[[1,2,3],[4,5,6.5]]})",
  };
  for (const char* text : cases) EXPECT_FALSE(DrawnGrid::FromJsonText(text, 2, 3)) << text;
}

}  // namespace
}  // namespace ThemesCommonTests
