/*
 * Drives the skeleton, frame and particle players through set stretches of time and checks poses,
 * sprites and the order of notifications. The skeleton tests call Advance themselves, so the
 * length of each step is exact, while the frame and particle tests let the app's own frames move
 * time. The skeleton fixture's listeners all append "kind:name" strings to one log, and Take
 * empties it, so each expectation covers just what happened since the Take before it.
 */
#include <string>
#include <vector>

#include "UiTest.h"
#include "engine/ui/FrameAnimation.h"
#include "engine/ui/ParticleEmitter.h"
#include "engine/ui/SkeletonAnimation.h"
#include "engine/ui/SpriteRenderer.h"

namespace engine {
namespace {

// Registers a one-pixel sprite; the pixel does not matter because the tests tell sprites apart by
// name.
std::shared_ptr<const Sprite> Frame(const std::string& name) {
  return Assets::AddSprite(name, 1, 1, {0xFFFFFFFFu});
}

// A banner skeleton: "intro" raises the flag bone 0 → -100 in 1 s; "wave" rocks it, looping.
class SkeletonTest : public testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    banner = SceneObject::Create("Banner");
    flag = SceneObject::Create("Flag", banner);
    // This is the sprite that SetSkin("") has to bring back after a skin has replaced it.
    flag->AddComponent<SpriteRenderer>(Frame("flag-base"));
    auto intro = std::make_shared<AnimationClip>("intro", 1.f);
    intro->AddTrack("Flag", AnimProperty::PositionY, {{0, 0}, {1, -100}});
    intro->AddEvent(0.5f, "halfway");
    auto wave = std::make_shared<AnimationClip>("wave", 0.5f, true);
    // The first and last keys are equal, so the loop joins without a jump.
    wave->AddTrack("Flag", AnimProperty::Rotation, {{0, -5}, {0.25f, 5}, {0.5f, -5}});
    skeleton = banner->AddComponent<SkeletonAnimation>();
    skeleton->AddAnimation(intro).AddAnimation(wave);
    skeleton->AddSkin("feature", {{"Flag", Frame("flag-feature")}});
    // The inner lambda holds copies of this and of the label pointer, so it stays valid after
    // SetUp returns; the labels are string literals and outlive it.
    auto log = [this](const char* what) {
      return [this, what](const std::string& name) {
        events.push_back(std::string(what) + ":" + name);
      };
    };
    skeleton->OnAnimationStart().AddListener(log("start"));
    skeleton->OnAnimationComplete().AddListener(log("complete"));
    skeleton->OnAnimationEnd().AddListener(log("end"));
    skeleton->OnAnimationEvent().AddListener(log("event"));
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  SceneObject* banner = nullptr;
  SceneObject* flag = nullptr;
  SkeletonAnimation* skeleton = nullptr;
  std::vector<std::string> events;
};

TEST_F(SkeletonTest, QueuedAnimationFollowsWhenTheFirstCompletes) {
  EXPECT_FLOAT_EQ(skeleton->Duration("intro"), 1);
  EXPECT_FLOAT_EQ(skeleton->Duration("missing"), 0);
  ASSERT_TRUE(skeleton->SetAnimation(0, "intro", false));
  ASSERT_TRUE(skeleton->QueueAnimation(0, "wave", true));
  // A refused name must leave the queue as it was: "wave" still follows "intro" below.
  EXPECT_FALSE(skeleton->QueueAnimation(0, "missing", true));
  // 0.6 of the way from 0 to -100 is -60, and the event at 0.5 has been passed but the end at 1
  // has not.
  skeleton->Advance(0.6f);
  EXPECT_FLOAT_EQ(flag->Position().y, -60);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start:intro", "event:halfway"}));
  // Intro's time goes from 0.6 to 1.1, past its end at 1. The log fixes the order: complete and
  // end of the old animation come before the start of the next, and "halfway" is not raised again.
  skeleton->Advance(0.5f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"complete:intro", "end:intro", "start:wave"}));
  EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
  // A lap lasts 0.5 s, so 1.1 s gives two completions whether or not the 0.1 s left over from
  // intro was carried into wave. A looping animation reports complete for each lap but no end.
  skeleton->Advance(1.1f);  // two laps of the loop complete
  EXPECT_EQ(Take(), (std::vector<std::string>{"complete:wave", "complete:wave"}));
  EXPECT_EQ(skeleton->CurrentAnimation(0), "wave");
}

