/*
 * Checks the mapping between the 1920 by 1080 design space and windows of other shapes. One scale
 * serves both axes, and the space left over is split into equal bars on two sides. Each table row
 * gives a window size with its expected scale and offsets.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ScreenFit.h"

namespace engine {
namespace {

struct FitCase {
  int w, h;
  float scale, offsetX, offsetY;
};

class ScreenFitCases : public ::testing::TestWithParam<FitCase> {};

TEST_P(ScreenFitCases, FitsTheDesignSpaceWithoutDistortion) {
  const FitCase& c = GetParam();
  const ScreenFit fit = ScreenFit::For(c.w, c.h);
  EXPECT_NEAR(fit.scale, c.scale, 1e-5);
  EXPECT_NEAR(fit.offsetX, c.offsetX, 1e-3);
  EXPECT_NEAR(fit.offsetY, c.offsetY, 1e-3);
  // The design space's corners land on the window's edges or its bars.
  const Vec2 br = fit.ToPixels({1920, 1080});
  EXPECT_NEAR(br.x, c.w - c.offsetX, 1e-2);
  EXPECT_NEAR(br.y, c.h - c.offsetY, 1e-2);
  // Converting to pixels and back must return the same point, so the two conversions have to apply
  // scale and offset in opposite order.
  const Vec2 back = fit.ToDesign(fit.ToPixels({321, 654}));
  EXPECT_NEAR(back.x, 321, 1e-3);
  EXPECT_NEAR(back.y, 654, 1e-3);
}

// The smaller ratio wins. For 1280x1024, 1280 / 1920 = 0.667 is below 1024 / 1080 = 0.948, so the
// picture is 720 high and each bar is (1024 - 720) / 2 = 152.
INSTANTIATE_TEST_SUITE_P(Windows, ScreenFitCases,
                         ::testing::Values(FitCase{1920, 1080, 1, 0, 0},
                                           FitCase{1280, 720, 2.f / 3, 0, 0},
                                           FitCase{1280, 1024, 2.f / 3, 0, 152},       // letterbox
                                           FitCase{2560, 1080, 1, 320, 0},             // pillarbox
                                           FitCase{1080, 2340, 0.5625f, 0, 866.25f}),  // phone
                         [](const ::testing::TestParamInfo<FitCase>& info) {
                           return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
                         });

TEST(ScreenFitTest, PointsOnTheBarsAreOutsideTheDesignSpace) {
  const ScreenFit fit = ScreenFit::For(1280, 1024);
  // The bars are 152 high here, so y 100 maps to (100 - 152) * 1.5 = -78 and y 1000 to 1272.
  EXPECT_LT(fit.ToDesign({640, 100}).y, 0);
  EXPECT_GT(fit.ToDesign({640, 1000}).y, 1080);
}

}  // namespace
}  // namespace engine
