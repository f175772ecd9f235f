// The lobby's wheel and goals in the whole game: from the first start through the guest login,
// the wheel's spin, pay-out and locked button, the achievements screen, and the reminders the
// game has scheduled by then.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Scenes.h"
#include "engine/core/WallClock.h"
#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/AchievmentsView.h"
#include "game/progression/SpinTheWheelView.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalNotificationService.h"
#include "tests/scenes/ScenesFixture.h"

namespace lumora::test {
namespace {

using Game::Managers::UserDataManager;

// Plays the whole game headless through its real scenes. The tests find objects by their scene
// paths, so renaming an object in the lobby or a slot breaks them.
class LobbyFeaturesTest : public ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
    // 10:00 on a fixed day. The clock stands still while the app runs, so lock times and reminders
    // do not depend on when or how long a test runs.
    engine::WallClock::Freeze(engine::WallClock::TimePoint{} + std::chrono::hours(24 * 20500 + 10));
  }
  // Hides the base sign-in and adds a second for the lobby to settle before the first tap. A fatal
  // failure in the base ends this helper early.
  void SignInAsGuest() {
    ASSERT_NO_FATAL_FAILURE(ScenesFixture::SignInAsGuest());
    RunUntil([] { return false; }, 1);
  }
  // Needs a signed-in user; neither pointer is checked.
  static int64_t Balance() {
    return UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  }
  // A view counts as shown when its canvas is enabled, since the object itself may exist while
  // hidden. A path that finds nothing also reads as hidden, so the tests first see a view shown
  // before they expect it gone.
  static bool Shown(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    auto* canvas = o ? o->GetComponent<engine::Canvas>() : nullptr;
    return canvas && canvas->Enabled();
  }
};

TEST_F(LobbyFeaturesTest, TheWheelSpinsPaysAndLocksItsLobbyButton) {
  SignInAsGuest();
  const int64_t before = Balance();
  ASSERT_TRUE(app.Tap("Canvas/MiscPanelView/SpinTheWheelButton/Icon"));
  RunUntil([] { return false; }, 2);
  ASSERT_TRUE(Shown("Canvas/SpinTheWheelView"));
  ASSERT_TRUE(app.Tap("Canvas/SpinTheWheelView/Wheel/SpinButton"));
  // Long enough for the wheel to stop and the prize to be paid.
  RunUntil([] { return false; }, 8);
  // Only growth is checked, so the test holds whichever prize the wheel stops on.
  EXPECT_GT(Balance(), before);
  // The unlock time is kept in the saved progress, not just in the view.
  EXPECT_FALSE(UserDataManager::Instance()->LocalUserData()->savedProgress.unlockTime.empty());
  ASSERT_TRUE(app.Tap("Canvas/SpinTheWheelView/CloseButton"));
  RunUntil([] { return false; }, 1.5);
  EXPECT_FALSE(Shown("Canvas/SpinTheWheelView"));
  auto* wheelButton = engine::Engine::Find("Canvas/MiscPanelView/SpinTheWheelButton/Icon")
                          ->GetComponent<engine::Button>();
  EXPECT_FALSE(wheelButton->Interactable());
  auto* timer = engine::Engine::Find("Canvas/MiscPanelView/SpinTheWheelButton/Icon/LockTimer");
  ASSERT_TRUE(timer && timer->ActiveSelf());
  // A full four hours although seconds have run since the spin, because the wall clock is frozen.
  // The parts are not padded with zeros.
  EXPECT_EQ(timer->GetComponent<engine::Text>()->GetText(), "4 : 0 : 0");
  // The reminder for the unlock is waiting with the others.
  int wheelReminders = 0;
  for (const auto& n : Game::Services::LocalNotificationService::Instance().Pending())
    wheelReminders += n.title == "Spin wheel";
  // Exactly one, so a spin must not schedule its reminder twice.
  EXPECT_EQ(wheelReminders, 1);
}

