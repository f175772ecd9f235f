// The coin replenish: the countdown carried across a restart as elapsed wall-clock time, what a
// start makes of the stored preferences (including a date that does not read and a clock set
// back), the popup that opens by itself, and a claim that pays exactly once.
#include "tests/rewards/RewardsFixture.h"

#include "engine/ui/Text.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/rewards/ReplenishCoinManager.h"
#include "game/progression/rewards/ReplenishView.h"

namespace lumora::test {
namespace {

using Game::Managers::ReplenishCoinManager;
using Game::UI::ReplenishView;
using namespace std::chrono_literals;

// Drives the replenish manager and its popup through simulated restarts. The wall clock stays
// frozen except where a test moves it, so the stored preferences and those moves decide what a
// start finds.
class ReplenishTest : public RewardsFixture {
 protected:
  static constexpr int32_t kInterval = 600;
  static constexpr int32_t kAmount = 20000;

  // The base goes first because it resets the engine, the data folder and the clock; managers
  // created before that would not survive it.
  void SetUp() override {
    RewardsFixture::SetUp();
    StartManagers(kInterval, kAmount);
  }
  // BuildScene keeps the canvas inactive until the lambda returns, so the popup is already there
  // when the manager becomes active. One frame then runs, which is enough for a ready reward to
  // open the popup.
  void EnterLobby() {
    BuildScene([this](engine::SceneObject* canvas) {
      view_ = ReplenishView::Build(canvas);
      manager_ = canvas->AddComponent<ReplenishCoinManager>();
    });
  }
  bool PopupOpen() const {
    auto* views = Game::UI::ViewHandler::Instance();
    return views && view_ && views->TopView() == view_.Get();
  }
  // An empty argument leaves its key unwritten, which lets a case store the seconds without a
  // date. It writes only what the next EnterLobby will read, so call it while no scene is up.
  void Store(const std::string& remaining, const std::string& time) {
    if (!remaining.empty())
      engine::Preferences::SetInt(ReplenishCoinManager::RemainingTimeKey, std::stoi(remaining));
    if (!time.empty())
      engine::Preferences::SetString(ReplenishCoinManager::LastRewardTimeKey, time);
    engine::Preferences::Save();
  }

