// Sequences: placement (append, join, insert, intervals), callbacks, loops, nesting, control.
#include "TweenFixture.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {
namespace {

// A linear tween of `v` to `end` over `seconds` that notes "<name> start" / "<name> done".
class SequenceTest : public TweenTest {
 protected:
  // Linear easing keeps the midpoints easy to work out, since the default curve is not linear.
  // Without a name nothing is noted, so tests that compare `events` exactly see only the entries
  // they asked for. The tween works on `v` by reference, so `v` must outlive it.
  Tween::Handle Lin(float& v, float end, float seconds, std::string name = {}) {
    auto t = Tween::To(Get(v), Set(v), end, seconds)->SetEase(Ease::Linear);
    if (!name.empty()) t->OnStart(Note(name + " start"))->OnComplete(Note(name + " done"));
    return t;
  }
};

// The second tween takes its start value when its turn comes, not when it is built: x is 0 while
// building, yet at 1.5 s it is halfway from 10 to 20.
TEST_F(SequenceTest, AppendedTweensPlayOneAfterTheOtherFromWhereThePreviousLeft) {
  float x = 0;
  auto s = Tween::Sequence();
  s->Append(Lin(x, 10, 1, "a"))->Append(Lin(x, 20, 1, "b"))->OnComplete(Note("seq done"));
  EXPECT_FLOAT_EQ(s->Duration(), 2.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 5.f);
  Run(1);
  EXPECT_FLOAT_EQ(x, 15.f);
  Run(0.5);
  EXPECT_EQ(x, 20.f);
  EXPECT_EQ(events,
            (std::vector<std::string>{"a start", "a done", "b start", "b done", "seq done"}));
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, JoinPlaysWithTheLastAppendedAndInsertAtItsTime) {
  float x = 0, y = 0, z = 0;
  auto s = Tween::Sequence();
  // x runs over 0..1 and y joins it at 0 but lasts until 2, so the next append covers 2..3. The
  // insert covers 2.5..3.5 and so sets the total duration.
  s->Append(Lin(x, 10, 1))->Join(Lin(y, 10, 2))->Append(Lin(x, 0, 1))->Insert(2.5f, Lin(z, 10, 1));
  EXPECT_FLOAT_EQ(s->Duration(), 3.5f);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_FLOAT_EQ(y, 2.5f);
  Run(1);  // 1.5: the join is longer than the move it joined; the next append follows the join
  EXPECT_FLOAT_EQ(x, 10.f);
  EXPECT_FLOAT_EQ(y, 7.5f);
  Run(1.5);  // 3.0
  EXPECT_EQ(x, 0.f);  // 2..3 brought x back
  EXPECT_FLOAT_EQ(z, 5.f);
  Run(0.5);
  EXPECT_EQ(z, 10.f);
  EXPECT_EQ(y, 10.f);
}

TEST_F(SequenceTest, IntervalsShiftWhatFollowsAndPrependShiftsEverything) {
  float x = 0;
  auto s = Tween::Sequence();
  // The tween first sits at 0.5..1.5, then the prepended interval moves it to 0.75..1.75. That is
  // why x is still 0 at 0.75 s and halfway at 1.25 s.
  s->AppendInterval(0.5f)->Append(Lin(x, 10, 1))->PrependInterval(0.25f);
  EXPECT_FLOAT_EQ(s->Duration(), 1.75f);
  Run(0.75);
  EXPECT_EQ(x, 0.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 5.f);
  Run(0.5);
  EXPECT_EQ(x, 10.f);
  EXPECT_FALSE(s->IsActive());
}

// The position on the timeline decides the order, not the order of the calls: "at 0.5" is added
// after b but fires while a plays. Where times are equal, a tween ending there reports first, then
// the callback, then the tween starting there.
TEST_F(SequenceTest, CallbacksFireOnceInTimelineOrderAmongTheTweens) {
  float x = 0, y = 0;
  auto s = Tween::Sequence();
  s->AppendCallback(Note("at 0"))
      ->Append(Lin(x, 1, 1, "a"))
      ->AppendCallback(Note("at 1"))
      ->Append(Lin(y, 1, 1, "b"))
      ->InsertCallback(0.5f, Note("at 0.5"))
      ->AppendCallback(Note("at end"))
      ->OnComplete(Note("seq done"));
  Run(0.25);
  EXPECT_EQ(events, (std::vector<std::string>{"at 0", "a start"}));
  // Running well past the 2 s end also shows that nothing fires a second time.
  Run(5);
  EXPECT_EQ(events, (std::vector<std::string>{"at 0", "a start", "at 0.5", "a done", "at 1",
                                              "b start", "b done", "at end", "seq done"}));
}

TEST_F(SequenceTest, RestartLoopsPutTheTweensBackAndReplayTheirCallbacks) {
  float x = 0;
  int middles = 0, loopsDone = 0;
  auto s = Tween::Sequence();
  s->Append(Lin(x, 10, 1))
      ->AppendCallback([&] { ++middles; })
      ->Append(Lin(x, 20, 1))
      ->SetLoops(3)
      ->OnStepComplete([&] { ++loopsDone; });
  // One loop lasts 2 s, so 2.5 s is 0.5 s into the second. x has to be put back to 0 first for the
  // tween to give 5; the second middle callback is not due until 3 s.
  Run(2.5);  // half-way through the first tween of the second loop
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_EQ(middles, 1);
  EXPECT_EQ(loopsDone, 1);
  Run(4);
  EXPECT_EQ(x, 20.f);
  EXPECT_EQ(middles, 3);
  EXPECT_EQ(loopsDone, 3);
  EXPECT_FALSE(s->IsActive());
}

// On the way back the timeline position is 4 minus the elapsed time, and a callback fires when it
// is crossed in either direction.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwardsCallingBackOnTheWay) {
  float x = 0;
  int middles = 0;
  auto s = Tween::Sequence();
  s->Append(Lin(x, 10, 1))
      ->AppendCallback([&] { ++middles; })
      ->Append(Lin(x, 20, 1))
      ->SetLoops(2, LoopType::Yoyo);
  Run(1.5);
  EXPECT_FLOAT_EQ(x, 15.f);
  Run(1);  // 2.5: back at timeline 1.5
  EXPECT_FLOAT_EQ(x, 15.f);
  EXPECT_EQ(middles, 1);
  Run(1);  // 3.5: timeline 0.5, the callback at 1 was crossed backwards
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_EQ(middles, 2);
  Run(1);
  EXPECT_EQ(x, 0.f);  // two loops: back at the start
  EXPECT_FALSE(s->IsActive());
}

