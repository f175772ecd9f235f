/*
 * Checks coroutines that a component runs across frames: when they resume, how waits measure time,
 * and what stops them. StartRoutine runs the body up to its first wait, and later frames carry it
 * on from there. Time moves only when the backend is stepped, 0.1 s at a time unless a test says
 * otherwise, so each expected log follows from adding up the steps.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Adds nothing of its own; Component supplies the calls that start and stop routines.
class Host : public Component {};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Reset();
    host = SceneObject::Create("host")->AddComponent<Host>();
  }
  void TearDown() override { Engine::Reset(); }

  std::vector<std::string> log;
  HeadlessBackend app{0.1};
  Host* host = nullptr;
};

// Logs after each wait, so the first entry comes no sooner than seconds after the start. The
// coroutine keeps only a reference to log, which must therefore outlive it.
Routine Ticker(std::vector<std::string>& log, double seconds, int count) {
  for (int i = 0; i < count; ++i) {
    co_await WaitSeconds(seconds);
    log.push_back("tick" + std::to_string(i));
  }
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenResumesInLaterFrames) {
  // Takes log as a parameter instead of capturing it: a coroutine keeps its parameters, but
  // captures stay in the lambda object.
  auto body = [](std::vector<std::string>& log) -> Routine {
    log.push_back("begin");
    co_await NextFrame();
    log.push_back("after frame");
  };
  host->StartRoutine(body(log));
  EXPECT_EQ(log, (std::vector<std::string>{"begin"}));
  app.Step();
  EXPECT_EQ(log.back(), "after frame");
}

TEST_F(RoutineTest, WaitSecondsFollowsGameTime) {
  host->StartRoutine(Ticker(log, 0.25, 3));
  app.Step();  // 0.1
  app.Step();  // 0.2
  EXPECT_TRUE(log.empty());
  // The 0.25 s wait ends between two frames, so it is noticed in the first frame past it, at 0.3
  // s.
  app.Step();  // 0.3
  EXPECT_EQ(log.size(), 1u);
  app.RunFor(1.0);
  EXPECT_EQ(log.size(), 3u);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
  auto real = [](std::vector<std::string>& log) -> Routine {
    co_await WaitRealSeconds(0.5);
    log.push_back("real");
  };
  host->StartRoutine(Ticker(log, 0.5, 1));
  host->StartRoutine(real(log));
  // Game time now stands still while real time goes on, so only the wait on real seconds can end
  // during the next 2 s.
  Time::SetTimeScale(0);
  app.RunFor(2.0);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  Time::SetTimeScale(1);
  app.RunFor(0.6);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "tick0"}));
}

TEST_F(RoutineTest, OneLongFrameResumesEachWaitOnlyOncePerFrame) {
  host->StartRoutine(Ticker(log, 1.0, 5));
  // Long enough for two 1 s waits, yet only the first ends. The second is timed from 2.5 s and so
  // due at 3.5 s: the 0.9 s step reaches 3.4 s, and the last 0.1 s completes it.
  app.Step(2.5);
  EXPECT_EQ(Time::DeltaTime(), 2.5f);
  EXPECT_EQ(log.size(), 1u) << "a routine steps at most once per frame";
  app.Step(0.9);
  EXPECT_EQ(log.size(), 1u) << "the next wait is timed from the resume";
  app.Step(0.1);
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, StopsWhenItsComponentIsDisabledOrDestroyed) {
  struct Case {
    const char* name;
    std::function<void(Host*)> end;
  };
  const Case cases[] = {
      {"disabled", [](Host* h) { h->SetEnabled(false); }},
      {"object deactivated", [](Host* h) { h->Owner()->SetActive(false); }},
      {"destroyed", [](Host* h) { Component::Destroy(h); }},
      {"object destroyed", [](Host* h) { SceneObject::Destroy(h->Owner()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own object, since the previous one has been disabled or destroyed.
    auto* h = SceneObject::Create(c.name)->AddComponent<Host>();
    std::vector<std::string> ticks;
    auto handle = h->StartRoutine(Ticker(ticks, 0.1, 100));
    app.Step();
    ASSERT_EQ(ticks.size(), 1u);
    c.end(h);
    // The routine counts as ended straight away, without another frame. The 1 s that follows would
    // otherwise bring about ten more ticks.
    EXPECT_FALSE(Engine::IsRunning(handle));
    app.RunFor(1.0);
    EXPECT_EQ(ticks.size(), 1u);
  }
}

TEST_F(RoutineTest, StoppedByHandleOrAllAtOnce) {
  std::vector<std::string> a, b;
  auto ha = host->StartRoutine(Ticker(a, 0.1, 100));
  host->StartRoutine(Ticker(b, 0.1, 100));
  app.Step();
  host->StopRoutine(ha);
  // Both routines ticked in the first frame; only b is left to tick in this one.
  app.Step();
  EXPECT_EQ(a.size(), 1u);
  EXPECT_EQ(b.size(), 2u);
  host->StopAllRoutines();
  app.RunFor(1.0);
  EXPECT_EQ(b.size(), 2u);
  host->StopRoutine(ha);  // stopping an ended routine is harmless
}

TEST_F(RoutineTest, NestedRoutinesRunToTheirEndBeforeTheParentGoesOn) {
  auto child = [](std::vector<std::string>& log) -> Routine {
    log.push_back("child start");
    co_await WaitSeconds(0.2);
    log.push_back("child end");
  };
  auto parent = [&](std::vector<std::string>& log) -> Routine {
    log.push_back("parent start");
    // The child runs up to its own wait within the parent's start, so both "start" entries are
    // there before any frame. The parent goes on only after the child's 0.2 s wait has ended.
    co_await child(log);
    log.push_back("parent end");
  };
  host->StartRoutine(parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start"}));
  app.RunFor(0.3);
  EXPECT_EQ(log, (std::vector<std::string>{"parent start", "child start", "child end",
                                           "parent end"}));
}

TEST_F(RoutineTest, WaitUntilChecksOncePerFrame) {
  int checks = 0;
  bool flag = false;
  // Captures by reference, so body and the locals it uses must stay in scope while the routine can
  // still resume.
  auto body = [&]() -> Routine {
    co_await WaitUntil([&] {
      ++checks;
      return flag;
    });
    log.push_back("done");
  };
  host->StartRoutine(body());
  app.Step();
  app.Step();
  // Two frames, two checks: starting the routine does not test the condition by itself.
  EXPECT_EQ(checks, 2);
  flag = true;
  app.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfOrDisableItsOwner) {
  RoutineHandle self;
  auto body = [&]() -> Routine {
    // Also lets StartRoutine return first, so that self holds the handle before it is used.
    co_await NextFrame();
    // Stopping from inside does not cut the body short: it runs on to its next wait and is never
    // resumed from there.
    host->StopRoutine(self);
    log.push_back("ran on after stop request");
    co_await NextFrame();
    log.push_back("must not run");
  };
  self = host->StartRoutine(body());
  app.RunFor(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"ran on after stop request"}));
  EXPECT_FALSE(host->IsRunning(self));
}

TEST_F(RoutineTest, RefusedOnAnInactiveComponent) {
  host->Owner()->SetActive(false);
  // The returned handle tests false, which is how a caller learns that the routine was not
  // started.
  EXPECT_FALSE(host->StartRoutine(Ticker(log, 0.1, 1)));
}

TEST_F(RoutineTest, FastForwardJumpsToTheNextTimer) {
  host->StartRoutine(Ticker(log, 3600, 1));
  const uint64_t before = Time::FrameCount();
  EXPECT_TRUE(app.FastForwardUntil([&] { return !log.empty(); }, 4000));
  // At 0.1 s a frame, 3600 s would take 36000 frames, so fewer than ten proves that the clock
  // jumped to the wait's end.
  EXPECT_LT(Time::FrameCount() - before, 10u);
  EXPECT_GE(Time::GameTime(), 3600);
}

}  // namespace
}  // namespace engine
