#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/scenes/SceneKit.h"
#include "game/themes/bh/ui/BHLoadingView.h"
#include "game/themes/bh/ui/BrewHaulStaticTutorial.h"
#include "tests/themes_bh/BHFixture.h"

namespace BHTests {
namespace {

using Game::GlobalConstants::UIViewType;
using Game::UI::ViewHandler;
using Game::UI::SlotIntro::BrewHaul::BHLoadingView;

// A missing object, a missing or disabled canvas and an inactive parent all give false, so a
// mistyped path looks hidden too. Each path checked as hidden here is also checked as shown in the
// same test.
bool Shown(const char* path) {
  engine::SceneObject* o = engine::Engine::Find(path);
  auto* canvas = o ? o->GetComponent<engine::Canvas>() : nullptr;
  return canvas && canvas->Enabled() && o->ActiveInHierarchy();
}

std::string TextOf(const char* path) {
  engine::SceneObject* o = engine::Engine::Find(path);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->GetText() : "";
}

// The loading view under a stand-in lobby, with a scene manager and a BrewHaul scene that
// counts its builds.
class BHLoadingViewTest : public BHFixture {
 protected:
  void SetUp() override {
    BHFixture::SetUp();
    // The scene manager sits on the managers' object, which must outlive the load of Lobby below
    // and later that of the BrewHaul scene.
    managers->AddComponent<Game::Managers::GameSceneManager>();
    managers->DontDestroyOnLoad();
    engine::Scenes::Register("Lobby", [] {
      Game::BH::BHScene::BuildLoadingView(Game::Scenes::SceneKit::MakeCanvas("Canvas"));
    });
    engine::Scenes::Register(Game::GlobalConstants::SceneNamesConstants::BREW_HAUL,
                             [this] { ++brewHaulBuilds; });
    engine::Scenes::Load("Lobby");
    app.Step();
    // The Lobby builder creates the view, so it is looked up only after the load and one frame. A
    // null result stays null through the cast.
    view = static_cast<BHLoadingView*>(ViewHandler::Instance()->GetView(UIViewType::BHLoading));
  }
  float Fill() const { return view->loaderFillImage->FillAmount(); }

  // Borrowed from the Lobby scene; the tests read it only before they wait for the BrewHaul build.
  BHLoadingView* view = nullptr;
  int brewHaulBuilds = 0;
};

TEST_F(BHLoadingViewTest, RegistersAndFillsOverThreeSecondsStartingTheLoadOnceAtEightyPercent) {
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Shown("Canvas/BHLoadingView"));
  // Frames of 0.07 s move the bar by 2.33 % each: 79 % is followed by 82 %.
  app.SetFrameSeconds(0.07);
  app.Step();
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::BHLoading));
  std::vector<int> shown;
  // Starts false, so a run in which no frame shows 79 fails as well.
  bool cancelAt79 = false;
  // The cap of 100 frames, 7 s at this step, ends the loop if the bar stalls.
  while (Fill() < 1.0f && shown.size() < 100) {
    app.Step();
    const std::string label = TextOf("Canvas/BHLoadingView/Progress");
    // stoi stops at the percent sign, so "79%" gives 79; an empty label would throw.
    shown.push_back(std::stoi(label));
    if (shown.back() == 79) cancelAt79 = view->IsCancelAvailable();
  }
  EXPECT_TRUE(Shown("Canvas/BHLoadingView"));
  EXPECT_TRUE(cancelAt79);
  EXPECT_FALSE(view->IsCancelAvailable());
  EXPECT_EQ(std::count(shown.begin(), shown.end(), 80), 0);  // jumped over
  EXPECT_EQ(shown.back(), 100);
  EXPECT_NEAR(static_cast<double>(shown.size()) * 0.07, 3.0, 0.1);
  // The glow rides the front edge.
  engine::SceneObject* glow = engine::Engine::Find("Canvas/BHLoadingView/Bar/Fill/Glow");
  // The bar runs from -500 to 500, so a full one puts the glow at 500 minus its offset.
  EXPECT_NEAR(glow->Position().x, -500 + 1000 * Fill() - view->glowOffset, 0.5);
  ASSERT_TRUE(app.RunUntil([&] { return brewHaulBuilds > 0; }, 10));
  // One more second gives a repeated load time to show up in the count.
  app.RunFor(1);
  EXPECT_EQ(brewHaulBuilds, 1);
}

