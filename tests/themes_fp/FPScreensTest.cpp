/*
 * Drives the FiestaParade theme's loading view, intro, rules pages and frame animators through
 * simulated frames and checks what a player would see or hear. Three fixtures extend FPFixture:
 * one puts the loading view in a small lobby, one builds the whole scene over its own preference
 * directory, and one supplies blank sprites for the animators. Tests open views through
 * ViewHandler or by tapping buttons, let time pass, then read canvases, fill amounts, sounds, log
 * lines and stored preferences. Preferences have to be set before the scene is built, and frames
 * have to run before the result is read.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRenderer.h"
#include "engine/ui/Toggle.h"
#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/frame/GameSceneManager.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/scenes/SceneKit.h"
#include "game/themes/fp/ui/FPIntroView.h"
#include "game/themes/fp/ui/FPSlotLoadingView.h"
#include "game/themes/fp/ui/FiestaParadeStaticTutorial.h"
#include "game/themes/fp/ui/SpriteAnimation.h"
#include "game/themes/fp/ui/UIImageAnimation.h"
#include "tests/themes_fp/FPFixture.h"

namespace FPTests {
namespace {

using Game::FP::UI::Intro::FPSlotLoadingView;
using Game::GlobalConstants::PlayerPrefsConstants;
using Game::GlobalConstants::UIViewType;
using Game::UI::ViewHandler;

// Needs both an active object and an enabled canvas, since a view can be hidden by either. An
// object that is not found, or one without a canvas, gives false as well.
bool CanvasShown(const std::string& path) {
  engine::SceneObject* o = engine::Engine::Find(path);
  if (!o || !o->ActiveInHierarchy()) return false;
  auto* canvas = o->GetComponent<engine::Canvas>();
  return canvas && canvas->Enabled();
}

// The loading view under a stand-in lobby, with a scene manager and a FiestaParade scene that
// counts its builds.
class FPLoadingViewTest : public FPFixture {
 protected:
  void SetUp() override {
    FPFixture::SetUp();
    managers->AddComponent<Game::Managers::GameSceneManager>();
    // Has to come before the load of the lobby below, so that the scene change does not take the
    // scene manager away.
    managers->DontDestroyOnLoad();
    engine::Scenes::Register("Lobby", [] {
      Game::FP::FPScene::BuildLoadingView(Game::Scenes::SceneKit::MakeCanvas("Canvas"));
    });
    // Stands for the real FiestaParade scene: loading it builds nothing and adds one to the
    // counter, so a load that starts twice shows up as 2.
    engine::Scenes::Register(Game::GlobalConstants::SceneNamesConstants::FIESTA_PARADE,
                             [this] { ++builds; });
    engine::Scenes::Load("Lobby");
    app.Step();
    // The cast is unchecked, so the FPLoading view must be an FPSlotLoadingView. A missing view
    // stays null through the cast and fails the assertion, which keeps the test body from running.
    view = static_cast<FPSlotLoadingView*>(ViewHandler::Instance()->GetView(UIViewType::FPLoading));
    ASSERT_NE(view, nullptr);
  }
  // Runs from 0 for an empty bar to 1 for a full one; LoadingBarProgress::Percentage turns it into
  // the percent the tests compare.
  float Fill() const { return view->loaderFillImage->FillAmount(); }
  std::string Label() const { return TextOf("Canvas/FPSlotLoadingView/Progress"); }

  FPSlotLoadingView* view = nullptr;
  int builds = 0;
};

TEST_F(FPLoadingViewTest, FillsInThreeSecondsAndStartsTheLoadOnceWhenAFrameJumpsPastEighty) {
  EXPECT_FALSE(CanvasShown("Canvas/FPSlotLoadingView"));
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::FPLoading));
  EXPECT_TRUE(CanvasShown("Canvas/FPSlotLoadingView"));
  // The fill eases out (the tween's default): 75 % at half time.
  app.RunFor(0.8);
  // An ease-out over 3 s gives 1 - (1 - t/3)^2. At t = 0.8 that is 1 - 0.733^2, about 0.46, where
  // a linear fill would be at 0.27.
  EXPECT_NEAR(Fill(), 1 - (1 - 0.8f / 3) * (1 - 0.8f / 3), 0.03f);
  EXPECT_TRUE(view->_isCancelAvailable);
  // Straight from below 80 % to above it in one long frame.
  while (Fill() < 0.77f) app.Step();
  // Guards the setup of the case: a fill already at 80 here would mean the jump no longer crosses
  // the threshold within one frame.
  ASSERT_LT(Game::UI::LoadingBarProgress::Percentage(Fill()), 80);
  // A fill of 0.77 is reached about 1.56 s in. One frame of 0.12 s moves that to 1.68 s, where the
  // curve gives about 0.807, so no frame ever lands on exactly 80 %.
  app.Step(0.12);
  ASSERT_GT(Game::UI::LoadingBarProgress::Percentage(Fill()), 80);
  EXPECT_FALSE(view->_isCancelAvailable);
  EXPECT_FALSE(view->homeButton->IsInteractable());
  ASSERT_TRUE(app.RunUntil([&] { return Fill() >= 1.0f; }, 2));
  app.Step();
  EXPECT_EQ(Label(), "100%");
  ASSERT_TRUE(app.FastForwardUntil([&] { return builds > 0; }, 10));
  // Keeps running after the first build, so that a second load started by a later frame would
  // still be counted.
  app.RunFor(1);
  EXPECT_EQ(builds, 1) << "the scene load starts once";
}

TEST_F(FPLoadingViewTest, HomeAtHalfwayClosesAndTheNextOpeningStartsFromAnEmptyBar) {
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::FPLoading));
  // By the curve, 0.85 s of 3 s gives 1 - 0.717^2, about 0.49, which is the halfway point and well
  // below the 80 % where cancelling ends.
  app.RunFor(0.85);
  ASSERT_NEAR(Fill(), 0.5f, 0.03f);
  ASSERT_TRUE(app.Tap("Canvas/FPSlotLoadingView/HomeButton"));
  app.Step();
  EXPECT_FALSE(CanvasShown("Canvas/FPSlotLoadingView"));
  // Taken after the view has closed. The comparison two seconds later is exact, because a tween
  // that still ran would change the value at least slightly.
  const float stopped = Fill();
  app.RunFor(2);
  EXPECT_EQ(Fill(), stopped) << "the fill stopped";
  EXPECT_EQ(builds, 0);

  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::FPLoading));
  app.Step();
  EXPECT_LT(Fill(), 0.05f);
  app.RunFor(0.85);
  EXPECT_NEAR(Fill(), 0.5f, 0.03f) << "refills over 3 s from empty";
  EXPECT_TRUE(view->homeButton->IsInteractable());
  EXPECT_TRUE(view->_isCancelAvailable);
}

TEST_F(FPLoadingViewTest, FromEightyPercentTheBackKeyLeavesTheViewOnScreen) {
  ASSERT_TRUE(ViewHandler::Instance()->Load(UIViewType::FPLoading));
  // Waits for the flag and not for a fixed time, so the unload below comes right after cancelling
  // has been switched off.
  ASSERT_TRUE(app.RunUntil([&] { return !view->_isCancelAvailable; }, 5));
  // Unloading through the handler takes the place of the back key. The view has to refuse it, as
  // the load may already be on its way.
  ViewHandler::Instance()->Unload();
  app.Step();
  EXPECT_TRUE(CanvasShown("Canvas/FPSlotLoadingView"));
  EXPECT_FALSE(view->homeButton->IsInteractable());
}

// Makes a clip of 16,000 equal samples at 8,000 Hz, two seconds when read as one channel. It is
// loaded at once, so playing it does not wait for data.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name) {
  std::vector<int16_t> samples(8000 * 2, 1000);
  auto clip = engine::AudioClip::FromSamples(name, samples, 8000);
  clip->LoadAudioData();
  return clip;
}

// The whole scene over a fresh preference file, with an audio manager that can play the rules'
// page-turn sound.
class FPSceneScreensTest : public FPFixture {
 protected:
  void SetUp() override {
    FPFixture::SetUp();
    // The process id keeps test processes that run side by side from sharing one preference file.
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-fp-screens-" + std::to_string(::getpid()));
    // Clears whatever an earlier process with the same id may have left, so the tests start
    // without stored values.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Platform::SetDataDir(dir_);
    // Reloading has to follow the change of directory; otherwise the values read before would stay
    // in use.
    engine::Preferences::Reload();
    using BriskTools::Sound::Core::AudioManager;
    using BriskTools::Sound::Core::Constants::AudioGroupConstants;
    engine::SceneObject* o = engine::SceneObject::Create("Audio");
    // The object stays inactive until the source list and the clip groups are filled in, so the
    // manager does not come alive with empty lists.
    o->SetActive(false);
    audio = o->AddComponent<AudioManager>();
    audio->_sourceDataList =
        AudioManager::MakeSources({{"UI sound source", AudioGroupConstants::SFX_GROUP, 1, false},
                                   {"BG music source", AudioGroupConstants::AUDIO_GROUP, 1, true}});
    audio->_audioGroupMasterData =
        BriskTools::Sound::Core::AudioGroupMasterData({BriskTools::Sound::Core::AudioGroup(
            "CommonGroup", {{"Tutorial SlideChange", Tone("common/slide")}})});
    o->DontDestroyOnLoad();
    o->SetActive(true);
  }
  // Preferences are pointed away from the directory and reloaded before it is deleted, so nothing
  // goes on using a path that is gone.
  void TearDown() override {
    FPFixture::TearDown();
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }
  void BuildScene() {
    Game::FP::FPScene::Build();
    app.Step();
    app.Step();
  }

  BriskTools::Sound::Core::AudioManager* audio = nullptr;
  std::filesystem::path dir_;
};

TEST_F(FPSceneScreensTest, TheIntroShowsWithItsAnnounceAndContinueClosesItIntoTheBaseMusic) {
  BuildScene();
  EXPECT_TRUE(CanvasShown("Canvas/FPIntroView"));
  EXPECT_EQ(CountSound("Login Announce"), 1);
  EXPECT_EQ(CountSound("FP BaseSpinMusic Loop"), 0);
  ASSERT_TRUE(app.Tap("Canvas/FPIntroView/ContinueButton"));
  // At 0.1 s the button is still scaling and the view must stay. At 0.4 s in total it has closed
  // and the base music has started, exactly once.
  app.RunFor(0.1);
  EXPECT_TRUE(CanvasShown("Canvas/FPIntroView")) << "closes when the button's scale ends";
  app.RunFor(0.3);
  EXPECT_FALSE(CanvasShown("Canvas/FPIntroView"));
  EXPECT_EQ(CountSound("FP BaseSpinMusic Loop"), 1);
}

TEST_F(FPSceneScreensTest, DoNotShowAgainIsStoredAndSkipsTheIntroUntilUnticked) {
  BuildScene();
  ASSERT_TRUE(app.Tap("Canvas/FPIntroView/DoNotShowAgain"));
  EXPECT_EQ(engine::Preferences::GetInt(PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW), 1);

  // The next visit: no intro, the base music at once.
  engine::Scenes::Register("FPAgain", [] { Game::FP::FPScene::Build(); });
  // Drops the first visit's announce, so the counts below speak for the second visit alone.
  sounds.clear();
  engine::Scenes::Load("FPAgain");
  app.Step();
  app.Step();
  EXPECT_FALSE(CanvasShown("Canvas/FPIntroView"));
  EXPECT_EQ(CountSound("Login Announce"), 0);
  EXPECT_EQ(CountSound("FP BaseSpinMusic Loop"), 1);

  // Unticking on a later visit stores 0 and the intro shows again after.
  engine::Preferences::SetInt(PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW, 0);
  engine::Scenes::Load("FPAgain");
  app.Step();
  app.Step();
  ASSERT_TRUE(CanvasShown("Canvas/FPIntroView"));
  ASSERT_TRUE(app.Tap("Canvas/FPIntroView/DoNotShowAgain"));
  ASSERT_TRUE(app.Tap("Canvas/FPIntroView/DoNotShowAgain"));
  EXPECT_EQ(engine::Preferences::GetInt(PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW), 0);
}

TEST_F(FPSceneScreensTest,
       TheRulesOpenFromTheInfoButtonOnSlideZeroTurnSilentlyAndCloseOffTheStack) {
  // Must be set before BuildScene, so that the intro does not open over the control panel whose
  // button is tapped below.
  engine::Preferences::SetInt(PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW, 1);
  BuildScene();
  auto* view = static_cast<Game::FP::UI::FiestaParadeStaticTutorial*>(
      ViewHandler::Instance()->GetView(UIViewType::FPTutorial));
  ASSERT_NE(view, nullptr);
  // The info button asks for its view through this hook, so the test passes the request on to the
  // real view handler.
  Game::SlotEngine::SlotServices::openView = [](UIViewType type) {
    ViewHandler::Instance()->Load(type);
  };
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/InfoButton"));
  app.Step();
  EXPECT_TRUE(CanvasShown("Canvas/FiestaParadeStaticTutorial"));
  EXPECT_EQ(view->SlideIndex(), 0);
  EXPECT_FALSE(view->leftButton->IsInteractable());
  ASSERT_TRUE(app.Tap("Canvas/FiestaParadeStaticTutorial/RightButton"));
  ASSERT_TRUE(app.Tap("Canvas/FiestaParadeStaticTutorial/RightButton"));
  // Two turns from slide 0 reach slide 2, the last one, so the right button locks there just as
  // the left one does on slide 0.
  EXPECT_EQ(view->SlideIndex(), 2);
  EXPECT_FALSE(view->rightButton->IsInteractable());
  // The audio manager does hold a clip for the slide change, so an idle source means that the page
  // turn asked for no sound.
  EXPECT_EQ(audio->GetAudioSource("UI sound source")->PlayingClipName(), "")
      << "FiestaParade turns its pages without a sound";
  ASSERT_TRUE(app.Tap("Canvas/FiestaParadeStaticTutorial/CloseButton"));
  app.Step();
  EXPECT_FALSE(CanvasShown("Canvas/FiestaParadeStaticTutorial"));
  // A closed canvas alone would not show this: a view left on the handler's stack would still
  // count as open.
  EXPECT_EQ(ViewHandler::Instance()->OpenViewCount(), 0u);
  // Reopened, it starts on the first slide again.
  Game::FP::UI::FiestaParadeStaticTutorial::Show();
  EXPECT_EQ(view->SlideIndex(), 0);
}

// The two frame animators.
class FrameAnimatorTest : public FPFixture {
 protected:
  std::vector<std::shared_ptr<const engine::Sprite>> Frames(int n) const {
    std::vector<std::shared_ptr<const engine::Sprite>> frames;
    // Each frame is a separate sprite object, so comparing pointers is enough to tell which frame
    // is showing.
    for (int i = 0; i < n; ++i) frames.push_back(std::make_shared<engine::Sprite>());
    return frames;
  }
};

TEST_F(FrameAnimatorTest, ASpriteAnimationWithTheDefaultsCyclesEveryTenthAndStopsAfterFiveSeconds) {
  engine::SceneObject* o = engine::SceneObject::Create("Sprite");
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  auto* anim = o->AddComponent<Game::FP::UI::SpriteAnimation>();
  anim->animationFrames = Frames(3);
  app.Step();
  anim->CallForAnimation();
  EXPECT_EQ(renderer->GetSprite(), anim->animationFrames[0]);
  std::vector<const engine::Sprite*> shown;
  // Starts from the frame already on screen, so only changes after the call are collected.
  const engine::Sprite* last = renderer->GetSprite().get();
  // 360 steps are six seconds at 60 frames a second, one second more than the animation lasts, so
  // the stop falls inside the loop.
  for (int i = 0; i < 60 * 6; ++i) {
    app.Step();
    if (renderer->GetSprite().get() != last) {
      last = renderer->GetSprite().get();
      shown.push_back(last);
    }
  }
  // 5 s at 0.1 s a frame, the first shown at once: about 49 changes, cycling 0, 1, 2.
  EXPECT_NEAR(static_cast<double>(shown.size()), 49.0, 2.0);
  // Frame 0 was up before the first recorded change, hence the shift by one: changes 0, 1 and 2
  // must show frames 1, 2 and 0.
  for (size_t i = 0; i < shown.size(); ++i)
    EXPECT_EQ(shown[i], anim->animationFrames[(i + 1) % 3].get());
  EXPECT_FALSE(anim->IsAnimating());
  EXPECT_EQ(CountLine("Animation stopped."), 1);
}

TEST_F(FrameAnimatorTest, WithoutFramesItLogsAndShowsNothing_AndAnImageWaitsItsDelayHidden) {
  engine::SceneObject* o = engine::SceneObject::Create("Sprite");
  o->AddComponent<engine::SpriteRenderer>();
  auto* empty = o->AddComponent<Game::FP::UI::SpriteAnimation>();
  app.Step();
  empty->CallForAnimation();
  EXPECT_EQ(CountLine("No animation frames assigned!"), 1);
  EXPECT_FALSE(empty->IsAnimating());

  engine::SceneObject* canvas = Game::Scenes::SceneKit::MakeCanvas("Canvas");
  engine::Image* image = Game::Scenes::SceneKit::MakeImage(canvas, "Pic", {0, 0}, {10, 10}, "");
  auto* anim = image->Owner()->AddComponent<Game::FP::UI::UIImageAnimation>();
  anim->animationFrames = Frames(2);
  anim->delay = 2;
  anim->repeatAnimation = false;
  app.Step();
  anim->CallForAnimation();
  app.Step();
  EXPECT_FALSE(image->Enabled());
  // Stops shortly before the 2 s delay is over; the 0.2 s that follow carry it across. The image
  // must come on and the animation start within that window.
  app.RunFor(1.9);
  EXPECT_FALSE(anim->IsAnimating());
  app.RunFor(0.2);
  EXPECT_TRUE(image->Enabled());
  EXPECT_TRUE(anim->IsAnimating());
  app.RunFor(0.3);
  EXPECT_FALSE(anim->IsAnimating()) << "without repeat it stops after the last frame";
}

}  // namespace
}  // namespace FPTests
