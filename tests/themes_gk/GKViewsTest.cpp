/*
 * Builds GrillKing's loading view, information page and rules under a bare canvas and drives them
 * with simulated frames. The fixture puts a view registry in place first, because the tests open
 * views through it and look them up there. Scene loads and sound requests are recorded as strings
 * instead of being carried out, and the tests count those records. Durations are measured in game
 * time, so the results follow the simulated frames and not the speed of the machine.
 */
#include <gtest/gtest.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/SceneKit.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/gk/ui/GKViews.h"
#include "game/themes/gk/ui/GrillKingLoadingView.h"
#include "game/themes/gk/ui/GrillKingSlotInfoView.h"
#include "game/themes/gk/ui/GrillKingStaticTutorial.h"
#include "game/ui/ViewHandler.h"

namespace GKTests {
namespace {

using Game::GlobalConstants::UIViewType;
using Game::SlotEngine::SlotServices;
using Game::SlotEngine::ThemeAudio;
using Game::UI::ViewHandler;
using Game::UI::SlotIntro::GrillKing::GKViews;
using Game::UI::SlotIntro::GrillKing::GrillKingLoadingView;

// GrillKing's screens under a canvas with the view registry, as the lobby and the slot scene
// hold them; records the scene loads and the sounds asked for.
class GKViewsTest : public ::testing::Test {
 protected:
  // The engine and services are reset before anything is created, so a test starts without objects
  // or hooks from the one before. The registry exists before any view is built, since views
  // register themselves with it.
  void SetUp() override {
    engine::Engine::Reset();
    SlotServices::Reset();
    engine::SceneObject::Create("Managers")->AddComponent<ViewHandler>();
    canvas = Game::Scenes::SceneKit::MakeCanvas("Canvas");
    SlotServices::loadScene = [this](const std::string& name) { loads.push_back(name); };
    sounds_ = ThemeAudio::OnRequest.Add(
        [this](const std::string& kind, const std::string& source, const std::string& clip, float) {
          sounds.push_back(kind + "|" + source + "|" + clip);
        });
  }
  // The sound handler and the loadScene hook both capture this fixture, so they are released here
  // before its lists are destroyed.
  void TearDown() override {
    sounds_.Reset();
    engine::Engine::Reset();
    SlotServices::Reset();
  }

  // Visibility is the canvas component's enabled flag, not the object's active state. The view
  // must already have been built, as the lookup result is used directly.
  bool Shown(const char* view) const {
    return canvas->Find(view)->GetComponent<engine::Canvas>()->Enabled();
  }
  // Compares the whole "kind|source|clip" text, so a clip played from another source or by another
  // kind of request is not counted.
  int Count(const std::string& sound) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), sound));
  }

  engine::HeadlessBackend app{1.0 / 60.0};
  engine::SceneObject* canvas = nullptr;
  std::vector<std::string> loads;
  std::vector<std::string> sounds;

 private:
  engine::Event<const std::string&, const std::string&, const std::string&, float>::Subscription
      sounds_;
};

class GKLoadingViewTest : public GKViewsTest {
 protected:
  // The frame between building and looking up gives the view the chance to register itself; the
  // registry is asked for it only afterwards.
  void SetUp() override {
    GKViewsTest::SetUp();
    GKViews::BuildLoadingView(canvas);
    app.Step();
    view = dynamic_cast<GrillKingLoadingView*>(
        ViewHandler::Instance()->GetView(UIViewType::GrillKingLoading));
    ASSERT_NE(view, nullptr) << "the view registers itself";
  }
  // The text looks like "42%". The tests pass it to std::stoi, which reads the leading digits and
  // stops at the percent sign.
  std::string Label() const { return view->progress->GetText(); }
  GrillKingLoadingView* view = nullptr;
};

