/*
 * Checks the lobby's side panel and top bar by building them on the test canvas and tapping their
 * buttons by scene path. The panel tests replace its clock and its connection check through static
 * hooks, so time and network answers are under the test's control. Results are read from toasts,
 * button states and canvas sorting orders. A button whose view is not registered answers with a
 * "coming soon" toast, and the last test shows the switch to opening a real view.
 */
#include <chrono>
#include <string>

#include "GameUiTest.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/MiscPanelView.h"
#include "game/ui/TopView.h"
#include "game/ui/UIViewBase.h"

namespace Game::UI::testing {
namespace {

using Clock = std::chrono::system_clock;
using GlobalConstants::UIViewType;

struct TimerCase {
  int64_t seconds;
  const char* text;
};

class LockTimerFormatTest : public ::testing::TestWithParam<TimerCase> {};

// Hours, minutes and seconds are separate numbers without leading zeros: 3909 is 1 * 3600 + 5 * 60
// + 9, giving "1 : 5 : 9". A time already past, such as -5, reads as zero instead of showing a
// minus sign.
TEST_P(LockTimerFormatTest, HoursMinutesSecondsWithoutPadding) {
  EXPECT_EQ(MiscPanelView::FormatLockTimer(GetParam().seconds), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Table, LockTimerFormatTest,
                         ::testing::Values(TimerCase{3909, "1 : 5 : 9"}, TimerCase{0, "0 : 0 : 0"},
                                           TimerCase{59, "0 : 0 : 59"},
                                           TimerCase{3600, "1 : 0 : 0"},
                                           TimerCase{86399, "23 : 59 : 59"},
                                           TimerCase{-5, "0 : 0 : 0"}));

// Builds the panel around a clock that moves when a test changes `clock`. Running frames does not
// advance it, so countdown tests must move both.
class MiscPanelTest : public GameUiTest {
 protected:
  void SetUp() override {
    GameUiTest::SetUp();
    // Set before Build so that the panel already reads the test's clock when it is built and on
    // its first frame.
    MiscPanelView::now = [this] { return clock; };
    panel = MiscPanelView::Build(canvas);
    app.Step();
  }
  void TearDown() override {
    // The hooks are static and the clock one captures this fixture, so leaving it set would let a
    // later panel call into a destroyed object.
    MiscPanelView::now = nullptr;
    MiscPanelView::checkInternet = nullptr;
    GameUiTest::TearDown();
  }
  // A fixed moment, 50 years of 365 days after the clock's epoch, keeps the tests independent of
  // the real date.
  Clock::time_point clock = Clock::time_point{} + std::chrono::hours(24 * 365 * 50);
  MiscPanelView* panel = nullptr;
  const std::string kPanel = "Canvas/MiscPanelView/";
};

TEST_F(MiscPanelTest, LockedWheelCountsDownEverySecondThenUnlocks) {
  // The argument is the moment of unlocking, not a duration; the label shows the difference from
  // the panel's clock.
  panel->OnSpinTheWheelLocked(clock + std::chrono::seconds(3909));
  EXPECT_FALSE(panel->spinTheWheelButton->Interactable());
  EXPECT_EQ(panel->spinTheWheelIcon->GetSprite(), panel->inActiveSpinTheWheelButtonSprite);
  EXPECT_EQ(panel->spinTheWheelLockedTimerText->GetText(), "1 : 5 : 9");
  clock += std::chrono::seconds(1);
  // The label is refreshed as frames run, once a second, so the run goes slightly over a second to
  // be sure a refresh has happened after the clock moved.
  app.RunFor(1.02);
  EXPECT_EQ(panel->spinTheWheelLockedTimerText->GetText(), "1 : 5 : 8");
  // Together with the first second this makes 3909, exactly the unlock time, so reaching it is
  // enough to unlock.
  clock += std::chrono::seconds(3908);
  app.RunFor(1.02);
  EXPECT_TRUE(panel->spinTheWheelButton->Interactable());
  EXPECT_EQ(panel->spinTheWheelIcon->GetSprite(), panel->activeSpinTheWheelButtonSprite);
  EXPECT_FALSE(panel->spinTheWheelLockedTimerText->Owner()->ActiveSelf());
}

TEST_F(MiscPanelTest, GuestSeesNeitherLeaderboardNorDailyRewards) {
  EXPECT_FALSE(panel->leaderBoardButton->Owner()->ActiveInHierarchy());
  EXPECT_FALSE(panel->dailyRewardsButton->Owner()->ActiveInHierarchy());
  EXPECT_TRUE(panel->achivementButton->Owner()->ActiveInHierarchy());
  // The two left close ranks around the middle instead of keeping their four-button places.
  const float wheelY = panel->spinTheWheelButton->Owner()->Parent()->Position().y;
  const float goalsY = panel->achivementButton->Owner()->Parent()->Position().y;
  // Equal and opposite heights mean that the pair is centred on the panel's middle.
  EXPECT_FLOAT_EQ(wheelY, -goalsY);
  EXPECT_LT(goalsY - wheelY, 270.f);
}

// The tapped button's canvas rises to order 4 while the other two stay at 1, so just one entry is
// lifted.
TEST_F(MiscPanelTest, AchievementsLiftsItsButtonAndToastsUntilTheViewExists) {
  ASSERT_TRUE(Tap(kPanel + "AchivementButton/Icon"));
  EXPECT_EQ(ToastText(), "Achievements coming soon!");
  EXPECT_EQ(panel->achievementsButtonCanvas->SortingOrder(), 4);
  EXPECT_EQ(panel->leaderboardButtonCanvas->SortingOrder(), 1);
  EXPECT_EQ(panel->dailyRewardsButtonCanvas->SortingOrder(), 1);
}

TEST_F(MiscPanelTest, EachLabelTapsItsButton) {
  struct Case {
    const char* entry;
    engine::Ptr<engine::Button> button;
  };
  // These two are hidden for a guest. They are shown by hand and the entries arranged again, then
  // a frame is run, so that all four can be tapped.
  panel->leaderBoardButton->Owner()->SetActive(true);
  panel->dailyRewardsButton->Owner()->SetActive(true);
  panel->ArrangeVisibleEntries();
  app.Step();
  for (const Case& c : {Case{"SpinTheWheelButton", panel->spinTheWheelButton},
                        Case{"DailyRewardsButton", panel->dailyRewardsButton},
                        Case{"LeaderBoardButton", panel->leaderBoardButton},
                        Case{"AchivementButton", panel->achivementButton}}) {
    int clicks = 0;
    const auto id = c.button->OnClick().AddListener([&clicks] { ++clicks; });
    // The tap lands on the label, a child of the icon, and has to find its way up to the button.
    EXPECT_TRUE(Tap(kPanel + c.entry + "/Icon/Label")) << c.entry;
    EXPECT_EQ(clicks, 1) << c.entry << ": a tap on the word reaches the button";
    // The listener refers to this round's `clicks`, so it must go before that variable does.
    // Clearing the toasts keeps this round's message out of the next.
    c.button->OnClick().RemoveListener(id);
    engine::Toast::Clear();
  }
}

TEST_F(MiscPanelTest, LeaderboardWithoutConnectionToastsAndLiftsNothing) {
  panel->leaderBoardButton->Owner()->SetActive(true);
  panel->ArrangeVisibleEntries();
  MiscPanelView::checkInternet = [](auto, auto fail) { fail(); };
  ASSERT_TRUE(Tap(kPanel + "LeaderBoardButton/Icon"));
  EXPECT_EQ(ToastText(), "Check Internet Connection!!");
  EXPECT_EQ(panel->leaderboardButtonCanvas->SortingOrder(), 1);

  // Without this the earlier message could still be the one showing when the second tap is
  // checked.
  engine::Toast::Clear();
  MiscPanelView::checkInternet = [](auto ok, auto) { ok(); };
  ASSERT_TRUE(Tap(kPanel + "LeaderBoardButton/Icon"));
  EXPECT_EQ(ToastText(), "Leaderboard coming soon!");
  EXPECT_EQ(panel->leaderboardButtonCanvas->SortingOrder(), 4);
}

// Uses the base fixture because the side panel is not needed. Settings has no registered view and
// gives a toast; Profile is registered first, so its button opens the view.
TEST_F(GameUiTest, TopViewButtonsOpenTheirViewsOnceRegistered) {
  TopView* bar = TopView::Build(canvas);
  app.Step();
  EXPECT_EQ(bar->coinText->GetText(), "0");
  EXPECT_EQ(bar->levelText->GetText(), "Level 0");
  EXPECT_FALSE(bar->addCoinsButton->Owner()->ActiveSelf());  // a guest
  ASSERT_TRUE(Tap("Canvas/TopView/SettingsButton"));
  EXPECT_EQ(ToastText(), "Settings coming soon!");

  engine::SceneObject* o =
      engine::RectTransform::CreateObject("Profile", canvas, {960, 540}, {10, 10});
  // The canvas starts disabled, so finding it enabled at the end proves that the tap opened the
  // view.
  o->AddComponent<engine::Canvas>()->SetEnabled(false);
  auto* profile = o->AddComponent<UIViewBase>();
  handler->RegisterView(profile, UIViewType::Profile);
  ASSERT_TRUE(Tap("Canvas/TopView/ProfileButton"));
  EXPECT_EQ(handler->TopView(), profile);
  EXPECT_TRUE(profile->canvas->Enabled());
}

}  // namespace
}  // namespace Game::UI::testing