TEST_F(SkeletonTest, SetupPoseAndSkins) {
  skeleton->SetAnimation(0, "intro", false);
  skeleton->Advance(2);
  EXPECT_EQ(skeleton->CurrentAnimation(0), "") << "a single animation ends";
  EXPECT_FLOAT_EQ(flag->Position().y, -100) << "its last pose stays";
  skeleton->SetSkin("feature");
  EXPECT_EQ(flag->GetComponent<SpriteRenderer>()->GetSprite()->name, "flag-feature");
  // Resetting the pose undoes what the tracks wrote, here y from -100 back to 0, but must not undo
  // the chosen skin.
  skeleton->SetToSetupPose();
  EXPECT_FLOAT_EQ(flag->Position().y, 0);
  EXPECT_EQ(flag->GetComponent<SpriteRenderer>()->GetSprite()->name, "flag-feature")
      << "the skin stays on over the setup pose";
  skeleton->SetSkin("");
  EXPECT_EQ(flag->GetComponent<SpriteRenderer>()->GetSprite()->name, "flag-base");
}

TEST_F(SkeletonTest, ReplacingATrackEndsWhatItPlayed) {
  skeleton->SetAnimation(0, "wave", true);
  // An animation cut off by another reports end without complete, and does so before the new one
  // starts. ClearTracks below follows the same rule.
  skeleton->SetAnimation(0, "intro", false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"start:wave", "end:wave", "start:intro"}));
  skeleton->ClearTracks();
  EXPECT_EQ(Take(), (std::vector<std::string>{"end:intro"}));
}

using FrameAnimationTest = testing::UiTest;

TEST_F(FrameAnimationTest, OnceThroughEndsOnTheLastFrameAndCanPlayAgain) {
  SceneObject* o = MakeBox("Spark", MakeCanvas(), {0, 0}, {10, 10});
  auto* anim = o->AddComponent<FrameAnimation>();
  anim->SetPlayOnEnable(false);
  anim->SetFrames({Frame("f0"), Frame("f1"), Frame("f2")});
  anim->SetFrameSeconds(0.1f);
  anim->SetLoop(false);
  int completed = 0;
  anim->Completed().AddListener([&] { ++completed; });
  anim->Play();
  app.SetFrameSeconds(0.05);
  // Each picture lasts 0.1 s, so 0.16 s falls within the second one's span of 0.1 to 0.2.
  app.RunFor(0.16);
  EXPECT_EQ(o->GetComponent<Image>()->GetSprite()->name, "f1");
  // The three pictures take 0.3 s in all; the long run past that shows that completion is reported
  // once and the last picture stays.
  app.RunFor(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(o->GetComponent<Image>()->GetSprite()->name, "f2");
  anim->Play();
  // Checked before another frame runs: Play itself puts the first picture back.
  EXPECT_EQ(o->GetComponent<Image>()->GetSprite()->name, "f0");
  app.RunFor(1);
  EXPECT_EQ(completed, 2);
}

using ParticleEmitterTest = testing::UiTest;

TEST_F(ParticleEmitterTest, BurstDrawsEachParticleUntilItsLifeEnds) {
  SceneObject* o = SceneObject::Create("Sparks", MakeCanvas());
  auto* emitter = o->AddComponent<ParticleEmitter>();
  emitter->GetSettings().lifeMin = 0.5f;
  emitter->GetSettings().lifeMax = 1.0f;
  emitter->Burst(25);
  DrawList list;
  list.Build();
  EXPECT_EQ(list.ItemsOf(o).size(), 25u);
  for (const DrawItem* item : list.ItemsOf(o)) EXPECT_FALSE(item->raycastTarget);
  // The longest life is 1.0 s, so by 1.05 s even the last particle of the burst must be gone.
  app.RunFor(1.05);
  EXPECT_EQ(emitter->ParticleCount(), 0);
  emitter->SetEmitting(true);  // 20 a second
  // 20 a second for 0.5 s makes 10, and since the shortest life is also 0.5 s, none born in this
  // span has died yet.
  app.RunFor(0.5);
  EXPECT_EQ(emitter->ParticleCount(), 10);
}

}  // namespace
}  // namespace engine