TEST_F(SequenceTest, EaseShapesTheWholeTimeline) {
  float x = 0;
  // The sequence's ease bends its own play head: InQuad turns 0.5 into 0.25, and the linear tween
  // inside then gives 2.5. No handle is kept, so the tween system must keep the sequence alive.
  Tween::Sequence()->Append(Lin(x, 10, 1))->SetEase(Ease::InQuad);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 2.5f);
}

TEST_F(SequenceTest, SequencesNestAndDelaysOfNestedTweensTakeTime) {
  float x = 0, y = 0;
  auto inner = Tween::Sequence();
  inner->Append(Lin(x, 10, 1))->Append(Lin(x, 0, 1));
  auto outer = Tween::Sequence();
  // The inner sequence takes 0..2, the delay 2..2.5 and y's movement 2.5..3.5, so a nested delay
  // counts towards the duration.
  outer->Append(inner)->Append(Lin(y, 10, 1)->SetDelay(0.5f))->OnComplete(Note("outer done"));
  EXPECT_FLOAT_EQ(outer->Duration(), 3.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 1);  // the sequence holds the rest
  Run(1.5);
  EXPECT_FLOAT_EQ(x, 5.f);
  Run(1);  // 2.5: inner done, y still in its delay
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(y, 0.f);
  Run(0.5);
  EXPECT_FLOAT_EQ(y, 5.f);
  Run(0.5);
  EXPECT_EQ(y, 10.f);
  EXPECT_EQ(events, (std::vector<std::string>{"outer done"}));
}

