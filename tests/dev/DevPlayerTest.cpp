// The developer panel's player and clock actions over the real account managers and the
// embedded backend: coins go through the wallet, the moved clock is the one the wheel reads.
#include <gtest/gtest.h>

#include "game/backend/WallClockSource.h"
#include "game/dev/DevActions.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/rewards/ReplenishCoinManager.h"
#include "game/progression/rewards/ReplenishView.h"
#include "tests/progression/WheelFixture.h"

namespace lumora::test {
namespace {

using Game::Dev::DevActions;

// Signs in a real player against a test clock and drives DevActions. The wheel and replenish tests
// add their own views on top.
class DevPlayerTest : public ProgressionScreenFixture {
 protected:
  // MoveClock shifts a wall clock shared by the whole process, so it is reset here; otherwise the
  // moved time would carry over into the next test.
  void TearDown() override {
    engine::WallClock::Reset();
    ProgressionScreenFixture::TearDown();
  }
  // Signs in a guest at a fixed Monday morning, then drops the requests and events that signing in
  // caused. Counts taken afterwards see only what the test itself does.
  void Start() {
    StartScreens(Utc(2026, 3, 2, 10));
    SignIn(LoginType::Guest);
    Settle();
    journal_->sent.clear();
    events_.clear();
  }
  // Needs a signed-in player, so call it after Start. It goes through the manager on each call, so
  // a check made after an action reads the current record.
  const Game::Modules::User::SavedProgress& Saved() const {
    return UserDataManager::Instance()->LocalUserData()->savedProgress;
  }
  DevActions actions;
};

// StartScreens runs without SignIn, which leaves the managers up but no player to act on.
TEST_F(DevPlayerTest, WithoutAPlayerRecordThePlayerActionsRefuseAndSayWhy) {
  StartScreens(Utc(2026, 3, 2, 10));
  std::string error;
  EXPECT_FALSE(DevActions::GrantCoins(100, error));
  EXPECT_NE(error.find("no player record"), std::string::npos);
  // Without this, the text left by GrantCoins would satisfy the last check even if ResetDailies
  // said nothing.
  error.clear();
  EXPECT_FALSE(DevActions::ResetDailies(error));
  EXPECT_FALSE(error.empty());
}

TEST_F(DevPlayerTest, CoinsGoThroughTheWalletSoTheBackendAndAnalyticsSeeThem) {
  Start();
  const int64_t start = Balance();
  struct Case {
    const char* what;
    bool set;  // SetBalance instead of GrantCoins
    int64_t value;
    int64_t balance;
    bool ok;
  };
  // The rows run in order on one wallet, so each expected balance builds on the row before: 25,000
  // granted and 5,000 taken back leaves start + 20,000. The refused -1 must leave the 400 set just
  // before it.
  const Case cases[] = {{"grant", false, 25'000, start + 25'000, true},
                        {"take back", false, -5'000, start + 20'000, true},
                        {"set higher", true, 1'000'000, 1'000'000, true},
                        {"set lower", true, 400, 400, true},
                        {"set negative", true, -1, 400, false}};
  for (const Case& c : cases) {
    std::string error;
    const size_t sent = journal_->Count("updateGC");
    const int64_t before = Balance();
    events_.clear();
    const bool ok =
        c.set ? DevActions::SetBalance(c.value, error) : DevActions::GrantCoins(c.value, error);
    EXPECT_EQ(ok, c.ok) << c.what << ": " << error;
    Settle();
    EXPECT_EQ(Balance(), c.balance) << c.what;
    EXPECT_EQ(journal_->Count("updateGC"), sent + (c.ok ? 1 : 0)) << c.what << ": reported once";
    // The expected event comes from the balance difference, not from the value passed in. Setting
    // 400 after 1,000,000 is a change of -999,600, so the event is TokenRemoved with 999600.
    const int64_t change = c.balance - before;
    const std::string tracked = change > 0 ? "TokenAdded|Given|Developer|" + std::to_string(change)
                                : change < 0
                                    ? "TokenRemoved|Taken|Developer|" + std::to_string(-change)
                                    : "";
    // The short text covers both added and removed events, so a second event of either kind fails
    // here. The exact text is checked separately below.
    EXPECT_EQ(CountEvents("Token"), tracked.empty() ? 0 : 1) << c.what;
    if (!tracked.empty()) {
      EXPECT_EQ(CountEvents(tracked), 1) << c.what;
    }
  }
  // The wallet journal holds the changes, so a restart keeps them.
  RestartScreens(Utc(2026, 3, 2, 11));
  SignIn(LoginType::Guest, true);
  Settle();
  // 400 is the last accepted value, so both the earlier sets and the refused one are accounted for
  // after the restart.
  EXPECT_EQ(Balance(), 400);
}

TEST_F(DevPlayerTest, LevelExperienceDailiesAndAchievementsAreSetInTheRecord) {
  Start();
  std::string error;
  ASSERT_TRUE(DevActions::SetLevelAndExperience(7, 120.5f, error)) << error;
  EXPECT_EQ(Saved().userLevel, 7);
  EXPECT_FLOAT_EQ(Saved().xp, 120.5f);
  auto* xp = Game::Modules::User::XPLevel::PlayerExperienceManager::Instance();
  EXPECT_EQ(xp->GetCurrentLevel(), 7) << "the running game follows the record";
  EXPECT_FALSE(DevActions::SetLevelAndExperience(-1, 0, error));

  // Something to reset: a claimed day 3 of the streak, one watched ad, one achievement.
  auto* users = UserDataManager::Instance();
  users->UpdateDailyLoginRewardClaimData({{1, true}, {2, true}, {3, true}}, 3, 0);
  users->UpdateDailyAdWatchData({Game::Modules::User::DailyAdWatchData(3, 2)}, 3);
  Game::Data::AchievmentProgressData achievement;
  achievement.type = "Jackpot_Hunter";
  achievement.target = 5;
  users->UpdateAchievmentsData({achievement});
  // These checks prove there is something to clear; on an already empty record the resets below
  // would pass without doing anything.
  ASSERT_EQ(Saved().currentLoggedInDay, 3);
  ASSERT_FALSE(Saved().dailyAdWatchData.empty());
  ASSERT_FALSE(Saved().achievmentsData.empty());
  ASSERT_TRUE(DevActions::ResetDailies(error)) << error;
  EXPECT_TRUE(Saved().dailyLoginRewardClaimData.empty());
  EXPECT_TRUE(Saved().dailyAdWatchData.empty());
  // A reset streak starts again at day 1, not at 0.
  EXPECT_EQ(Saved().currentLoggedInDay, 1);
  ASSERT_TRUE(DevActions::ResetAchievements(error)) << error;
  EXPECT_TRUE(Saved().achievmentsData.empty());
}

// Spins the wheel once to lock it, then moves the clock in steps and watches the wheel lock and
// the replenish wait side by side.
TEST_F(DevPlayerTest, AMovedClockUnlocksTheWheelAndReadiesTheReplenishAndBackOnlyLengthensTheWait) {
  Start();
  // A replenish interval shorter than the wheel's lock, so the two come ready at different moves.
  UserDataManager::Instance()->gameData->replenishRewardIntervalSeconds = 3 * 3600;
  auto* replenishView = Game::UI::ReplenishView::Build(canvas_);
  auto* replenish = canvas_->AddComponent<Game::Managers::ReplenishCoinManager>();
  SpinTheWheelView* view = SpinTheWheelView::Build(canvas_);
  app_.RunFor(0.2);
  ASSERT_TRUE(
      Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::SpinTheWheel));
  app_.RunFor(0.2);
  view->OnClickSpin();
  app_.RunFor(view->wheel->spinDuration + 12.5);
  // UnlockTime is the time still left, and it turns negative once the lock has run out. It is read
  // after the spin because the moves below are computed from it.
  const auto lock = SpinTheWheelView::UnlockTime();
  ASSERT_GT(lock.count(), 3 * 3600);
  const int32_t waitingBefore = replenish->remainingTime;
  ASSERT_GT(waitingBefore, 3 * 3600 - 60);
  struct Case {
    std::chrono::seconds move;
    bool unlocked;
    bool replenishReady;
  };
  // The moves add up to -2 h, 0, lock - 1 s and lock + 1 s. At lock - 1 s the three-hour replenish
  // is due while the wheel still has a second left, which the check that the lock exceeds three
  // hours guarantees.
  const Case cases[] = {{-std::chrono::hours(2), false, false},
                        {std::chrono::hours(2), false, false},
                        {lock - std::chrono::seconds(1), false, true},
                        {std::chrono::seconds(2), true, true}};
  std::chrono::seconds moved{0};
  const auto start = engine::WallClock::Now();
  for (const Case& c : cases) {
    DevActions::MoveClock(c.move);
    moved += c.move;
    app_.RunFor(0.1);
    SCOPED_TRACE(moved.count());
    // The exact match means running frames does not advance the wall clock; only the moves do.
    EXPECT_EQ(engine::WallClock::Now() - start, moved);
    EXPECT_EQ(SpinTheWheelView::UnlockTime().count() < 0, c.unlocked);
    EXPECT_EQ(replenish->IsRewardReady(), c.replenishReady);
    // Moving back must not bring the reward closer; one second is allowed for rounding.
    if (c.move.count() < 0) {
      EXPECT_GE(replenish->remainingTime, waitingBefore - 1);
    }
    // Applies to the second row only. A forward move counts in full even after a backward one:
    // with 10,800 s waiting, two hours back and two hours forward must leave at most 3,600 s,
    // although the net move is zero.
    if (c.move.count() > 0 && !c.replenishReady) {
      EXPECT_LE(replenish->remainingTime, waitingBefore - c.move.count());
    }
  }
  // The replenish popup opened by itself; its claim pays through the wallet.
  EXPECT_TRUE(replenishView->Owner()->ActiveInHierarchy());
  const int64_t beforeClaim = Balance();
  replenishView->Claim();
  Settle();
  EXPECT_EQ(Balance(),
            beforeClaim + UserDataManager::Instance()->GameData().autoReplenishRewardGCCount);
  EXPECT_FALSE(replenish->IsRewardReady());
  // Claiming starts a whole new interval of 10,800 s, counted from the moved time.
  EXPECT_EQ(replenish->remainingTime, 3 * 3600);

