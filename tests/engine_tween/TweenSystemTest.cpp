// The tween system: kill by target, kill all, links to scene objects, clocks, engine reset and
// callbacks that change the set of tweens while it is being stepped.
#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine::testing {
namespace {

using TweenSystemTest = TweenTest;

TEST_F(TweenSystemTest, KillByTargetKillsOnlyThatTargetsTweens) {
  float a = 0, b = 0, c = 0;
  int kills = 0;
  Tween::To(Get(a), Set(a), 1.f, 1)->SetTarget(&a)->OnKill([&] { ++kills; });
  // The target is a tag, independent of the value being tweened: this one changes b but is tagged
  // with &a, so killing &a stops both.
  Tween::To(Get(b), Set(b), 1.f, 1)->SetTarget(&a)->OnKill([&] { ++kills; });
  Tween::To(Get(c), Set(c), 1.f, 1)->SetTarget(&c);
  Run(0.5);
  EXPECT_TRUE(Tweens::IsTweening(&a));
  EXPECT_EQ(Tweens::Kill(&a), 2);
  EXPECT_EQ(kills, 2);
  EXPECT_FALSE(Tweens::IsTweening(&a));
  const float frozen = a;
  Run(1);
  EXPECT_EQ(a, frozen);
  EXPECT_EQ(c, 1.f);
  // A null target matches nothing and is not a wildcard.
  EXPECT_EQ(Tweens::Kill(nullptr), 0);
}

// No SetTarget is called here: transform tweens use their object as the target. Completing through
// Kill sets the end values and runs the callbacks at once, in the order the tweens were made.
TEST_F(TweenSystemTest, KillByTargetCanCompleteAndFindsTransformTweensByTheirObject) {
  SceneObject* icon = SceneObject::Create("Icon");
  Tween::LocalMove(icon, {10, 20}, 1)->OnComplete(Note("moved"));
  Tween::Scale(icon, 3.f, 1)->OnComplete(Note("scaled"));
  Run(0.25);
  EXPECT_EQ(Tweens::Kill(icon, true), 2);
  EXPECT_EQ(icon->Position(), (Vec2{10, 20}));
  EXPECT_EQ(icon->Scale(), (Vec2{3, 3}));
  EXPECT_EQ(events, (std::vector<std::string>{"moved", "scaled"}));
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The sequence loops forever, so completing it can only mean finishing the current loop, which
// leaves y at 8. Both tweens are at 4 when stopped, and OnKill runs once with or without
// completion.
TEST_F(TweenSystemTest, KillAllStopsEverythingAndCanCompleteInstead) {
  for (bool complete : {false, true}) {
    Engine::Reset();
    float x = 0, y = 0;
    int completed = 0, killed = 0;
    Tween::To(Get(x), Set(x), 8.f, 1)->SetEase(Ease::Linear)->OnComplete([&] { ++completed; });
    Tween::Sequence()->Append(Tween::To(Get(y), Set(y), 8.f, 1)->SetEase(Ease::Linear))
        ->SetLoops(-1)
        ->OnKill([&] { ++killed; });
    Run(0.5);
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    EXPECT_EQ(Tweens::KillAll(complete), 2);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    Run(1);
    EXPECT_EQ(x, complete ? 8.f : 4.f);
    EXPECT_EQ(y, complete ? 8.f : 4.f);
    EXPECT_EQ(completed, complete ? 1 : 0);
    EXPECT_EQ(killed, 1);
  }
}

TEST_F(TweenSystemTest, LinkedTweenDiesWithItsObjectAndNeverTouchesItAgain) {
  struct Counter : Component {
    float value = 0;
  };
  SceneObject* object = SceneObject::Create("Counter");
  auto* counter = object->AddComponent<Counter>();
  int writesAfterDeath = 0;
  bool dead = false;
  // The lambdas hold a raw pointer to the component, which is gone after the destroy. The setter
  // therefore only counts once `dead` is set, so a late write shows up as a failed check instead
  // of touching freed memory.
  auto t = Tween::To([counter] { return counter->value; },
                     [&, counter](float v) {
                       if (dead) ++writesAfterDeath;
                       else counter->value = v;
                     },
                     1.f, 2)
               ->SetLink(counter)
               ->OnKill(Note("killed"));
  Run(0.5);
  SceneObject::Destroy(object);  // outside a frame: at once
  dead = true;
  Run(1);
  EXPECT_EQ(writesAfterDeath, 0);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(events, (std::vector<std::string>{"killed"}));
}

// The object destroys itself during its own eighth update, while the frame is still running. The
// shake would last 5 s but only 1 s is run, so it can only have ended through its link.
TEST_F(TweenSystemTest, LinkedTweenOfAnObjectDestroyedMidFrameStopsTheNextFrame) {
  struct SelfDestruct : Component {
    int frames = 0;
    void OnUpdate() override {
      if (++frames == 8) SceneObject::Destroy(Owner());
    }
  };
  SceneObject* object = SceneObject::Create("Box");
  object->AddComponent<SelfDestruct>();
  auto t = Tween::ShakePosition(object, 5, 3.f);  // linked to its object
  Run(1);
  EXPECT_FALSE(t->IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// With the time scale at 0 a game-time tween does not even start, while the real-time tween and
// the delayed call run on.
TEST_F(TweenSystemTest, RealTimeTweensRunWhileGameTimeIsStopped) {
  Time::SetTimeScale(0);
  float game = 0, real = 0;
  bool gameStarted = false, called = false;
  Tween::To(Get(game), Set(game), 1.f, 0.5f)->OnStart([&] { gameStarted = true; });
  Tween::To(Get(real), Set(real), 1.f, 0.5f)->SetRealTime();
  Tween::DelayedCall(0.25f, [&] { called = true; })->SetRealTime();
  Run(1);
  EXPECT_EQ(game, 0.f);
  EXPECT_FALSE(gameStarted);
  EXPECT_EQ(real, 1.f);
  EXPECT_TRUE(called);
  Time::SetTimeScale(2);  // game time runs twice as fast as real time
  // 0.25 s of real time at scale 2 is 0.5 s of game time, exactly the length of the waiting tween.
  Run(0.25);
  EXPECT_EQ(game, 1.f);
}

// Tweens step in the order they were made, so when a completes on its 32nd frame, b has already
// been stepped and c has not. Neither may be stepped again: b's recorder must stay empty and c
// must keep its value. d covers the remaining case, a tween killing itself from its own update.
TEST_F(TweenSystemTest, ACallbackMayKillOtherTweensAndItselfDuringTheStep) {
  float a = 0, b = 0, c = 0, d = 0;
  std::vector<float> bAfterKill;
  bool killedB = false;
  auto tb = Tween::To(Get(b), Set(b), 1.f, 2)->OnUpdate([&] {
    if (killedB) bAfterKill.push_back(b);
  });
  // Declared before it is assigned, because a's callback captures it by reference and uses it only
  // later, once c exists.
  std::shared_ptr<Tween> tc;
  auto ta = Tween::To(Get(a), Set(a), 1.f, 0.5f)->OnComplete([&] {
    tb->Kill();  // made before this one
    tc->Kill();  // made after this one, not yet stepped this frame
    killedB = true;
  });
  tc = Tween::To(Get(c), Set(c), 1.f, 2)->OnKill(Note("c killed"));
  std::shared_ptr<Tween> td;
  td = Tween::To(Get(d), Set(d), 1.f, 2)->OnUpdate([&] {
    // With the default OutQuad over 2 s, d passes 0.2 at about 0.21 s, so it stops well below 0.5.
    if (d > 0.2f) td->Kill();
  });
  Run(1);
  const float cWhenKilled = c;
  Run(1);
  EXPECT_TRUE(bAfterKill.empty());
  EXPECT_EQ(c, cWhenKilled);
  EXPECT_LT(c, 1.f);
  EXPECT_EQ(events, (std::vector<std::string>{"c killed"}));
  EXPECT_FALSE(td->IsActive());
  EXPECT_LT(d, 0.5f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenSystemTest, ACallbackMayKillAllAndStartNewTweensDuringTheStep) {
  float x = 0, y = 0, z = 0;
  int frameOfNewStart = -1;
  Tween::To(Get(z), Set(z), 1.f, 5);
  // KillAll here also covers the tween whose callback is running. The new tween is made after it,
  // so it survives, but it must wait for the next frame.
  Tween::To(Get(x), Set(x), 1.f, 0.25f)->OnComplete([&] {
    Tweens::KillAll();
    Tween::To(Get(y), Set(y), 1.f, 0.25f)->OnStart([&] {
      frameOfNewStart = static_cast<int>(Time::FrameCount());
    });
  });
  // A quarter second is 16 frames, counted from 0, so the last one has number 15 and the new tween
  // starts in frame 16.
  Run(0.25);  // x completes in frame 15
  EXPECT_EQ(Tweens::ActiveCount(), 1) << "only the new tween";
  EXPECT_EQ(frameOfNewStart, -1) << "a tween made during the step starts at the next one";
  const float zWhenKilled = z;
  Run(0.5);
  EXPECT_EQ(frameOfNewStart, 16);
  EXPECT_EQ(y, 1.f);
  EXPECT_EQ(z, zWhenKilled);
}

// Unlike KillAll, a reset is silent: neither OnKill nor OnComplete runs, and the pending delayed
// call is dropped.
TEST_F(TweenSystemTest, EngineResetKillsEveryTweenWithoutCallingBack) {
  float x = 0;
  Tween::To(Get(x), Set(x), 1.f, 1)->OnKill(Note("kill"))->OnComplete(Note("complete"));
  Tween::DelayedCall(0.5f, Note("call"));
  Run(0.25);
  Engine::Reset();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
  Run(2);
  EXPECT_TRUE(events.empty());
  EXPECT_FLOAT_EQ(x, 1 - 0.75f * 0.75f);  // OutQuad at a quarter, untouched since
}

TEST_F(TweenSystemTest, ATweenMadeInAComponentUpdateStepsInThatSameFrame) {
  struct Starter : Component {
    float x = 0;
    bool done = false;
    void OnUpdate() override {
      // The `done` flag keeps this to one tween; without it each update would add another. The
      // link ends the tween with the component, whose `this` the lambdas hold.
      if (!done) Tween::To([this] { return x; }, [this](float v) { x = v; }, 1.f, 1)
                     ->SetEase(Ease::Linear)
                     ->SetLink(this);
      done = true;
    }
  };
  auto* starter = SceneObject::Create("Starter")->AddComponent<Starter>();
  Frames(1);  // OnStart, then OnUpdate makes the tween, then the tween system steps it
  // One step of a 1 s linear tween gives 1/64. A value of 0 would mean the tween system ran before
  // the component updates.
  EXPECT_FLOAT_EQ(starter->x, static_cast<float>(kStep));
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(TweenSystemTest, DeadTweensLetGoOfWhatTheirCallbacksHold) {
  float x = 0;
  auto token = std::make_shared<int>(1);
  std::weak_ptr<int> watched = token;
  auto t = Tween::To(Get(x), Set(x), 1.f, 0.5f);
  // The tween owns the callback and the callback owns the tween, so reference counting alone could
  // never free them. The tween has to drop its callbacks when it dies.
  t->OnComplete([t, token] { (void)t; });  // holds its own handle: a cycle until it dies
  std::weak_ptr<Tween> handle = t;
  // Both local owners are released, so from here only the tween and its callback can keep the
  // token alive.
  t.reset();
  token.reset();
  Run(0.25);
  EXPECT_FALSE(watched.expired());
  Run(0.5);
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(handle.expired());
}

}  // namespace
}  // namespace engine::testing

namespace engine::testing {
namespace {

TEST_F(TweenSystemTest, ATweenMayCompleteItselfFromItsOwnUpdate) {
  float x = 0;
  std::shared_ptr<Tween> t;
  // OutQuad gives about 1.21 on the fourth frame, the first value above 1. Complete is then called
  // from inside the update, and x = 10 still meets the condition, so a repeated update must not
  // start another completion. Folded hides how often "update" was noted.
  t = Tween::To(Get(x), Set(x), 10.f, 1)
          ->OnUpdate([&] {
            events.push_back("update");
            if (x > 1) t->Complete();
          })
          ->OnComplete(Note("complete"))
          ->OnKill(Note("kill"));
  Run(1);
  EXPECT_EQ(x, 10.f);
  EXPECT_EQ(Folded(), (std::vector<std::string>{"update", "complete", "kill"}));
}

TEST_F(TweenSystemTest, ASequenceCallbackMayCompleteItsOwnSequence) {
  float x = 0, y = 0;
  std::shared_ptr<Sequence> s = Tween::Sequence();
  s->Append(Tween::To(Get(x), Set(x), 1.f, 1))
      ->AppendCallback([&] { s->Complete(); })
      ->Append(Tween::To(Get(y), Set(y), 1.f, 1)->OnComplete(Note("y done")))
      ->OnComplete(Note("seq done"));
  // y would normally end at 2 s, so finding it done at 1.25 s shows that Complete did it.
  Run(1.25);
  EXPECT_EQ(x, 1.f);
  EXPECT_EQ(y, 1.f);
  EXPECT_EQ(events, (std::vector<std::string>{"y done", "seq done"}));
  EXPECT_FALSE(s->IsActive());
}

}  // namespace
}  // namespace engine::testing
