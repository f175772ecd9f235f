#include <gtest/gtest.h>

#include "engine/platform/WindowSize.h"

namespace engine {
namespace {

struct FitCase {
  int availableWidth, availableHeight;
  WindowSize expected;
};

class WindowSizeTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(WindowSizeTest, LargestSixteenByNineThatFits) {
  const FitCase& c = GetParam();
  const WindowSize got = WindowSize::LargestSixteenByNine(c.availableWidth, c.availableHeight);
  EXPECT_EQ(got, c.expected) << c.availableWidth << "x" << c.availableHeight;
  EXPECT_EQ(got.width * 9, got.height * 16) << "exactly 16:9";
}

INSTANTIATE_TEST_SUITE_P(
    Displays, WindowSizeTest,
    ::testing::Values(FitCase{1920, 1080, {1920, 1080}},  // a full-HD display without a task bar
                      FitCase{1920, 1040, {1840, 1035}},  // the task bar takes 40 rows
                      FitCase{1366, 768, {1360, 765}},    // a small laptop: height is not binding
                      FitCase{1024, 768, {1024, 576}},    // 4:3: the width binds
                      FitCase{2560, 1600, {2560, 1440}},  // 16:10
                      FitCase{3440, 1440, {2560, 1440}},  // ultra-wide: the height binds
                      FitCase{300, 200, {320, 180}},      // never below the smallest size
                      FitCase{0, 0, {320, 180}}));

}  // namespace
}  // namespace engine