TEST_F(LobbyFeaturesTest, GoalsOpensTheAchievementsWithTheLoginCountedAndAClaimIsReported) {
  std::vector<std::string> events;
  // The handler writes to the local vector, so events is declared first and outlives the
  // subscription.
  auto tracked = Game::Managers::AnalyticsManager::OnEventTracked.Add(
      [&](const std::string& e) { events.push_back(e); });
  SignInAsGuest();
  // Six more days of the streak, as six more daily logins would count them.
  Game::Managers::AchievmentManager::Instance()->UpdateAchievement(
      Game::Data::AchievemntType::Daily_Dasher, 6);
  ASSERT_TRUE(app.Tap("Canvas/MiscPanelView/AchivementButton/Icon"));
  app.Step();
  ASSERT_TRUE(Shown("Canvas/AchievmentsView"));
  auto* progress = engine::Engine::Find("Canvas/AchievmentsView/Box/Row0/Bar/Progress");
  ASSERT_NE(progress, nullptr);
  // One day from the sign-in itself plus the six added above. With only the six the bar would
  // stand at 6/7 and there would be nothing to claim.
  EXPECT_EQ(progress->GetComponent<engine::Text>()->GetText(), "7/7");
  // Read after the goal is complete and just before the claim, so the difference is the claim's
  // reward alone.
  const int64_t before = Balance();
  ASSERT_TRUE(app.Tap("Canvas/AchievmentsView/Box/Row0/ClaimButton"));
  app.Step();
  const int64_t reward = Balance() - before;
  EXPECT_GT(reward, 0);
  // The expected line is built from the measured change of the balance, so the report and the
  // wallet must agree on the amount, and the claim must be reported once.
  EXPECT_EQ(std::count(events.begin(), events.end(),
                       "TokenAdded|Given|AchivementCompleted|" + std::to_string(reward)),
            1);
  int titles = 0;
  for (const auto& n : Game::Services::LocalNotificationService::Instance().Pending())
    titles += n.title == "Leaderboard" || n.title == "Daily Login reward";
  // Both reminders are already scheduled after the sign-in, without any visit to the leaderboard
  // or the daily reward.
  EXPECT_EQ(titles, 2);
}

// The lobby's house-ad banner reports once per lobby opening; a slot's menu shares a capture of
// the slot.
TEST_F(LobbyFeaturesTest, TheLobbyBannerReportsEachOpeningAndTheSlotMenuSharesTheSlot) {
  std::vector<std::string> events;
  auto tracked = Game::Managers::AnalyticsManager::OnEventTracked.Add(
      [&](const std::string& e) { events.push_back(e); });
  // Counts over the whole test, since events is never cleared: 1 after the first opening, 2 after
  // the return.
  auto lobbyBanners = [&] {
    return std::count_if(events.begin(), events.end(), [](const std::string& e) {
      return e.find("ad_impression") != std::string::npos &&
             e.find("_BannerAd_LumoraMini_Lobby") != std::string::npos;
    });
  };
  SignInAsGuest();
  RunUntil([] { return false; }, 13);  // two turns of the banner's pictures
  // The banner has changed its picture by now, yet the count stays at one: an opening is reported,
  // not each picture.
  EXPECT_EQ(lobbyBanners(), 1);

  ASSERT_TRUE(app.Tap("Canvas/SlotView/FiestaParade/PlayButton"));
  // Loading takes a varying number of frames, so the test waits for the scene's name with a limit,
  // not for a fixed time.
  ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "FiestaParade"; }, 30));
  RunUntil([] { return false; }, 3);
  app.PressKey(engine::Key::Escape);  // the intro
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(app.Tap("Canvas/TopPanel/MenuButton"));
  app.Step();
  ASSERT_TRUE(Shown("Canvas/TopHUDMenu"));
  auto* platform = engine::Platform::Headless();
  ASSERT_NE(platform, nullptr);
  // Forgets anything recorded up to here, so that the first entry in Shares() is the one made
  // below.
  platform->Reset();
  ASSERT_TRUE(app.Tap("Canvas/TopHUDMenu/Menu/ShareButton"));
  RunUntil([] { return false; }, 1);
  // The share button also puts the menu away, and the share view takes its place.
  EXPECT_FALSE(Shown("Canvas/TopHUDMenu"));
  ASSERT_TRUE(app.Tap("Canvas/ShareView/Root/Window/Box/ShareButton"));
  // Fatal on purpose: the lines below index the first share.
  ASSERT_EQ(platform->Shares().size(), 1u);
  EXPECT_EQ(platform->Shares()[0].text,
            "Let's spin and win together at Lumora Casino Mini! Can't wait to see you at the "
            "reels!");
  EXPECT_FALSE(platform->Shares()[0].imagePath.empty());

  // Back in the lobby the banner reports its new opening.
  app.PressKey(engine::Key::Escape);
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(app.Tap("Canvas/TopPanel/HomeButton"));
  ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 20));
  RunUntil([] { return false; }, 1);
  // One more than before the slot: the visit to the slot adds no lobby report, and the return adds
  // exactly one.
  EXPECT_EQ(lobbyBanners(), 2);
}

}  // namespace
}  // namespace lumora::test