// The back key at 50 % closes the view; the next opening starts from an empty bar. From 80 %
// on the back key leaves it on screen.
TEST_F(BHLoadingViewTest, TheBackKeyCancelsOnlyBeforeTheLoadStarts) {
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::BHLoading));
  ASSERT_TRUE(app.RunUntil([&] { return Fill() >= 0.5f; }, 5));
  app.PressKey(engine::Key::Escape);
  app.Step();
  EXPECT_FALSE(Shown("Canvas/BHLoadingView"));
  EXPECT_EQ(Fill(), 0.0f);
  EXPECT_EQ(TextOf("Canvas/BHLoadingView/Progress"), "0%");
  app.RunFor(1);
  EXPECT_EQ(Fill(), 0.0f);  // the fill stopped
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::BHLoading));
  app.Step();
  // With a 3 s fill, 0.02 stands for 0.06 s, so a bar resuming from 0.5 would fail here.
  EXPECT_LT(Fill(), 0.02f);
  ASSERT_TRUE(app.RunUntil([&] { return Fill() >= 0.85f; }, 5));
  EXPECT_NEAR(Fill(), 0.85, 0.02);
  app.PressKey(engine::Key::Escape);
  app.Step();
  EXPECT_TRUE(Shown("Canvas/BHLoadingView"));
  EXPECT_GT(Fill(), 0.85f);
  // The ignored key must not stop the load either.
  ASSERT_TRUE(app.RunUntil([&] { return brewHaulBuilds > 0; }, 10));
}

class BHMeterLayoutTest : public BHFixture {};

// The beer meter's plates never cover one another: every tier (prize badge) keeps clear of the
// LEVEL tab above and the SPINS badge below, and of its neighbours.
TEST_F(BHMeterLayoutTest, TiersKeepClearOfTheLevelTabTheSpinsBadgeAndEachOther) {
  BuildScene();
  engine::SceneObject* meter = engine::Engine::Find("Canvas/FreeSpinLayout/JackpotTube");
  ASSERT_NE(meter, nullptr);
  meter->Parent()->SetActive(true);
  meter->SetActive(true);
  app.Step();
  auto bounds = [&](const std::string& path) {
    engine::SceneObject* o = meter->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o ? o->GetComponent<engine::RectTransform>()->WorldBounds() : engine::Rect{};
  };
  std::vector<std::pair<std::string, engine::Rect>> plates = {{"Level", bounds("Level")},
                                                              {"FreeSpins", bounds("FreeSpins")}};
  for (int i = 0;; ++i) {
    if (!meter->Find("Tier" + std::to_string(i))) break;
    plates.push_back({"Tier" + std::to_string(i), bounds("Tier" + std::to_string(i) + "/Plate")});
  }
  ASSERT_GE(plates.size(), 5u);
  for (size_t a = 0; a < plates.size(); ++a) {
    for (size_t b = a + 1; b < plates.size(); ++b) {
      EXPECT_TRUE(plates[a].second.Intersect(plates[b].second).Empty())
          << plates[a].first << " covers " << plates[b].first;
    }
  }
}

class BHIntroAndRulesTest : public BHFixture {};

