/*
 * Tests the tween components and the small sprite and toggle helpers. Tweens are run in two ways:
 * through app time, which checks how they start, finish and switch themselves off, or by calling
 * their update with a chosen factor, which checks the position alone. Screen transitions chain
 * tweens in numbered groups, where a finished entry can start the next group. The helpers are
 * mostly attached to objects that are inactive or not yet started, so that their references are
 * set before they first run.
 */
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "GameUiTest.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "game/brisk/tween/ScreenTransition.h"
#include "game/brisk/tween/TweenHop.h"
#include "game/brisk/tween/TweenIntensity.h"
#include "game/brisk/tween/TweenPositionAdvanced.h"
#include "game/ui/utility/FadeinOutSpriteRendrer.h"
#include "game/ui/utility/SpriteButton.h"
#include "game/ui/utility/ToggleImageSwapper.h"
#include "game/ui/utility/ToggleSpriteSwap.h"

namespace Game::UI::testing {
namespace {

using namespace BriskTools::Tween;
using engine::SceneObject;
using engine::Vec2;

class TweenTest : public GameUiTest {
 protected:
  // A hop tween of `seconds` on a new child of `parent`, idle until a transition starts it.
  TweenHop* Hop(SceneObject* parent, const std::string& name, float seconds) {
    SceneObject* o = SceneObject::Create(name, parent);
    auto* hop = o->AddComponent<TweenHop>();
    hop->SetEnabled(false);
    hop->duration = seconds;
    hop->to = {100, 0};
    return hop;
  }
};

// Entries with the same order play together. One with isNext starts the group numbered one higher
// when it finishes.
struct Entry {
  int order;
  bool isNext;
};
struct TransitionCase {
  const char* name;
  std::vector<Entry> entries;  // as listed in the scene
  std::vector<int> played;     // entry indices in the order they finished
  int lastOrder;               // the callback's argument; -99 when it never runs
};

// TweenTest already brings in the test base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class ScreenTransitionTest : public TweenTest,
                             public ::testing::WithParamInterface<TransitionCase> {};

TEST_P(ScreenTransitionTest, GroupsPlayInOrderUntilAGap) {
  const TransitionCase& c = GetParam();
  SceneObject* screen = SceneObject::Create("Screen");
  auto* transition = screen->AddComponent<ScreenTransition>();
  std::vector<int> played;
  for (size_t i = 0; i < c.entries.size(); ++i) {
    ScreenTransition::TweenInfo info;
    // Each entry lasts 0.01 seconds longer than the one before it, so tweens started together
    // finish in a known order: 0.20 before 0.21.
    info.tween = Hop(screen, "T" + std::to_string(i), 0.2f + 0.01f * i);
    info.order = c.entries[i].order;
    info.isNext = c.entries[i].isNext;
    // The index is captured by value because the loop goes on changing it, while the list is
    // shared by all the listeners.
    info.onFinished.AddListener([&played, i] { played.push_back(static_cast<int>(i)); });
    transition->tweensOnActivate.push_back(std::move(info));
  }
  int finished = -99;
  transition->OnTransitionFinished([&](int last) { finished = last; });
  transition->Activate();
  // Far longer than the longest chain, whose three hops take about 0.63 seconds, so a tween
  // missing from the list was never played.
  app.RunFor(3);
  EXPECT_EQ(played, c.played);
  EXPECT_EQ(finished, c.lastOrder);
}

// In ListedTwoZeroOne the entry at index 1 has order 0 and goes first, then index 2 with order 1,
// then index 0 with order 2, giving {1, 2, 0}. Position in the list does not matter. If the
// numbering does not begin at 0, nothing plays and the callback gets -1 at once.
INSTANTIATE_TEST_SUITE_P(
    Orders, ScreenTransitionTest,
    ::testing::Values(
        // both 0s play; the 0 with isNext starts 1; 1 ends the transition; 3 never plays
        TransitionCase{
            "ZeroZeroOneThree", {{0, true}, {0, false}, {1, true}, {3, true}}, {0, 1, 2}, 1},
        TransitionCase{"ListedTwoZeroOne", {{2, true}, {0, true}, {1, true}}, {1, 2, 0}, 2},
        TransitionCase{"WithoutNextStopsAfterTheGroup", {{0, false}, {1, true}}, {0}, -99},
        TransitionCase{"NoEntryAtZeroEndsAtOnce", {{1, true}, {2, true}}, {}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, TransitionHidesLateEntriesUntilTheirGroupPlays) {
  SceneObject* screen = SceneObject::Create("Screen");
  auto* transition = screen->AddComponent<ScreenTransition>();
  TweenHop* first = Hop(screen, "First", 0.2f);
  TweenHop* second = Hop(screen, "Second", 0.2f);
  transition->FindAllTweens();
  ASSERT_EQ(transition->tweensOnActivate.size(), 2u);
  // Linking the first entry to the second's group is what brings the second back; without isNext
  // the transition would stop and leave it hidden.
  transition->tweensOnActivate[0].isNext = true;
  transition->tweensOnActivate[1].order = 1;
  transition->tweensOnActivate[1].disabledAtStart = true;
  transition->Activate();
  EXPECT_FALSE(second->Owner()->ActiveSelf());
  // At 0.1 seconds the first hop is half done. At 0.3 it is over, and its successor's object must
  // be active again.
  app.RunFor(0.1);
  EXPECT_TRUE(first->Enabled());
  app.RunFor(0.2);
  EXPECT_TRUE(second->Owner()->ActiveSelf());
}

TEST_F(TweenTest, HopStartsAtFromAndFollowsItsArc) {
  SceneObject* o = SceneObject::Create("Coin");
  auto* hop = o->AddComponent<TweenHop>();
  // Disabled so that app time cannot move it; the test alone supplies the factor.
  hop->SetEnabled(false);
  hop->from = {10, 50};
  hop->to = {200, 0};
  o->SetPosition({10, 50});
  hop->OnUpdate(0, false);
  EXPECT_EQ(o->Position(), (Vec2{10, 50}));

  // From (10, 50) at half way: the straight point plus atan(π/2) × (50 − 0) × 0.72 upwards.
  hop->OnUpdate(0.5f, false);
  // With these numbers the arc is about 1.004 × 36 = 36.14, so the height at half way is about
  // 61.14. The hop height of 36 is 50 × 0.72.
  const float arc = std::atan(0.5f * std::numbers::pi_v<float>) * 50 * 0.72f;
  EXPECT_NEAR(o->Position().x, 105, 1e-3);
  EXPECT_NEAR(o->Position().y, 25 + arc, 1e-3);
  EXPECT_NEAR(hop->hopHeight, 36, 1e-3);
}

struct IntensityCase {
  float value;
  bool lightOn;
};

class IntensityTest : public TweenTest, public ::testing::WithParamInterface<IntensityCase> {};

// The limit itself counts as off: 0.01 leaves the light disabled and 0.02 enables it. The tween
// also switches itself off once its half second is over.
TEST_P(IntensityTest, LightIsOnOnlyAboveOneHundredth) {
  SceneObject* o = SceneObject::Create("Lamp");
  auto* light = o->AddComponent<Light>();
  auto* tween = TweenIntensity::Begin(o, 0.5f, GetParam().value);
  app.RunFor(0.6);
  EXPECT_NEAR(light->intensity, GetParam().value, 1e-5);
  EXPECT_EQ(light->Enabled(), GetParam().lightOn);
  EXPECT_FALSE(tween->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Values, IntensityTest,
                         ::testing::Values(IntensityCase{0, false}, IntensityCase{0.01f, false},
                                           IntensityCase{0.02f, true}, IntensityCase{0.8f, true}));

// With no light on the object the value falls back to 1.
TEST_F(TweenTest, IntensityWithoutLightReadsOne) {
  SceneObject* o = SceneObject::Create("Dark");
  auto* tween = o->AddComponent<TweenIntensity>();
  tween->SetEnabled(false);
  EXPECT_FLOAT_EQ(tween->Value(), 1);
}

// No app step is taken here: a duration of zero must apply the end value inside Begin and return a
// tween that is already disabled.
TEST_F(TweenTest, BeginWithZeroDurationJumpsToTheEndDisabled) {
  SceneObject* lamp = SceneObject::Create("Lamp");
  auto* light = lamp->AddComponent<Light>();
  auto* intensity = TweenIntensity::Begin(lamp, 0, 0.3f);
  EXPECT_FLOAT_EQ(light->intensity, 0.3f);
  EXPECT_FALSE(intensity->Enabled());

  SceneObject* card = SceneObject::Create("Card");
  auto* move = TweenPositionAdvanced::Begin(card, 0, Vec2{0, 0}, Vec2{40, 80});
  // This tween is checked in world space, the hop below in the parent's space.
  EXPECT_EQ(card->WorldPosition(), (Vec2{40, 80}));
  EXPECT_FALSE(move->Enabled());

  SceneObject* coin = SceneObject::Create("Coin");
  auto* hop = TweenHop::Begin(coin, 0, {30, 0});
  EXPECT_FALSE(hop->Enabled());
  EXPECT_NEAR(coin->Position().x, 30, 1e-4);
}

TEST_F(TweenTest, AdvancedPositionFollowsAMovingTarget) {
  SceneObject* start = SceneObject::Create("Start");
  SceneObject* target = SceneObject::Create("Target");
  target->SetPosition({100, 0});
  SceneObject* coin = SceneObject::Create("Coin");
  TweenPositionAdvanced::Begin(coin, 1, start, target);
  app.RunFor(0.5);
  // Moved half way through the flight. The coin must end at the new place, so the target's
  // position cannot have been fixed at the start.
  target->SetPosition({300, 200});
  app.RunFor(0.6);
  EXPECT_EQ(coin->WorldPosition(), (Vec2{300, 200}));
}

TEST_F(TweenTest, AdvancedPositionOwnObjectAsAnEndKeepsWhereItWas) {
  SceneObject* coin = SceneObject::Create("Coin");
  coin->SetPosition({50, 50});
  SceneObject* target = SceneObject::Create("Target");
  target->SetPosition({150, 50});
  // The coin is both the moving object and its own starting point. Read live, that start would
  // travel along with it, so the place where it stood has to be remembered, and going back to the
  // start returns it to (50, 50).
  auto* tween = TweenPositionAdvanced::Begin(coin, 1, coin, target);
  app.RunFor(1.1);
  EXPECT_EQ(coin->WorldPosition(), (Vec2{150, 50}));
  tween->SetCurrentValueToStart();
  EXPECT_EQ(coin->WorldPosition(), (Vec2{50, 50}));
}

class SpriteFadeTest : public TweenTest {
 protected:
  void SetUp() override {
    TweenTest::SetUp();
    glow = SceneObject::Create("Glow");
    sprite = glow->AddComponent<engine::SpriteRenderer>();
    // Inactive while the fade gets its sprites and duration, so that it wakes with both set.
    // Activating the object then leaves it hidden again, because the fade switches its own object
    // off.
    glow->SetActive(false);
    fade = glow->AddComponent<Utility::FadeinOutSpriteRendrer>();
    fade->sprites = {sprite};
    fade->duration = 0.5f;
    glow->SetActive(true);
  }
  SceneObject* glow = nullptr;
  engine::SpriteRenderer* sprite = nullptr;
  Utility::FadeinOutSpriteRendrer* fade = nullptr;
};

TEST_F(SpriteFadeTest, StartsHiddenAndFadesIn) {
  EXPECT_FALSE(glow->ActiveSelf());
  EXPECT_FLOAT_EQ(sprite->Alpha(), 0);
  fade->Show();
  // Runs past the half second fade, so the sprite is fully opaque.
  app.RunFor(0.6);
  EXPECT_TRUE(glow->ActiveSelf());
  EXPECT_FLOAT_EQ(sprite->Alpha(), 1);
}

// Hide begins a wait of 0.5 seconds. Show comes 0.2 into it and makes the object active, but does
// not cancel the wait, so 0.6 seconds after the hide the object is off again.
TEST_F(SpriteFadeTest, ShowDuringHideEndsHiddenWhenTheHideWaitEnds) {
  fade->Show();
  app.RunFor(0.6);
  fade->Hide();
  app.RunFor(0.2);
  fade->Show();
  EXPECT_TRUE(glow->ActiveSelf());
  app.RunFor(0.4);
  EXPECT_FALSE(glow->ActiveSelf());
}

TEST_F(GameUiTest, ToggleImageSwapperFollowsTheToggleAtNativeSize) {
  // The pixel list holds width × height entries: 40 × 20 is 800, and 10 × 10 is 100.
  auto on = engine::Assets::AddSprite("test/on", 40, 20, std::vector<uint32_t>(800, ~0u));
  auto off = engine::Assets::AddSprite("test/off", 10, 10, std::vector<uint32_t>(100, ~0u));
  SceneObject* o = engine::RectTransform::CreateObject("Legal", canvas, {100, 100}, {64, 64});
  o->AddComponent<engine::Image>();
  auto* toggle = o->AddComponent<engine::Toggle>();
  // Starts at 5 × 5, which matches neither sprite, so either size seen later must have come from
  // the swapper.
  SceneObject* pic = engine::RectTransform::CreateObject("Pic", o, {0, 0}, {5, 5});
  auto* image = pic->AddComponent<engine::Image>();
  o->SetActive(false);
  auto* swapper = o->AddComponent<Utility::ToggleImageSwapper>();
  swapper->imageComponents = {image};
  swapper->enabledSprites = {on};
  swapper->disabledSprites = {off};
  o->SetActive(true);
  app.Step();
  EXPECT_EQ(image->GetSprite(), off);
  EXPECT_EQ(pic->GetComponent<engine::RectTransform>()->Size(), (Vec2{10, 10}));
  ASSERT_TRUE(Tap("Canvas/Legal"));
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_EQ(image->GetSprite(), on);
  EXPECT_EQ(pic->GetComponent<engine::RectTransform>()->Size(), (Vec2{40, 20}));
}

TEST_F(GameUiTest, ToggleSpriteSwapShowsSpriteOneWhileOn) {
  auto one = engine::Assets::AddSprite("test/one", 1, 1, {~0u});
  auto two = engine::Assets::AddSprite("test/two", 1, 1, {~0u});
  SceneObject* o = engine::RectTransform::CreateObject("Sound", canvas, {100, 100}, {64, 64});
  auto* image = o->AddComponent<engine::Image>();
  auto* toggle = o->AddComponent<engine::Toggle>();
  // Turned on silently and before the helper exists, so showing sprite one after the step proves
  // that it reads the toggle's state itself instead of waiting for a change.
  toggle->SetIsOnWithoutNotify(true);
  auto* swap = o->AddComponent<Utility::ToggleSpriteSwap>();
  swap->image = image;
  swap->sprite1 = one;
  swap->sprite2 = two;
  app.Step();
  EXPECT_EQ(image->GetSprite(), one);
  toggle->SetIsOn(false);
  EXPECT_EQ(image->GetSprite(), two);
}

// The chest is a plain scene object with a sprite renderer and no canvas above it, so the tap has
// to be matched against the sprite itself.
TEST_F(GameUiTest, SpriteButtonRaisesOnClickForATapOnItsSprite) {
  SceneObject* chest = SceneObject::Create("Chest");
  chest->SetPosition({400, 400});
  chest->AddComponent<engine::SpriteRenderer>(
      engine::Assets::AddSprite("test/chest", 8, 8, std::vector<uint32_t>(64, ~0u)));
  auto* button = chest->AddComponent<Utility::SpriteButton>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // Lets the button start before the tap is sent.
  app.Step();
  ASSERT_TRUE(Tap("Chest"));
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace Game::UI::testing
