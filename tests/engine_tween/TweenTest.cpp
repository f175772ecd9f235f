// Single tweens: values, easing, delays, loops, from/relative, callbacks and control.
#include <cstdint>

#include "TweenFixture.h"

namespace engine::testing {
namespace {

// ---- End values and progress ---------------------------------------------------------------------

TEST_F(TweenTest, ReachesTheEndValueExactlyWhateverTheFrameLength) {
  // Several of these frame lengths do not divide the durations, so the last step overshoots the
  // end. The values are compared exactly, which means the last step must deliver the end value
  // itself and not a rounded interpolation.
  for (double step : {1.0 / 60, 0.02, 0.1, 1.0 / 64, 0.3, 0.7}) {
    Engine::Reset();
    app.SetFrameSeconds(step);
    float f = 0.1f;
    double d = -3.3;
    int64_t n = 7;
    Vec2 v{0.3f, -1.1f};
    Color c = Color::FromHex(0x123456, 0.1f);
    int completed = 0;
    // The longest tween lasts 1.3 s, so running 1.5 s ends them all. The cases also strain the
    // number types: 1e9 + 0.1 loses its fraction in a float, and 5'000'000'000 does not fit in 32
    // bits.
    Tween::To(Get(f), Set(f), 0.7f, 1.3f)->SetEase(Ease::OutBack);
    Tween::To(Get(d), Set(d), 1e9 + 0.1, 0.9f)->SetEase(Ease::InOutElastic);
    Tween::To(Get(n), Set(n), int64_t{5'000'000'000}, 1.f)->SetEase(Ease::OutBounce);
    Tween::To(Get(v), Set(v), Vec2{1919.9f, 0.7f}, 0.5f)->SetEase(Ease::InSine);
    Tween::To(Get(c), Set(c), Color::FromHex(0xfedcba, 0.9f), 1.f)
        ->OnComplete([&] { ++completed; });
    Run(1.5);
    EXPECT_EQ(f, 0.7f) << "step " << step;
    EXPECT_EQ(d, 1e9 + 0.1) << "step " << step;
    EXPECT_EQ(n, 5'000'000'000) << "step " << step;
    EXPECT_EQ(v, (Vec2{1919.9f, 0.7f})) << "step " << step;
    EXPECT_EQ(c, Color::FromHex(0xfedcba, 0.9f)) << "step " << step;
    EXPECT_EQ(completed, 1);
  }
}

// Adding 0.1 ten times in binary gives slightly less than 1, so a plain comparison with the
// duration would finish one frame late. The expected counts are 60, 50 and 10 frames.
TEST_F(TweenTest, CompletesOnTheFrameItsDurationIsReachedDespiteFloatDrift) {
  for (double step : {1.0 / 60, 0.02, 0.1}) {
    Engine::Reset();
    app.SetFrameSeconds(step);
    float x = 0;
    int frames = 0;
    bool done = false;
    auto t = Tween::To(Get(x), Set(x), 1.f, 1.f)->OnComplete([&] { done = true; });
    // The frame limit turns a tween that never completes into a failed check instead of a hang.
    while (!done && frames < 1000) {
      app.Step();
      ++frames;
    }
    EXPECT_EQ(frames, static_cast<int>(std::lround(1.0 / step))) << "step " << step;
    EXPECT_FALSE(t->IsActive());
  }
}

TEST_F(TweenTest, ProgressFollowsTheEaseAndDefaultsToOutQuad) {
  float linear = 0, quad = 0, fallback = 0;
  Tween::To(Get(linear), Set(linear), 10.f, 1.f)->SetEase(Ease::Linear);
  Tween::To(Get(quad), Set(quad), 10.f, 1.f)->SetEase(Ease::InQuad);
  Tween::To(Get(fallback), Set(fallback), 10.f, 1.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(linear, 5.f);
  EXPECT_FLOAT_EQ(quad, 2.5f);
  // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, the mirror of InQuad's 0.25.
  EXPECT_FLOAT_EQ(fallback, 7.5f);
}

TEST_F(TweenTest, CustomCurveShapesProgress) {
  float x = 0;
  // Any function from progress to progress will do as an ease: 0.5 cubed is 0.125, and 0.125 * 8 =
  // 1.
  Tween::To(Get(x), Set(x), 8.f, 1.f)->SetEase([](float t) { return t * t * t; });
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 1.f);
  Run(0.5);
  EXPECT_EQ(x, 8.f);
}

TEST_F(TweenTest, ValueTypeComesFromTheGetterSoIntLiteralsTweenFloats) {
  float alpha = 1;
  // Both literals are ints. If they decided the value type, alpha could not take the value 0.75.
  Tween::To(Get(alpha), Set(alpha), 0, 1)->SetEase(Ease::Linear);
  Run(0.25);
  EXPECT_FLOAT_EQ(alpha, 0.75f);
}

TEST_F(TweenTest, IntegerValuesAreRounded) {
  int coins = 0;
  std::vector<int> shown;
  Tween::To(Get(coins), Set(coins), 10, 1.f)->SetEase(Ease::Linear)->OnUpdate([&] {
    shown.push_back(coins);
  });
  Run(0.25);
  EXPECT_EQ(coins, 3);  // 2.5 rounds away from zero
  Run(1);
  EXPECT_EQ(coins, 10);
  // Rounding must not make a rising counter step back at any frame.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
}

TEST_F(TweenTest, ZeroDurationJumpsToTheEndAtTheFirstStep) {
  float x = 1;
  int completed = 0;
  // Creating the tween writes nothing, even with no duration; the value changes and OnComplete
  // runs on the first step.
  Tween::To(Get(x), Set(x), 4.f, 0.f)->OnComplete([&] { ++completed; });
  EXPECT_EQ(x, 1.f);
  Frames(1);
  EXPECT_EQ(x, 4.f);
  EXPECT_EQ(completed, 1);
}

// ---- Start values, delays ----------------------------------------------------------------------

TEST_F(TweenTest, DelayHoldsTheValueAndTheStartValueIsReadWhenItEnds) {
  float x = 0;
  bool started = false;
  Tween::To(Get(x), Set(x), 10.f, 1.f)
      ->SetDelay(0.5f)
      ->SetEase(Ease::Linear)
      ->OnStart([&] { started = true; });
  Run(0.25);
  EXPECT_EQ(x, 0.f);
  EXPECT_FALSE(started);
  x = 4;  // someone else moves the value during the delay
  // The delay ends on exactly this frame. The start value is read now, so the 4 written meanwhile
  // is used and not the 0 from creation.
  Run(0.25);
  EXPECT_TRUE(started);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 7.f);  // from 4 to 10, half-way
  Run(0.5);
  EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
  float x = 3;
  // The end is 3 + 4 = 7; taken as an absolute value it would be 4.
  Tween::To(Get(x), Set(x), 4.f, 1.f)->SetRelative();
  Run(1);
  EXPECT_EQ(x, 7.f);
}

TEST_F(TweenTest, FromJumpsToTheGivenValueAtOnceAndTweensBack) {
  struct Case {
    bool relative;
    float jumpsTo;
  };
  for (auto c : {Case{false, 0.f}, Case{true, 15.f}}) {
    Engine::Reset();
    float x = 10;
    // From swaps the ends: the given value becomes the start, and the current value, 10, becomes
    // the goal. In the relative case the start is 10 + 5 = 15, which makes the halfway value 12.5.
    Tween::To(Get(x), Set(x), c.relative ? 5.f : 0.f, 1.f)->SetEase(Ease::Linear)->From(c.relative);
    EXPECT_EQ(x, c.jumpsTo) << "before any frame";
    Run(0.5);
    EXPECT_FLOAT_EQ(x, (c.jumpsTo + 10) / 2);
    Run(0.5);
    EXPECT_EQ(x, 10.f);
  }
}

// ---- Loops ---------------------------------------------------------------------------------------

TEST_F(TweenTest, LoopsEndAccordingToTheirTypeAndCount) {
  struct Case {
    int loops;
    LoopType type;
    float at1_25;  // value 1.25 s in, a quarter into the second loop
    float atEnd;
  };
  const Case cases[] = {
      {2, LoopType::Restart, 2.5f, 10.f},
      {3, LoopType::Restart, 2.5f, 10.f},
      {2, LoopType::Yoyo, 7.5f, 0.f},   // even count: back at the start
      {3, LoopType::Yoyo, 7.5f, 10.f},  // odd count: at the end
  };
  for (const auto& c : cases) {
    Engine::Reset();
    float x = 0;
    int loopsDone = 0, completed = 0;
    Tween::To(Get(x), Set(x), 10.f, 1.f)
        ->SetEase(Ease::Linear)
        ->SetLoops(c.loops, c.type)
        ->OnStepComplete([&] { ++loopsDone; })
        ->OnComplete([&] { ++completed; });
    Run(1.25);
    EXPECT_FLOAT_EQ(x, c.at1_25) << c.loops << " loops";
    // This brings the total to 1.25 s beyond the last loop, so an extra loop or a second
    // completion would be counted.
    Run(c.loops);
    EXPECT_EQ(x, c.atEnd) << c.loops << " loops";
    EXPECT_EQ(loopsDone, c.loops);
    EXPECT_EQ(completed, 1);
  }
}

TEST_F(TweenTest, YoyoPlaysTheEaseBackwardsOnTheWayBack) {
  float x = 0;
  Tween::To(Get(x), Set(x), 10.f, 1.f)->SetEase(Ease::InQuad)->SetLoops(2, LoopType::Yoyo);
  // 0.5 s into the way back is the same point as 0.5 s on the way out: 10 * 0.25 = 2.5. Easing the
  // return trip afresh would give 7.5.
  Run(1.5);
  EXPECT_FLOAT_EQ(x, 2.5f);  // the mirror of 0.5 s on the way out
}

TEST_F(TweenTest, EndlessLoopsKeepGoingUntilKilled) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo}) {
    Engine::Reset();
    float x = 0;
    int loopsDone = 0;
    bool completed = false;
    auto t = Tween::To(Get(x), Set(x), 10.f, 1.f)
                 ->SetEase(Ease::Linear)
                 ->SetLoops(-1, type)
                 ->OnStepComplete([&] { ++loopsDone; })
                 ->OnComplete([&] { completed = true; });
    Run(20.25);
    EXPECT_TRUE(t->IsPlaying());
    EXPECT_EQ(loopsDone, 20);
    EXPECT_FLOAT_EQ(x, 2.5f);  // loop 20 is even: forwards in both types
    EXPECT_FALSE(completed);
    // An endless tween has no final loop to jump to, so completing it finishes the one in
    // progress. That loop runs forwards here, which is why both types end at 10.
    t->Complete();  // ends with the current loop
    EXPECT_EQ(x, 10.f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(t->IsActive());
  }
}

// ---- Callbacks -----------------------------------------------------------------------------------

TEST_F(TweenTest, CallbacksRunInOrderStartUpdateStepCompleteKill) {
  // The delay and two loops take 0.25 + 2 * 0.5 = 1.25 s. OnStart runs once and not per loop, and
  // the last loop still reports its step before completion. Folded merges the many updates in a
  // row into one entry.
  float x = 0;
  Tween::To(Get(x), Set(x), 1.f, 0.5f)
      ->SetDelay(0.25f)
      ->SetLoops(2)
      ->OnStart(Note("start"))
      ->OnUpdate(Note("update"))
      ->OnStepComplete(Note("step"))
      ->OnComplete(Note("complete"))
      ->OnKill(Note("kill"));
  Run(0.125);
  EXPECT_TRUE(events.empty()) << "nothing during the delay";
  Run(2);
  EXPECT_EQ(Folded(), (std::vector<std::string>{"start", "update", "step", "update", "step",
                                                "complete", "kill"}));
}

TEST_F(TweenTest, OnUpdateSeesTheValueAlreadyApplied) {
  float x = 0;
  std::vector<float> seen;
  Tween::To(Get(x), Set(x), 1.f, 0.25f)->SetEase(Ease::Linear)->OnUpdate([&] {
    seen.push_back(x);
  });
  Run(1);
  // A quarter second is 16 frames, so the first update must already see 1/16 and the last one
  // exactly 1.
  ASSERT_EQ(seen.size(), 16u);
  EXPECT_FLOAT_EQ(seen.front(), 1.f / 16);
  EXPECT_EQ(seen.back(), 1.f);
}

// ---- Control -------------------------------------------------------------------------------------

TEST_F(TweenTest, KillStopsWhereItIsAndCallsOnlyOnKill) {
  float x = 0;
  auto t = Tween::To(Get(x), Set(x), 10.f, 1.f)
               ->SetEase(Ease::Linear)
               ->OnComplete(Note("complete"))
               ->OnKill(Note("kill"));
  Run(0.5);
  // A plain kill leaves the value where it is, at 5, and skips OnComplete.
  t->Kill();
  Run(1);
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_EQ(events, (std::vector<std::string>{"kill"}));
  EXPECT_FALSE(t->IsActive());
  t->Kill();  // dead handles are harmless
  t->Complete();
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TweenTest, KillWithCompleteAndCompleteJumpToTheEnd) {
  for (bool viaKill : {true, false}) {
    Engine::Reset();
    // `events` belongs to the fixture, so an engine reset does not empty it between the two
    // passes.
    events.clear();
    float x = 0;
    auto t = Tween::To(Get(x), Set(x), 10.f, 1.f)
                 ->SetLoops(3, LoopType::Yoyo)
                 ->SetDelay(1)
                 ->OnStart(Note("start"))
                 ->OnComplete(Note("complete"))
                 ->OnKill(Note("kill"));
    Run(0.5);  // still in the delay
    // The tween has not started yet, so completing it must skip the rest of the delay and still
    // run OnStart before OnComplete. Three yoyo loops are an odd number, so the final value is 10
    // and not 0.
    viaKill ? t->Kill(true) : t->Complete();
    EXPECT_EQ(x, 10.f);
    EXPECT_EQ(Folded(), (std::vector<std::string>{"start", "complete", "kill"}));
    EXPECT_FALSE(t->IsActive());
  }
}

TEST_F(TweenTest, PauseFreezesAndPlayGoesOnFromThere) {
  float x = 0;
  auto t = Tween::To(Get(x), Set(x), 10.f, 1.f)->SetEase(Ease::Linear);
  Run(0.25);
  // A paused tween is still active but not playing. The 5 s that pass meanwhile are not caught up
  // later: after Play it needs another 0.25 s to get from 2.5 to 5.
  t->Pause();
  EXPECT_TRUE(t->IsActive());
  EXPECT_FALSE(t->IsPlaying());
  Run(5);
  EXPECT_FLOAT_EQ(x, 2.5f);
  t->Play();
  Run(0.25);
  EXPECT_FLOAT_EQ(x, 5.f);
  Run(0.5);
  EXPECT_EQ(x, 10.f);
}

TEST_F(TweenTest, SettingsAfterTheStartAreIgnoredWithAWarning) {
  float x = 0;
  auto t = Tween::To(Get(x), Set(x), 10.f, 1.f)->SetEase(Ease::Linear);
  Run(0.5);
  // Each refused setting logs one line and still returns the tween, so the chain goes on. The
  // tween then ends at 1 s as first planned, with no delay or extra loops.
  t->SetDelay(3)->SetLoops(4);
  EXPECT_EQ(logs.size(), 2u);
  Run(0.5);
  EXPECT_EQ(x, 10.f);
  EXPECT_FALSE(t->IsActive());
}

}  // namespace
}  // namespace engine::testing
