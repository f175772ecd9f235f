/*
 * Steps an animator through a small state graph and checks its state, the box's position and the
 * events raised. The trigger "Open" leads from Hidden to Open, the end of that clip leads on to
 * Shown, and "Close" leads back to Hidden from whichever state is current. Setting a trigger or a
 * bool changes nothing by itself; the next Advance acts on it. One test lets the app's frames
 * advance the animator instead, and the last one samples tracks without an animator.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/Animator.h"

namespace engine {
namespace {

// An animator on "Panel" whose child "Box" the clips move: "Hidden" (x stays 0), "Open"
// (x 0 → 100 over 1 s, events at 0.5 and at its end), "Shown" (looping, event at 0.25 each lap).
class AnimatorTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    panel = SceneObject::Create("Panel");
    box = SceneObject::Create("Box", panel);
    auto hidden = std::make_shared<AnimationClip>("Hidden", 1.f, true);
    // A single key still writes x, so coming back to Hidden puts the box back at 0.
    hidden->AddTrack("Box", AnimProperty::PositionX, {{0, 0}});
    auto open = std::make_shared<AnimationClip>("Open", 1.f);
    open->AddTrack("Box", AnimProperty::PositionX, {{0, 0}, {1, 100}});
    // "Done" sits exactly on the clip's end, so it has to be raised before the exit transition
    // leaves the state.
    open->AddEvent(0.5f, "Half").AddEvent(1.f, "Done");
    auto shown = std::make_shared<AnimationClip>("Shown", 1.f, true);
    shown->AddTrack("Box", AnimProperty::PositionX, {{0, 100}});
    shown->AddEvent(0.25f, "Tick");
    animator = panel->AddComponent<Animator>();
    // No default is named here; Hidden, added first, is the state the animator starts in.
    animator->AddState("Hidden", hidden).AddState("Open", open).AddState("Shown", shown);
    animator->AddTriggerTransition("Hidden", "Open", "Open");
    animator->AddExitTransition("Open", "Shown");
    animator->AddTriggerTransition(std::string(Animator::kAnyState), "Hidden", "Close");
    animator->OnEvent().AddListener([this](const std::string& e) { events.push_back(e); });
  }
  // Hands over the events so far and leaves the log empty for the next check.
  std::vector<std::string> Take() { return std::exchange(events, {}); }
  float X() const { return box->Position().x; }

  SceneObject* panel = nullptr;
  SceneObject* box = nullptr;
  Animator* animator = nullptr;
  std::vector<std::string> events;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndWaitsForItsTrigger) {
  EXPECT_EQ(animator->CurrentState(), "Hidden");
  // 5 s is five laps of Hidden's clip; with no exit transition from it, running out of time does
  // not leave the state.
  animator->Advance(5);
  EXPECT_EQ(animator->CurrentState(), "Hidden");
  animator->SetTrigger("Open");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Open");
  EXPECT_FALSE(animator->IsTriggerSet("Open")) << "the transition used the trigger";
}

TEST_F(AnimatorTest, ClipMovesItsTargetAndEventsFireOnceAtTheirTimes) {
  animator->SetTrigger("Open");
  // A step of no length still takes the transition, so the following 0.4 s counts in full and
  // gives x = 40.
  animator->Advance(0.f);  // enters Open at 0
  animator->Advance(0.4f);
  EXPECT_FLOAT_EQ(X(), 40);
  EXPECT_TRUE(Take().empty());
  // From 0.4 to 0.6, which crosses "Half" at 0.5.
  animator->Advance(0.2f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Half"}));
  EXPECT_NEAR(animator->NormalizedTime(), 0.6f, 1e-5);
  animator->Advance(0.4f);  // reaches the end exactly: the end event, then on to Shown
  EXPECT_EQ(Take(), (std::vector<std::string>{"Done"}));
  EXPECT_EQ(animator->CurrentState(), "Shown");
  EXPECT_FLOAT_EQ(X(), 100);
}

TEST_F(AnimatorTest, LoopingClipRaisesItsEventEveryLapEvenInOneLongStep) {
  // Play enters a state directly, without a transition or trigger.
  animator->Play("Shown");
  animator->Advance(0.3f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Tick"}));
  animator->Advance(2.0f);  // 0.3 → 2.3 passes 1.25 and 2.25
  EXPECT_EQ(Take(), (std::vector<std::string>{"Tick", "Tick"}));
  // Normalized time keeps the laps: 2.3 means two full laps and 0.3 of the third, not 0.3.
  EXPECT_NEAR(animator->NormalizedTime(), 2.3f, 1e-4);
}

TEST_F(AnimatorTest, JumpToNormalizedTimeSkipsEarlierEventsAndKeepsLaterOnes) {
  // Starting at 0.9 puts "Half" at 0.5 behind the clip's time, so it is not raised. The next 0.2 s
  // runs to 1.1, over "Done" at 1 and out to Shown.
  animator->Play("Open", 0.9f);
  EXPECT_FLOAT_EQ(X(), 90) << "the pose is applied at once";
  animator->Advance(0.2f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Done"}));
  EXPECT_EQ(animator->CurrentState(), "Shown");
  EXPECT_FALSE(animator->Play("Nowhere"));
}

TEST_F(AnimatorTest, AnyStateTriggerInterruptsAndUnusedTriggersWait) {
  animator->SetTrigger("Open");
  animator->Advance(0.3f);
  animator->SetTrigger("Close");
  // At most 0.4 s has been spent in Open by now, short of "Half" at 0.5, so the log must be empty.
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Hidden");
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_TRUE(Take().empty()) << "Open was left before its events";
  // A trigger no transition of the state uses stays set until one does.
  animator->Play("Shown");
  // Shown has no transition on "Open", so the trigger is neither used nor dropped.
  animator->SetTrigger("Open");
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Shown");
  EXPECT_TRUE(animator->IsTriggerSet("Open"));
  animator->SetTrigger("Close");
  animator->Advance(0.1f);  // back to Hidden, where the waiting Open is used next frame
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Open");
}

TEST_F(AnimatorTest, BoolParameterHoldsAState) {
  animator->AddBoolTransition("Hidden", "Shown", "visible", true);
  animator->AddBoolTransition("Shown", "Hidden", "visible", false);
  animator->SetBool("visible", true);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Shown");
  // A bool is not used up as a trigger is. It is still true and the way back needs false, so a
  // second step stays in Shown.
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Shown");
  animator->SetBool("visible", false);
  animator->Advance(0.1f);
  EXPECT_EQ(animator->CurrentState(), "Hidden");
}

TEST_F(AnimatorTest, RunsOnGameTimeWhileEnabled) {
  animator->Play("Open");
  app.Step(0.25);
  EXPECT_FLOAT_EQ(X(), 25);
  // Disabling stops the clock and not the state: x waits at 25 and goes on from there once enabled
  // again.
  animator->SetEnabled(false);
  app.Step(0.25);
  EXPECT_FLOAT_EQ(X(), 25);
  EXPECT_EQ(animator->CurrentState(), "Open") << "the state is kept while disabled";
  animator->SetEnabled(true);
  // At double speed a 0.25 s frame counts as 0.5 s, which adds 50 to the 25 already reached.
  animator->SetSpeed(2);
  app.Step(0.25);
  EXPECT_FLOAT_EQ(X(), 75);
}

TEST(AnimationTrackTest, KeysEaseTowardsTheNextKeyAndStepForSwitches) {
  AnimationTrack move;
  move.property = AnimProperty::PositionX;
  // The ease belongs to the key that begins the stretch. Halfway, InQuad gives 0.5 * 0.5 = 0.25,
  // so x is 25; before the first key and after the last, the nearest key's value holds.
  move.keys = {{0, 0, Ease::InQuad}, {1, 100}};
  EXPECT_FLOAT_EQ(move.Sample(-1), 0);
  EXPECT_FLOAT_EQ(move.Sample(0.5f), 25);
  EXPECT_FLOAT_EQ(move.Sample(2), 100);
  AnimationTrack active;
  active.property = AnimProperty::Active;
  // Active is a switch, so it keeps the earlier key's value right up to the next key instead of
  // blending: still 0 at 0.99, and 1 at exactly 1.
  active.keys = {{0, 0}, {1, 1}};
  EXPECT_FLOAT_EQ(active.Sample(0.99f), 0);
  EXPECT_FLOAT_EQ(active.Sample(1), 1);
}

}  // namespace
}  // namespace engine