TEST_F(GKLoadingViewTest, TheSceneLoadStartsOnceWhenABigFrameJumpsOver80Percent) {
  app.SetFrameSeconds(0.05);  // 1.67 % a frame: 79 goes straight to 81
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::GrillKingLoading));
  EXPECT_TRUE(Shown("GrillKingLoadingView"));
  std::vector<int> seen;
  app.RunUntil([&] {
    // The label is stored before the end condition is tested, so the final frame is part of the
    // record too.
    seen.push_back(std::stoi(Label()));
    return !view->IsFilling();
  }, 10);
  EXPECT_EQ(std::count(seen.begin(), seen.end(), 80), 0) << "the frames skip 80";
  // This must be an ASSERT, because the next line indexes the first load.
  ASSERT_EQ(loads.size(), 1u);
  EXPECT_EQ(loads[0], "GrillKing");
  EXPECT_EQ(Label(), "100%");
  EXPECT_FALSE(view->_isCancelAvailable);
  EXPECT_FALSE(view->homeButton->IsInteractable());
  // Neither the back key nor the home button takes it off the screen now.
  ViewHandler::Instance()->Unload();
  view->Unload();
  EXPECT_TRUE(Shown("GrillKingLoadingView"));
  // One more second of frames shows that the finished bar does not ask for the scene again.
  app.RunFor(1);
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(GKLoadingViewTest, HomeAtHalfwayCancelsAndTheNextOpeningStartsFromAnEmptyBar) {
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::GrillKingLoading));
  ASSERT_TRUE(app.RunUntil([&] { return std::stoi(Label()) >= 50; }, 5));
  ASSERT_TRUE(app.Tap("Canvas/GrillKingLoadingView/HomeButton"));
  EXPECT_FALSE(Shown("GrillKingLoadingView"));
  EXPECT_FALSE(view->IsFilling());
  EXPECT_EQ(Label(), "0%");
  EXPECT_FLOAT_EQ(view->loaderFillImage->FillAmount(), 0);
  // A full fill takes 3 seconds, as measured below, so a fill still running after the cancel would
  // have loaded the scene by now.
  app.RunFor(3);
  EXPECT_TRUE(loads.empty());

  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::GrillKingLoading));
  EXPECT_LE(std::stoi(Label()), 1) << "from an empty bar (its first frame already counts)";
  const double opened = engine::Time::GameTime();
  ASSERT_TRUE(app.RunUntil([&] { return !view->IsFilling(); }, 5));
  // A resumed bar would need only about half of the 3 seconds. The tolerance of 0.05 is three
  // frames at 1/60 second.
  EXPECT_NEAR(engine::Time::GameTime() - opened, 3.0, 0.05);
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(GKViewsTest, TheInformationPageFadesOutOnTapAndTheBaseMusicFollows) {
  GKViews::BuildSlotInfoView(canvas);
  app.Step();
  EXPECT_TRUE(Shown("GrillKingSlotInfoView")) << "it opens when the scene starts";
  ASSERT_TRUE(app.Tap("Canvas/GrillKingSlotInfoView/TapToContinue"));
  EXPECT_EQ(Count("Play|BG music source|GK Login Announce"), 1);
  const double tapped = engine::Time::GameTime();
  ASSERT_TRUE(app.RunUntil([&] { return !Shown("GrillKingSlotInfoView"); }, 5));
  // The page stays visible while it fades, and its canvas is switched off about 2 seconds after
  // the tap.
  EXPECT_NEAR(engine::Time::GameTime() - tapped, 2.0, 0.05);
  const double closed = engine::Time::GameTime();
  ASSERT_TRUE(app.RunUntil([&] { return Count("Play|BG music source|Basic Reel Bg Music") > 0; }, 5));
  // The wait for the music counts from the moment the page closes, so it begins about 2.0 + 2.5 =
  // 4.5 seconds after the tap.
  EXPECT_NEAR(engine::Time::GameTime() - closed, 2.5, 0.05);
}

TEST_F(GKViewsTest, DisablingTheInformationPageCancelsThePendingMusic) {
  GKViews::BuildSlotInfoView(canvas);
  app.Step();
  ASSERT_TRUE(app.Tap("Canvas/GrillKingSlotInfoView/TapToContinue"));
  ASSERT_TRUE(app.RunUntil([&] { return !Shown("GrillKingSlotInfoView"); }, 5));
  // The page is already hidden here but its object is still active, with the music due in 2.5
  // seconds. Deactivating the object has to stop that wait.
  canvas->Find("GrillKingSlotInfoView")->SetActive(false);
  // Runs well past the 2.5 seconds after which the music would have started.
  app.RunFor(4);
  EXPECT_EQ(Count("Play|BG music source|Basic Reel Bg Music"), 0);
}

TEST_F(GKViewsTest, TheRulesOpenOnTheFirstSlideWithSoundAndCloseWithoutLeavingTheStack) {
  GKViews::BuildTutorial(canvas);
  app.Step();
  auto* tutorial = dynamic_cast<Game::UI::GrillKingStaticTutorial*>(
      ViewHandler::Instance()->GetView(UIViewType::GKTutorial));
  ASSERT_NE(tutorial, nullptr);
  // Asserted first because the checks below index slides up to number 2.
  ASSERT_EQ(tutorial->slides.size(), 3u);
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::GKTutorial));
  EXPECT_EQ(Count("PlayOneShot|UI sound source|Tutorial Open"), 1);
  // Showing the first slide on opening already counts as a slide change, so the two taps to the
  // right bring the total to 3.
  EXPECT_EQ(Count("PlayOneShot|UI sound source|Tutorial SlideChange"), 1);
  EXPECT_EQ(tutorial->SlideIndex(), 0);
  EXPECT_TRUE(tutorial->slides[0]->ActiveSelf());
  EXPECT_FALSE(tutorial->leftButton->IsInteractable());
  EXPECT_TRUE(tutorial->rightButton->IsInteractable());
  ASSERT_TRUE(app.Tap("Canvas/GrillKingStaticTutorial/RightButton"));
  ASSERT_TRUE(app.Tap("Canvas/GrillKingStaticTutorial/RightButton"));
  EXPECT_EQ(tutorial->SlideIndex(), 2);
  EXPECT_TRUE(tutorial->slides[2]->ActiveSelf());
  EXPECT_FALSE(tutorial->slides[0]->ActiveSelf());
  // Index 2 is the last of the three slides, so there is nothing further to the right.
  EXPECT_FALSE(tutorial->rightButton->IsInteractable());
  EXPECT_EQ(Count("PlayOneShot|UI sound source|Tutorial SlideChange"), 3);
  ASSERT_TRUE(app.Tap("Canvas/GrillKingStaticTutorial/CloseButton"));
  EXPECT_FALSE(Shown("GrillKingStaticTutorial"));
  EXPECT_EQ(Count("PlayOneShot|UI sound source|Tutorial Close"), 1);
  EXPECT_EQ(ViewHandler::Instance()->OpenViewCount(), 1u) << "it stays on the view stack";
  // The next opening starts on the first slide again.
  ViewHandler::Instance()->Unload();
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::GKTutorial));
  EXPECT_EQ(tutorial->SlideIndex(), 0);
}

}  // namespace
}  // namespace GKTests