  // The open wheel follows: its spin button works again.
  ASSERT_TRUE(
      Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::SpinTheWheel));
  app_.RunFor(0.5);
  EXPECT_FALSE(view->isWheelLocked);
  const int64_t before = Balance();
  view->OnClickSpin();
  EXPECT_TRUE(view->wheel->IsSpinning());
  // Runs past the end of the spin so the prize has been paid before the balance is compared.
  app_.RunFor(view->wheel->spinDuration + 0.5);
  EXPECT_GT(Balance(), before);
}

TEST_F(DevPlayerTest, TheMovedClockIsTheEmbeddedBackendsSoTheNextLoginCountsItsStreakDay) {
  // Makes the backend count days on the same wall clock that MoveClock shifts.
  backendClock_ = std::make_shared<Game::Networking::PlayFab::WallClockSource>();
  // The streak day is the backend copy's (the daily rewards of a signed-in player read it).
  auto streakDay = [] {
    auto* backend = Game::Managers::PlayFabManager::Instance();
    return backend && backend->savedProgress() ? backend->savedProgress()->currentLoggedInDay : -1;
  };
  StartScreens(Utc(2026, 3, 2, 10));  // Monday 10:00, the first login: day 1
  SignIn(LoginType::GOOGLE);
  ASSERT_EQ(streakDay(), 1);
  using std::chrono::hours;
  // The moves add up from Monday 10:00: Monday 16:00, Tuesday 02:00, Wednesday 02:00, back to
  // Monday 20:00, then Saturday 02:00. Wednesday stays the last day counted, so Thursday and
  // Friday are the missed ones.
  const struct {
    hours move;
    int day;
  } cases[] = {{hours(6), 1},     // the same day
               {hours(10), 2},    // Tuesday 02:00
               {hours(24), 3},    // Wednesday
               {hours(-30), 3},   // back to Monday: nothing changes
               {hours(102), 1}};  // Saturday: two days missed, a fresh cycle
  for (const auto& c : cases) {
    DevActions::MoveClock(c.move);
    // Restarting at the current moved time keeps the moves so far; a fixed time here would undo
    // them.
    RestartScreens(engine::WallClock::Now());
    SignIn(LoginType::GOOGLE, true);
    EXPECT_EQ(streakDay(), c.day) << c.move.count() << " h";
  }
}

}  // namespace
}  // namespace lumora::test
