#include "engine/core/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "game/frame/constants/GameConstants.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/GameTopPanelView.h"
#include "game/ui/Alert.h"
#include "game/ui/ViewHandler.h"
#include "tests/themes_common/SlotWayFixture.h"

namespace ThemeTests {
namespace {

using Game::SlotEngine::ControlPanelView;
using Game::SlotEngine::GameTopPanelView;
using Game::SlotEngine::RequestedForAutoSpinState;
namespace GlobalConstants = Game::GlobalConstants;
using Game::UI::Alert;

class BackKeyAndHomeTest : public SlotWayFixture {
 protected:
  static Alert* Question() { return Alert::Instance(); }
  static bool Asking(const std::string& message) {
    return Question() && Question()->IsVisible() && Question()->msgTxt &&
           Question()->msgTxt->GetText() == message;
  }
  // GrillKing's feature banners sit right above the question's own title ribbon: they must not
  // show while it asks. Null where the theme has none.
  static engine::CanvasGroup* FeatureBanners() {
    engine::SceneObject* banners = engine::Engine::Find("Canvas/FeatureBanners");
    return banners ? banners->GetComponent<engine::CanvasGroup>() : nullptr;
  }
  void Back() {
    app.PressKey(engine::Key::Escape);
    app.Step();
  }
  bool TapAnswer(const char* button) {
    return RunUntil([&] { return app.Tap(std::string("Canvas/Alert/Root/Window/Box/") + button); },
                    2);
  }
};

// The back key closes the intro, then in the base game asks whether to quit; pressed again it
// takes the question away.
TEST_P(BackKeyAndHomeTest, BackKeyClosesTheIntroThenAsksToQuitAndClosesTheQuestion) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot(/*byBackKey=*/true));
  EXPECT_FALSE(Question() && Question()->IsVisible()) << "the intro's back press asked to quit";
  Back();
  ASSERT_TRUE(Asking(Game::UI::ViewHandler::kExitMessage));
  Wait(0.5);
  Back();
  EXPECT_FALSE(Question()->IsVisible());
  EXPECT_FALSE(engine::Engine::QuitRequested());
  EXPECT_EQ(engine::Scenes::Active(), GetParam().scene);
}

// The auto-spin picker is the top view: the back key closes it (no auto-spin starts) before it
// asks to quit; a picker closed by its own close button leaves nothing for the back key.
TEST_P(BackKeyAndHomeTest, BackKeyClosesTheAutoSpinPickerFirst) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  ControlPanelView* panel = ControlPanelView::Instance();
  ASSERT_NE(panel, nullptr);
  const auto openPicker = [&] {
    panel->StartRequestingAutoPlay();
    Wait(GlobalConstants::GameConstants::AUTOSPIN_HOLD_TIME + 0.1);
    panel->StopRequestingAutoPlay();
    ASSERT_TRUE(panel->autoSpinPanel->ActiveInHierarchy());
  };

  ASSERT_NO_FATAL_FAILURE(openPicker());
  Back();
  EXPECT_FALSE(panel->autoSpinPanel->ActiveInHierarchy());
  EXPECT_FALSE(Question() && Question()->IsVisible()) << "asked to quit over the open picker";
  EXPECT_EQ(panel->requestedForAutoSpinState, RequestedForAutoSpinState::None);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));  // a plain spin, not a series
  EXPECT_FALSE(panel->isAutoSpinMode);
  Wait(8);

  ASSERT_NO_FATAL_FAILURE(openPicker());
  ASSERT_TRUE(app.Tap("Canvas/AutoSpinPanel/CloseButton"));
  EXPECT_FALSE(panel->autoSpinPanel->ActiveInHierarchy());
  Back();
  EXPECT_TRUE(Asking(Game::UI::ViewHandler::kExitMessage));
}

// Home during a free-spin run asks first: Stay keeps the run, Leave goes to the lobby, where
// the first back press asks to quit (nothing of the slot is left open).
TEST_P(BackKeyAndHomeTest, HomeDuringFreeSpinsAsksBeforeTheRunIsGivenUp) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  ASSERT_NO_FATAL_FAILURE(EnterFreeSpins());
  ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/TopPanel/HomeButton"); }, 10));
  ASSERT_TRUE(Asking(GameTopPanelView::kLeaveRunMessage));
  Wait(0.5);
  engine::CanvasGroup* banners = FeatureBanners();
  if (std::string(GetParam().scene) == "GrillKing") {
    ASSERT_NE(banners, nullptr);
  }
  if (banners) {
    EXPECT_FLOAT_EQ(banners->Alpha(), 0) << "one title while asking";
  }
  ASSERT_TRUE(TapAnswer("RightButton"));  // Stay
  Wait(0.5);
  EXPECT_EQ(engine::Scenes::Active(), GetParam().scene);
  EXPECT_TRUE(game->isFreeSpinEnabled);
  if (banners) {
    EXPECT_FLOAT_EQ(banners->Alpha(), 1) << "back after Stay";
  }

  ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/TopPanel/HomeButton"); }, 10));
  ASSERT_TRUE(Asking(GameTopPanelView::kLeaveRunMessage));
  Wait(0.5);
  ASSERT_TRUE(TapAnswer("LeftButton"));  // Leave
  ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 10));
  Wait(1);
  Back();
  EXPECT_TRUE(Asking(Game::UI::ViewHandler::kExitMessage));
}

// Outside a run Home leaves at once.
TEST_P(BackKeyAndHomeTest, HomeInTheBaseGameLeavesAtOnce) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  ASSERT_TRUE(app.Tap("Canvas/TopPanel/HomeButton"));
  EXPECT_FALSE(Question() && Question()->IsVisible());
  EXPECT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 10));
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, BackKeyAndHomeTest, ::testing::ValuesIn(kWays), WayName);

}  // namespace
}  // namespace ThemeTests