// The intro shows its picture, then the information page, until the tap; 3 s after the tap it
// closes and the base music starts.
TEST_F(BHIntroAndRulesTest, TheIntroWaitsForTheTapAndClosesThreeSecondsLater) {
  Game::BH::BHScene::showIntro = true;
  Game::BH::BHScene::Build();
  game = Game::BH::BHScene::Game();
  app.Step();
  EXPECT_TRUE(Shown("Canvas/Intro"));
  auto alpha = [](const char* path) {
    return engine::Engine::Find(path)->GetComponent<engine::CanvasGroup>()->Alpha();
  };
  app.RunFor(3.2);
  EXPECT_FLOAT_EQ(alpha("Canvas/Intro"), 1.0f);
  EXPECT_FLOAT_EQ(alpha("Canvas/Intro/Initial"), 0.0f);
  EXPECT_FLOAT_EQ(alpha("Canvas/Intro/SlotInfo"), 1.0f);
  app.RunFor(20);
  EXPECT_TRUE(Shown("Canvas/Intro"));
  EXPECT_EQ(CountSounds("BH Basic Reel Bg Music"), 0);
  ASSERT_TRUE(app.Tap("Canvas/Intro/TapToContinue"));
  EXPECT_EQ(CountSounds("Login Announce"), 1);
  EXPECT_FALSE(engine::Engine::Find("Canvas/Intro/TapToContinue")
                   ->GetComponent<engine::Button>()
                   ->Interactable());
  // The one tap is seen at once: the screen fades out during the wait and no longer takes taps.
  app.RunFor(1.5);
  EXPECT_TRUE(Shown("Canvas/Intro"));
  EXPECT_LT(alpha("Canvas/Intro"), 0.75f);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_TRUE(game->isSpinning) << "the slot under the fading intro takes the tap";
  app.RunFor(1.3);
  EXPECT_TRUE(Shown("Canvas/Intro"));
  app.RunFor(0.4);
  EXPECT_FALSE(Shown("Canvas/Intro"));
  EXPECT_EQ(CountSounds("BH Basic Reel Bg Music"), 1);
}

// The info button opens the rules on the first slide; the arrows go only where there is a slide.
TEST_F(BHIntroAndRulesTest, TheRulesOpenOnTheFirstSlideAndTheArrowsStopAtTheEnds) {
  // Routes the slot's request for a view to the real view registry, so the info button's tap can
  // open the rules.
  Game::SlotEngine::SlotServices::openView = [](UIViewType type) {
    ViewHandler::Instance()->Load(type);
  };
  BuildScene();
  using Game::Slots::BrewHaul::Scripts::UI::BrewHaulStaticTutorial;
  auto* rules = static_cast<BrewHaulStaticTutorial*>(
      ViewHandler::Instance()->GetView(UIViewType::BHTutorial));
  ASSERT_NE(rules, nullptr);
  EXPECT_FALSE(Shown("Canvas/Tutorial"));
  const int last = static_cast<int>(rules->slides.size()) - 1;
  ASSERT_GE(last, 2);
  // The first visit closes on the last slide, so the second proves that opening goes back to slide
  // 0.
  for (int visit = 0; visit < 2; ++visit) {
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/InfoButton"));
    app.Step();
    EXPECT_TRUE(Shown("Canvas/Tutorial"));
    EXPECT_EQ(rules->SlideIndex(), 0);
    EXPECT_FALSE(rules->leftButton->Interactable());
    EXPECT_TRUE(rules->rightButton->Interactable());
    // Starting from slide 0, exactly `last` taps reach the end: with three slides, two taps.
    for (int i = 1; i <= last; ++i) ASSERT_TRUE(app.Tap("Canvas/Tutorial/Right"));
    EXPECT_EQ(rules->SlideIndex(), last);
    EXPECT_FALSE(rules->rightButton->Interactable());
    EXPECT_TRUE(rules->leftButton->Interactable());
    for (int i = 0; i <= last; ++i) {
      EXPECT_EQ(rules->slides[i]->ActiveSelf(), i == last);
    }
    ASSERT_TRUE(app.Tap("Canvas/Tutorial/Close"));
    EXPECT_FALSE(Shown("Canvas/Tutorial"));
    // Closing must also take the view off the registry's open count, not just hide its canvas.
    EXPECT_EQ(ViewHandler::Instance()->OpenViewCount(), 0u);
  }
}

}  // namespace
}  // namespace BHTests
