// Experience and levels: bet tiers, the level walk, the top level, the level-up popup that waits
// for the lobby, and taking up another account's level.
#include "tests/backend_client/AccountFixture.h"

namespace lumora::test {
namespace {

using Game::Data::GCWiseXPData;
using Game::Data::LevelProgressionScriptable;

class ExperienceTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    StartApp();
    SignIn(LoginType::Guest);
    levelUps_ = PlayerExperienceManager::OnNewLevelUnlocked.Add(
        [this](int32_t level) { unlocked_.push_back(level); });
  }
  PlayerExperienceManager& Xp() { return *PlayerExperienceManager::Instance(); }
  // Puts the player at `level` with `xp`, as a record loaded at login would.
  void Place(int32_t level, float xp) {
    UserDataManager::Instance()->UpdateXPAndLevel(xp, level);
    Xp().TakeUpStoredProgress();
  }

  std::vector<int32_t> unlocked_;
  engine::Event<int32_t>::Subscription levelUps_;
};

struct TierCase {
  std::vector<GCWiseXPData> tiers;
  int32_t bet;
  float xp;
};

class BetTierTest : public ExperienceTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(BetTierTest, ASpinEarnsTheExperienceOfTheLastTierAtOrBelowItsBet) {
  Xp().xpData->gCWiseXPDatas = GetParam().tiers;
  Xp().AddXpForBet(GetParam().bet);
  EXPECT_FLOAT_EQ(Xp().CurrentXp(), GetParam().xp);
}

const std::vector<GCWiseXPData> kTiers = {{0, 1}, {100, 2}, {500, 5}};
INSTANTIATE_TEST_SUITE_P(Bets, BetTierTest,
                         ::testing::Values(TierCase{kTiers, 50, 1}, TierCase{kTiers, 100, 2},
                                           TierCase{kTiers, 499, 2}, TierCase{kTiers, 500, 5},
                                           TierCase{kTiers, 10000, 5},
                                           TierCase{{{10, 1}, {100, 2}}, 5, 1}));

struct WalkStep {
  float gain;
  int32_t level;
  float xp;
};

// Levels need (0, 100, 250, 450): the test is against the next level's entry, the deduction is
// the entry of the level left.
TEST_F(ExperienceTest, LevelsRiseOneAtATimeAndDeductTheRequirementOfTheLevelLeft) {
  const std::vector<WalkStep> walk = {
      {99, 0, 99},      // below 100
      {1, 1, 100},      // reaches 100: level 1, minus level 0's 0
      {149, 1, 249},    // now tested against 250
      {1, 2, 150},      // 250: level 2, minus level 1's 100
      {1000, 3, 900},   // passes 450 (and more): one level only, minus 250
      {5000, 3, 5900},  // the top level keeps gathering
  };
  for (const auto& step : walk) {
    Xp().AddXp(step.gain);
    EXPECT_EQ(Xp().GetCurrentLevel(), step.level) << "after +" << step.gain;
    EXPECT_FLOAT_EQ(Xp().CurrentXp(), step.xp) << "after +" << step.gain;
    EXPECT_EQ(ReadSave()->savedProgress.userLevel, step.level);
    EXPECT_FLOAT_EQ(ReadSave()->savedProgress.xp, step.xp);
  }
  EXPECT_EQ(Xp().nextLevel(), 3);
  EXPECT_GT(Xp().GetCurrentXpProgress(), 1.f);
}

TEST_F(ExperienceTest, OneLargeGainRaisesOneLevelAndTheNextGainTheNext) {
  Xp().AddXp(1000);
  EXPECT_EQ(Xp().GetCurrentLevel(), 1);
  Xp().AddXp(0.5f);
  EXPECT_EQ(Xp().GetCurrentLevel(), 2);
  EXPECT_FLOAT_EQ(Xp().CurrentXp(), 900.5f);
}

TEST_F(ExperienceTest, GainsAnnounceTheExperienceBeforeTheDeductionAndCountLevelUps) {
  std::vector<float> gained;
  auto subscription =
      PlayerExperienceManager::OnXPGained.Add([&](float xp) { gained.push_back(xp); });
  std::vector<std::pair<std::string, int64_t>> counted;
  AppHooks::updateAchievement = [&](const std::string& type, int64_t n) {
    counted.emplace_back(type, n);
  };
  Place(1, 100);

  Xp().AddXp(160);

  EXPECT_EQ(gained, (std::vector<float>{260}));
  EXPECT_FLOAT_EQ(Xp().CurrentXp(), 160);
  EXPECT_EQ(counted, (std::vector<std::pair<std::string, int64_t>>{{"Ascension_Expert", 1}}));
}

TEST_F(ExperienceTest, ReadersOfTheCurrentLevel) {
  Place(1, 50);
  EXPECT_FLOAT_EQ(Xp().GetCurrentXpProgress(), 50.f / 250.f);
  EXPECT_FLOAT_EQ(Xp().GetXpToNextLevel(), 200);
  EXPECT_EQ(Xp().GetRewardForCurrentLevel(), 2000);
  Place(9, 0);  // past the table
  EXPECT_EQ(Xp().GetRewardForCurrentLevel(), 0);
  EXPECT_FLOAT_EQ(Xp().GetXpToNextLevel(), 0);
}