TEST_F(SequenceTest, NestedTweensAreControlledByTheSequenceOnly) {
  float x = 0;
  auto t = Lin(x, 10, 1);
  t->SetTarget(&x);
  auto s = Tween::Sequence();
  s->Append(t);
  // Once appended, the tween ignores its own Kill and Pause, and a kill by target does not find it
  // either. Its life now follows the sequence, as the last two lines of the test show.
  t->Kill();
  t->Pause();
  EXPECT_EQ(Tweens::Kill(&x), 0);
  Run(0.5);
  EXPECT_FLOAT_EQ(x, 5.f);
  EXPECT_TRUE(t->IsActive());
  s->Kill();
  EXPECT_FALSE(t->IsActive());
}

TEST_F(SequenceTest, CompleteRunsTheRestOfTheTimelineWithItsCallbacks) {
  float x = 0, y = 0;
  auto s = Tween::Sequence();
  s->Append(Lin(x, 10, 1, "a"))
      ->AppendCallback(Note("middle"))
      ->Append(Lin(y, 10, 1, "b"))
      ->OnComplete(Note("seq done"));
  Run(0.5);
  // Completing does not just jump to the end values: the remaining timeline is played in order, so
  // b still starts and finishes after the middle callback.
  s->Complete();
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(y, 10.f);
  EXPECT_EQ(events, (std::vector<std::string>{"a start", "a done", "middle", "b start", "b done",
                                              "seq done"}));
}

TEST_F(SequenceTest, ACallbackKillingItsSequenceStopsTheRest) {
  float x = 0;
  std::shared_ptr<Sequence> s = Tween::Sequence();
  // The lambda refers to `s` by reference, so the sequence does not own itself. The callback sits
  // at time 0 ahead of the tween, so after the kill "a start" must never appear.
  s->AppendCallback([&] { s->Kill(); })->Append(Lin(x, 10, 1, "a"))->OnKill(Note("killed"));
  Run(1);
  EXPECT_EQ(x, 0.f);
  EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
}

TEST_F(SequenceTest, ANestedTweenOfADestroyedObjectIsSkippedAndTheSequenceGoesOn) {
  SceneObject* doomed = SceneObject::Create("Doomed");
  SceneObject* kept = SceneObject::Create("Kept");
  auto s = Tween::Sequence();
  s->Append(Tween::LocalMove(doomed, {100, 0}, 1))
      ->Join(Tween::LocalMove(kept, {100, 0}, 1))
      ->OnComplete(Note("done"));
  Run(0.5);
  // Only the tween of the destroyed object drops out; its neighbour still reaches the end and the
  // sequence still completes.
  SceneObject::Destroy(doomed);
  Run(1);
  EXPECT_EQ(kept->Position(), (Vec2{100, 0}));
  EXPECT_EQ(events, (std::vector<std::string>{"done"}));
}

TEST_F(SequenceTest, BuildingRefusesStartedTweensAndStartedSequences) {
  float x = 0, y = 0;
  auto running = Lin(x, 1, 1);
  Frames(1);
  auto s = Tween::Sequence();
  // `running` has already been stepped, so it is refused with one log line and keeps playing
  // alone. After the next frame `s` counts as started too, and both later building calls add one
  // line each.
  s->Append(running);
  EXPECT_EQ(logs.size(), 1u);
  Frames(1);
  s->Append(Lin(y, 1, 1));
  s->AppendInterval(1);
  EXPECT_EQ(logs.size(), 3u);
  EXPECT_TRUE(running->IsActive());  // still a tween of its own
}

TEST_F(SequenceTest, DelayedCallRunsOnceAfterItsTime) {
  int calls = 0;
  Tween::DelayedCall(0.5f, [&] { ++calls; });
  // The call is due on frame 32 (0.5 * 64); 0.49 s stops short of it and the next 0.02 s reaches
  // it.
  Run(0.49);
  EXPECT_EQ(calls, 0);
  Run(0.02);
  EXPECT_EQ(calls, 1);
  Run(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, KilledDelayedCallNeverRunsAndKillWithCompleteRunsItNow) {
  int calls = 0;
  auto a = Tween::DelayedCall(1, [&] { ++calls; });
  // The different amounts tell the calls apart: a total of 10 means b ran once and a never did.
  auto b = Tween::DelayedCall(1, [&] { calls += 10; });
  Run(0.5);
  a->Kill();
  b->Kill(true);
  EXPECT_EQ(calls, 10);
  Run(1);
  EXPECT_EQ(calls, 10);
}

}  // namespace
}  // namespace engine::testing
