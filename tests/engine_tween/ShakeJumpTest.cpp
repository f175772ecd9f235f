// Transform tweens, shakes and jumps.
#include <algorithm>
#include <cmath>

#include "TweenFixture.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {
namespace {

using ShakeJumpTest = TweenTest;

// The child's world target depends on its parent's scale in the same frame. With the parent
// stepped first, the last step sees scale 2 and places the child at local (100, 125), since (300 -
// 100) / 2 = 100 and (300 - 50) / 2 = 125. In the other order the parent's final step would push
// the child off its target.
TEST_F(ShakeJumpTest, TransformTweensMoveScaleAndTurnTheirObject) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetPosition({100, 50});
  SceneObject* child = SceneObject::Create("Child", parent);
  SceneObject* other = SceneObject::Create("Other");
  Tween::Scale(parent, 2.f, 1);       // tweens step in the order made: the parent first
  Tween::Move(child, {300, 300}, 1);  // world position, whatever the parent does
  Tween::LocalMove(other, {-20, 40}, 1);
  Tween::Rotate(other, 30, 1)->SetRelative();
  Run(1);
  EXPECT_EQ(parent->Scale(), (Vec2{2, 2}));
  EXPECT_NEAR(child->WorldPosition().x, 300.f, 1e-3f);
  EXPECT_NEAR(child->WorldPosition().y, 300.f, 1e-3f);
  EXPECT_EQ(other->Position(), (Vec2{-20, 40}));
  EXPECT_EQ(other->Rotation(), 30.f);
}

TEST_F(ShakeJumpTest, RelativeRotationTurnsPastFullCircles) {
  SceneObject* wheel = SceneObject::Create("Wheel");
  wheel->SetRotation(30);
  // 30 + (-30 - 1440) = -1440. The angle is neither wrapped nor shortened, so the wheel makes the
  // full four turns.
  Tween::Rotate(wheel, -30 - 4 * 360, 2)->SetRelative()->SetEase(Ease::OutQuad);
  Run(2);
  EXPECT_EQ(wheel->Rotation(), -1440.f);
}

TEST_F(ShakeJumpTest, ShakeStaysWithinItsStrengthAndEndsExactlyOnTheStart) {
  const Vec2 start{300.5f, -20.25f};
  SceneObject* meter = SceneObject::Create("Meter");
  meter->SetPosition(start);
  std::vector<Vec2> trail;
  // The strength limits each axis separately, so offsets are checked per axis, with 0.001 of slack
  // for rounding.
  Tween::ShakePosition(meter, 2, Vec2{10, 4})->OnUpdate([&] {
    trail.push_back(meter->Position() - start);
  });
  Run(2);
  // Two seconds at 64 frames per second give 128 updates, the last of them on the final frame.
  ASSERT_EQ(trail.size(), 128u);
  float most = 0;
  for (const Vec2& o : trail) {
    EXPECT_LE(std::abs(o.x), 10.001f);
    EXPECT_LE(std::abs(o.y), 4.001f);
    most = std::max(most, o.Length());
  }
  // Without a lower bound, a shake that never moved would pass the checks above.
  EXPECT_GT(most, 3.f) << "it did shake";
  EXPECT_EQ(meter->Position(), start);
}

TEST_F(ShakeJumpTest, ShakeFadesOutWhenAskedAndKeepsItsSizeOtherwise) {
  for (bool fadeOut : {true, false}) {
    Engine::Reset();
    // Both passes use the same seed after a reset, so the fade flag is the only setting that
    // differs.
    Random::Seed(99);
    float v = 1;
    std::vector<float> seen;
    Tween::Shake(Get(v), Set(v), 2, 0.5f, 10, 90, fadeOut)->OnUpdate([&] {
      seen.push_back(std::abs(v - 1));
    });
    Run(2);
    ASSERT_EQ(seen.size(), 128u);
    // The first 32 samples cover the opening half second. The late window is also 32 samples but
    // leaves out the last 8, because v returns to exactly 1 with or without fading. The size check
    // above keeps these iterator offsets in range.
    const float early = *std::max_element(seen.begin(), seen.begin() + 32);
    const float late = *std::max_element(seen.end() - 40, seen.end() - 8);
    if (fadeOut) {
      EXPECT_LT(late, early * 0.5f);
    } else {
      EXPECT_GT(late, early * 0.5f);
    }
    EXPECT_EQ(v, 1.f);
  }
}

