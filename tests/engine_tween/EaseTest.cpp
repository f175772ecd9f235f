/*
 * Tests the easing functions in two ways: properties that must hold for each curve, and computed
 * values for chosen ones. `EveryEase` repeats its checks for each integer parameter, cast to
 * `Ease`, so the enum values must run from 0 to `kEaseCount - 1` without gaps. The plain tests
 * then cover the symmetry of the InOut curves, points between the ends, and names that must not
 * parse.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// GoogleTest needs these suffixes to be unique and free of spaces or punctuation, so the ease
// names have to be too.
std::string NameOf(const ::testing::TestParamInfo<int>& info) {
  return std::string(EaseName(static_cast<Ease>(info.param)));
}

class EveryEase : public ::testing::TestWithParam<int> {
 protected:
  Ease ease() const { return static_cast<Ease>(GetParam()); }
};

TEST_P(EveryEase, MapsZeroToZeroAndOneToOneExactly) {
  EXPECT_EQ(ApplyEase(ease(), 0.f), 0.f);
  EXPECT_EQ(ApplyEase(ease(), 1.f), 1.f);
}

TEST_P(EveryEase, ClampsProgressOutsideZeroToOne) {
  EXPECT_EQ(ApplyEase(ease(), -0.5f), 0.f);
  EXPECT_EQ(ApplyEase(ease(), 1.5f), 1.f);
}

// The tolerance has to admit the steepest curves: a circular start gives about sqrt(2 * 1e-6) =
// 0.0014 here.
TEST_P(EveryEase, IsContinuousNearBothEnds) {
  // Expo jumps by 2^-10 at its ends by design of the standard curve; Circ is vertical there.
  EXPECT_NEAR(ApplyEase(ease(), 1e-6f), 0.f, 2e-3f);
  EXPECT_NEAR(ApplyEase(ease(), 1 - 1e-6f), 1.f, 2e-3f);
}

TEST_P(EveryEase, NameParsesBackToTheSameEase) {
  EXPECT_EQ(ParseEase(EaseName(ease())), ease());
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::Range(0, kEaseCount), NameOf);

TEST(Ease, InOutCurvesAreSymmetricAboutTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad, Ease::InOutCubic,
                        Ease::InOutQuart, Ease::InOutQuint, Ease::InOutExpo,
                        Ease::InOutCirc,  Ease::InOutBack,  Ease::InOutElastic,
                        Ease::InOutBounce};
  for (Ease e : inOut) {
    EXPECT_NEAR(ApplyEase(e, 0.5f), 0.5f, 1e-6f) << EaseName(e);
    // Symmetry means f(t) + f(1 - t) = 1; for InOutQuad, 0.25 gives 0.125 and 0.75 gives 0.875.
    for (float t : {0.1f, 0.23f, 0.37f, 0.49f})
      EXPECT_NEAR(ApplyEase(e, t) + ApplyEase(e, 1 - t), 1.f, 1e-5f) << EaseName(e) << " t=" << t;
  }
}

TEST(Ease, KnownValuesInBetween) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // InExpo at 0.5 is 2^-5 = 0.03125, and InBounce mirrors OutBounce: 1 - 0.765625 = 0.234375.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
      {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},
      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InExpo, 0.5f, 0.03125f},
      {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InCirc, 0.6f, 0.2f},
      {Ease::InBack, 0.5f, -0.0876975f},   // dips below the start
      {Ease::OutBack, 0.5f, 1.0876975f},   // overshoots the end
      {Ease::OutElastic, 0.1f, 1.25f},
      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBounce, 0.5f, 0.234375f},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease) << " t=" << c.t;
}

TEST(Ease, UnknownNameParsesToNothing) {
  EXPECT_FALSE(ParseEase("OutWobble").has_value());
  // Names are case-sensitive.
  EXPECT_FALSE(ParseEase("outback").has_value());
}

}  // namespace
}  // namespace engine