TEST_F(ExperienceTest, ALevelUpInASlotWaitsForTheLobbyAndPaysTheLevelLeft) {
  std::vector<int64_t> slotBalance;
  AppHooks::addToSlotGameBalance = [&](int64_t coins) {
    slotBalance.push_back(coins);
    return true;
  };
  std::vector<std::tuple<std::string, std::string, int64_t>> given;
  AppHooks::tokenAdded = [&](const std::string& r, const std::string& s, int64_t a) {
    given.emplace_back(r, s, a);
  };
  engine::Scenes::Load("FiestaParade");
  Xp().AddXp(100);  // level 1
  Xp().AddXp(250);  // level 2: only this one's reward (level 1's 2000) is offered
  Xp().ShowLevelUpPopup();
  EXPECT_TRUE(popups_.empty());
  EXPECT_TRUE(Xp().HasLevelUpped());

  engine::Scenes::Load("Menu");
  Xp().ShowLevelUpPopup();

  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].body, "You just leveled up.\nYou have earned GC 2,000");
  EXPECT_EQ(popups_[0].buttonText, "Collect");
  EXPECT_TRUE(unlocked_.empty());
  popups_[0].onButton();

  EXPECT_EQ(unlocked_, (std::vector<int32_t>{2}));
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, 3000);
  EXPECT_EQ(journal_->Named("updateGC").back().args["amount"], 2000);
  EXPECT_EQ(
      given,
      (std::vector<std::tuple<std::string, std::string, int64_t>>{{"Given", "LevelUp", 2000}}));
  EXPECT_EQ(slotBalance, (std::vector<int64_t>{2000}));
  EXPECT_FALSE(Xp().HasLevelUpped());
  // Collecting again (a second copy of the popup) pays nothing.
  popups_[0].onButton();
  Xp().ShowLevelUpPopup();
  EXPECT_EQ(unlocked_.size(), 1u);
  EXPECT_EQ(popups_.size(), 1u);
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, 3000);
}

TEST_F(ExperienceTest, ALevelUpInTheLobbyOffersItsRewardAtOnce) {
  engine::Scenes::Load("Menu");
  Xp().AddXp(100);
  ASSERT_EQ(popups_.size(), 1u);
  EXPECT_EQ(popups_[0].body, "You just leveled up.\nYou have earned GC 1,000");
}

TEST_F(ExperienceTest, ALevelWithoutARewardShowsNoPopupAndRaisesNoEvent) {
  engine::Scenes::Load("Menu");
  Place(2, 0);  // level 2's reward is 0
  Xp().AddXp(450);
  EXPECT_EQ(Xp().GetCurrentLevel(), 3);
  EXPECT_TRUE(popups_.empty());
  EXPECT_TRUE(unlocked_.empty());
  EXPECT_FALSE(Xp().HasLevelUpped());
}

TEST_F(ExperienceTest, EnablingTheManagerInTheLobbyShowsThePendingPopup) {
  std::vector<std::tuple<std::string, std::string, int64_t>> given;
  AppHooks::tokenAdded = [&](const std::string& r, const std::string& s, int64_t a) {
    given.emplace_back(r, s, a);
  };
  bool slotUpdated = false;
  AppHooks::addToSlotGameBalance = [&](int64_t) { return slotUpdated = true; };
  engine::Scenes::Load("FiestaParade");
  Xp().AddXp(100);
  engine::Scenes::Load("Menu");

  Xp().SetEnabled(false);
  Xp().SetEnabled(true);

  ASSERT_EQ(popups_.size(), 1u);
  popups_[0].onButton();
  EXPECT_EQ(unlocked_, (std::vector<int32_t>{1}));
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, 2000);
  EXPECT_TRUE(given.empty());
  EXPECT_FALSE(slotUpdated);
  EXPECT_FALSE(Xp().HasLevelUpped());
}

// Another account signing in during the same run brings its own level; a reset copy must not be
// stored over it at its first spin.
TEST_F(ExperienceTest, TheNextAccountsLevelIsTakenUpWhenItsRecordIsReady) {
  LoginManager::Instance()->LogOut();
  SignIn(LoginType::GOOGLE);
  Xp().AddXp(100);
  Xp().AddXp(150);  // level 2 with 150, uploaded
  Settle();
  LoginManager::Instance()->LogOut();
  ASSERT_EQ(Xp().GetCurrentLevel(), 0);

  SignIn(LoginType::GOOGLE);  // the local file is gone: the server copy comes back

  EXPECT_EQ(Xp().GetCurrentLevel(), 2);
  EXPECT_FLOAT_EQ(Xp().CurrentXp(), 150);
  Xp().AddXpForBet(10);
  EXPECT_EQ(ReadSave()->savedProgress.userLevel, 2);
  EXPECT_FLOAT_EQ(ReadSave()->savedProgress.xp, 151);
}

}  // namespace
}  // namespace lumora::test