TEST_F(ShakeJumpTest, ShakesRepeatExactlyWithTheSameSeed) {
  // The trails are compared without a tolerance: the same seed and the same steps must give
  // identical floats.
  std::vector<Vec2> runs[2];
  for (auto& trail : runs) {
    Engine::Reset();
    Random::Seed(2024);
    SceneObject* meter = SceneObject::Create("Meter");
    meter->SetScale(1);
    Tween::ShakeScale(meter, 2, 0.1f, 10, 90, true)->OnUpdate([&trail, meter] {
      trail.push_back(meter->Scale());
    });
    Run(2);
    EXPECT_EQ(meter->Scale(), (Vec2{1, 1}));
  }
  EXPECT_EQ(runs[0], runs[1]);
  // A different seed must give a different trail, or the match above would prove nothing about the
  // random source.
  Random::Seed(7);
  std::vector<Vec2> other;
  SceneObject* meter = SceneObject::Create("Meter2");
  Tween::ShakeScale(meter, 2, 0.1f)->OnUpdate([&] { other.push_back(meter->Scale()); });
  Run(2);
  EXPECT_NE(runs[0], other);
}

TEST_F(ShakeJumpTest, RotationShakeReturnsToTheStartAngle) {
  SceneObject* bell = SceneObject::Create("Bell");
  bell->SetRotation(12.5f);
  float widest = 0;
  Tween::ShakeRotation(bell, 1, 15)->OnUpdate([&] {
    widest = std::max(widest, std::abs(bell->Rotation() - 12.5f));
  });
  Run(1);
  EXPECT_GT(widest, 1.f);
  EXPECT_LE(widest, 15.001f);
  EXPECT_EQ(bell->Rotation(), 12.5f);
}

TEST_F(ShakeJumpTest, JumpHopsUpTheScreenAndLandsExactlyOnTheEnd) {
  SceneObject* stack = SceneObject::Create("Stack");
  stack->SetPosition({0, 100});
  // Two hops in 1 s take 0.5 s each, so the tops come at 0.25 s and 0.75 s. y grows down the
  // screen, so a hop of 40 from 100 peaks at 60.
  Tween::LocalJump(stack, {64, 100}, 40, 2, 1)->SetEase(Ease::Linear);
  Run(0.25);  // top of the first hop
  EXPECT_FLOAT_EQ(stack->Position().x, 16.f);
  EXPECT_FLOAT_EQ(stack->Position().y, 60.f);
  Run(0.25);  // between the hops: on the line
  EXPECT_FLOAT_EQ(stack->Position().x, 32.f);
  EXPECT_FLOAT_EQ(stack->Position().y, 100.f);
  Run(0.25);
  EXPECT_FLOAT_EQ(stack->Position().y, 60.f);
  Run(0.25);
  EXPECT_EQ(stack->Position(), (Vec2{64, 100}));
}

TEST_F(ShakeJumpTest, WorldJumpLandsOnTheWorldPoint) {
  SceneObject* parent = SceneObject::Create("Parent");
  parent->SetPosition({500, 500});
  parent->SetScale(2);
  SceneObject* coin = SceneObject::Create("Coin", parent);
  // The world point has to be turned into the parent's space: (100 - 500) / 2 = -200 and (200 -
  // 500) / 2 = -150. The division is why the result is compared with a small tolerance.
  Tween::Jump(coin, {100, 200}, 50, 1, 0.5f);
  Run(0.5);
  EXPECT_NEAR(coin->WorldPosition().x, 100.f, 1e-3f);
  EXPECT_NEAR(coin->WorldPosition().y, 200.f, 1e-3f);
}

}  // namespace
}  // namespace engine::testing