  // Both point at objects of the current canvas, which LeaveScene destroys. Use them only between
  // EnterLobby and LeaveScene; each EnterLobby sets them anew.
  engine::Ptr<ReplenishView> view_;
  engine::Ptr<ReplenishCoinManager> manager_;
};

TEST_F(ReplenishTest, AStartReadsTheStoredCountdown) {
  const std::string at = Game::Utils::DateTimeText::Format(Start());
  struct Case {
    const char* what;
    std::string remaining, time;
    engine::WallClock::Duration since;
    int32_t expected;  // 0: ready at once
  };
  // Only whole elapsed seconds count: 299.5 s passed is taken as 299, and 600 - 299 leaves 301,
  // where rounding would give 300. A start one hour before the stored date subtracts nothing, so
  // 200 stays 200.
  const Case cases[] = {
      {"nothing stored: a full interval", "", "", 0s, kInterval},
      {"only the seconds stored: a full interval", "120", "", 0s, kInterval},
      {"600 stored 4 min 59.5 s ago", "600", at, 299s + 500ms, 301},
      {"more than the stored seconds passed", "600", at, 601s, 0},
      {"exactly the stored seconds passed", "600", at, 600s, 0},
      {"a date that does not read: a full interval", "100", "30/12/2026 10:00", 0s, kInterval},
      {"a clock set back counts nothing", "200", at, -3600s, 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous round's scene and Store left, so that the cases with missing keys
    // really start without them.
    engine::Preferences::DeleteAll();
    Store(c.remaining, c.time);
    // Has to be set before EnterLobby, since the start compares the clock with the stored date.
    engine::WallClock::Freeze(Start() + c.since);
    EnterLobby();
    EXPECT_EQ(manager_->remainingTime, c.expected);
    EXPECT_EQ(manager_->IsRewardReady(), c.expected == 0);
    EXPECT_EQ(PopupOpen(), c.expected == 0);
    LeaveScene();
  }
}

TEST_F(ReplenishTest, TheCountdownGoesOnAcrossARestartAndTheClaimPaysOnce) {
  EnterLobby();
  ASSERT_EQ(manager_->remainingTime, kInterval);
  // The extra 0.2 s puts the check clearly between the 100th and the 101st second, not on a tick.
  app_.RunFor(100.2);
  EXPECT_EQ(manager_->remainingTime, kInterval - 100);

  // The app ends; 200 s later it starts again.
  LeaveScene();
  EXPECT_EQ(engine::Preferences::GetInt(ReplenishCoinManager::RemainingTimeKey), 500);
  engine::WallClock::Advance(200s);
  EnterLobby();
  // 500 s were stored and 200 s passed while no scene was up, so 300 are left.
  EXPECT_EQ(manager_->remainingTime, 300);
  EXPECT_FALSE(PopupOpen());

  // 300 s shown down to 0, announced one second after 0.
  app_.RunFor(300.5);
  EXPECT_EQ(manager_->remainingTime, 0);
  EXPECT_FALSE(PopupOpen());
  // 301.5 s have now run since the restart, past the announcement due at 301.
  app_.RunFor(1.0);
  ASSERT_TRUE(PopupOpen());
  EXPECT_TRUE(Logged("Reward is ready to collected!"));
  EXPECT_EQ(view_->coinCountText->GetText(), "<b>GC</b> 20,000");
  EXPECT_EQ(view_->nextNotClaimedReplenishRemainingTimeText->GetText(), "00:10 hrs");
  app_.RunFor(61);
  // The unclaimed popup counts its own 600 s. After 61 s at most 539 are left, which is 8 full
  // minutes, and the odd seconds are not shown.
  EXPECT_EQ(view_->nextNotClaimedReplenishRemainingTimeText->GetText(), "00:08 hrs");

  app_.RunFor(0.5);  // the open animation has long ended
  const int64_t before = Wallet();
  ASSERT_TRUE(app_.Tap("Canvas/ReplenishView/Root/Window/Box/NotClaimed/ClaimButton"));
  app_.Step();
  view_->Claim();  // a second press of any kind pays nothing more
  app_.RunFor(0.5);
  EXPECT_EQ(Wallet(), before + kAmount);
  // The wallet alone would not show a second report, so the tracked event is counted too.
  EXPECT_EQ(Count("TokenAdded|Given|ReplenishCoin|20000"), 1);
  EXPECT_TRUE(Logged("Reward collected!"));
  EXPECT_FALSE(PopupOpen());
  EXPECT_EQ(engine::Preferences::GetInt(ReplenishCoinManager::RemainingTimeKey), kInterval);
  EXPECT_EQ(manager_->remainingTime, kInterval);
  EXPECT_FALSE(manager_->IsRewardReady());
  // With the 0.5 s above, 5.7 s have run since the claim: five whole seconds, so 595 are left.
  app_.RunFor(5.2);
  EXPECT_EQ(manager_->remainingTime, kInterval - 5);
}

TEST_F(ReplenishTest, AReadyRewardClosedWithoutAClaimWaitsForTheNextStart) {
  // 10 s were left and 60 pass, so the reward is ready at the first start.
  Store("10", Game::Utils::DateTimeText::Format(Start()));
  engine::WallClock::Advance(60s);
  EnterLobby();
  ASSERT_TRUE(PopupOpen());
  app_.RunFor(0.5);
  view_->CloseView();
  app_.RunFor(0.5);
  EXPECT_FALSE(PopupOpen());
  const int64_t before = Wallet();
  LeaveScene();
  engine::WallClock::Advance(3600s);
  EnterLobby();
  EXPECT_TRUE(PopupOpen());
  // Neither closing the popup nor starting again pays; the reward stays ready until it is claimed.
  EXPECT_EQ(Wallet(), before);
}

TEST_F(ReplenishTest, EachOpeningReportsThePopupsHouseAd) {
  // events_ collects every tracked line, so the count takes only ad impressions that carry this
  // popup's unit name.
  auto banners = [this] {
    int n = 0;
    for (const auto& e : events_)
      n += e.starts_with("ad_impression|") &&
           e.find("_BannerAd_LumoraMini_Replenish") != std::string::npos;
    return n;
  };
  EnterLobby();
  EXPECT_EQ(banners(), 0);
  for (int opening = 1; opening <= 2; ++opening) {
    SCOPED_TRACE(opening);
    LeaveScene();
    // Stored against Now(), because the clock moves on 5 s in each round. One second left and five
    // passed makes every start ready; the events are not cleared, so the total equals the number
    // of openings.
    Store("1", Game::Utils::DateTimeText::Format(engine::WallClock::Now()));
    engine::WallClock::Advance(5s);
    EnterLobby();
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(banners(), opening);
  }
}

TEST_F(ReplenishTest, TheQKeyPaysAtOnceOnlyForTheDeveloper) {
  for (const bool developer : {false, true}) {
    SCOPED_TRACE(developer ? "--dev" : "a player");
    ReplenishCoinManager::developerShortcut = developer;
    EnterLobby();
    const int64_t before = Wallet();
    app_.PressKey(engine::Key::Q);
    app_.Step();
    app_.Step();
    EXPECT_EQ(Wallet(), before + (developer ? kAmount : 0));
    LeaveScene();
  }
  // The flag is static and outlives the fixture, so it is put back for the tests that follow in
  // the same process.
  ReplenishCoinManager::developerShortcut = false;
}

// Minutes are cut, not rounded: 3599 s gives 00:59. Hours do not wrap at a day, so 86400 s gives
// 24:00.
TEST(ReplenishFormatTest, HoursAndMinutesOnly) {
  const std::pair<int32_t, const char*> cases[] = {
      {7200, "02:00 hrs"}, {3599, "00:59 hrs"},  {86400, "24:00 hrs"},
      {59, "00:00 hrs"},   {14400, "04:00 hrs"}, {3660, "01:01 hrs"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(ReplenishView::FormatTime(seconds), text);
}

}  // namespace
}  // namespace lumora::test
