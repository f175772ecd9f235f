// Achievements: the list after login (adopted, repaired or rebuilt), the consecutive-login
// count over a frozen clock, counting, claims, the screen's rows, persistence and logout.
#include "engine/platform/HeadlessPlatformServices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/AchievmentsView.h"
#include "game/progression/DateTimeText.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/progression/WheelFixture.h"

namespace lumora::test {
namespace {

using Game::Data::AchievemntType;
using Game::Data::AchievmentProgressData;
using Game::Managers::AchievmentManager;
using Game::Modules::Achievments::AchievmentsView;
using namespace std::chrono_literals;

constexpr const char* kLastLogin =
    Game::GlobalConstants::PlayerPrefsConstants::LAST_CONSECUTIVE_LOGIN_TIME;

// Runs the manager on top of the screen fixture. Tests look at both sides of it: the manager's own
// answers and the list in the local user's record, which have to agree after each change.
class AchievementTest : public ProgressionScreenFixture {
 protected:
  // The manager is added after the screens are up and before the sign-in, because the login is
  // what makes it adopt or build its list.
  void Start(engine::WallClock::TimePoint now, bool silent = false) {
    StartScreens(now);
    managers_->AddComponent<AchievmentManager>();
    SignIn(LoginType::Guest, silent);
  }
  // Plays a later visit by the same guest: the app comes up again at the new time and signs in
  // silently, so what the manager then knows has to come from stored data.
  void Restart(engine::WallClock::TimePoint now) {
    RestartScreens(now);
    managers_->AddComponent<AchievmentManager>();
    SignIn(LoginType::Guest, true);
  }
  AchievmentManager& Achievements() { return *AchievmentManager::Instance(); }
  // This is a reference to the live list, not a copy, so it shows each change at once; entries
  // read through it do not outlive a claim or a rebuild.
  const std::vector<AchievmentProgressData>& Stored() {
    return UserDataManager::Instance()->LocalUserData()->savedProgress.achievmentsData;
  }
  // The pointer leads into the stored list and is null when the type is absent, as after a claim.
  // Tests that need an entry's values past a claim copy the entry first.
  const AchievmentProgressData* StoredEntry(const std::string& type) {
    for (const auto& e : Stored())
      if (e.type == type) return &e;
    return nullptr;
  }
  int64_t Xp() const {
    return static_cast<int64_t>(UserDataManager::Instance()->LocalUserData()->savedProgress.xp);
  }
};

TEST_F(AchievementTest, AFirstLoginBuildsTheTenFromTheDefinitionsAndCountsTheDay) {
  Start(Utc(2026, 3, 2, 10));
  ASSERT_EQ(Stored().size(), 10u);
  const auto& definitions = Achievements().achievmentScriptable->achievmentData;
  for (size_t i = 0; i < definitions.size(); ++i) {
    EXPECT_EQ(Stored()[i].type, Game::Data::AchievemntTypeName(definitions[i].type));
    EXPECT_EQ(Stored()[i].target, definitions[i].progressData.target);
    // Entry 0 is Daily_Dasher, which the login itself has already moved to 1; the other nine start
    // at 0.
    EXPECT_EQ(Stored()[i].currentProgress, i == 0 ? 1 : 0) << Stored()[i].type;
  }
  EXPECT_EQ(StoredEntry("High_Roller")->target, 25);
  EXPECT_EQ(engine::Preferences::GetString(kLastLogin), "2026-03-02T10:00:00Z");
}

// Hours since the last counted login decide: (24, 48) adds a day, over 48 restarts at 1, and
// anything else leaves the count and the reference time alone.
TEST_F(AchievementTest, ConsecutiveLoginsCountByTheHoursSinceTheLastCountedOne) {
  struct Case {
    std::chrono::seconds after;
    int64_t streak;
    bool movesReference;
  };
  // Both limits are open: exactly 24 hours and exactly 48 hours change nothing, while 30 hours
  // makes the streak 2 and 50 hours restarts it at 1 with a new reference. A clock set back by 5
  // hours is ignored too.
  const Case cases[] = {{10h, 1, false}, {24h, 1, false}, {30h, 2, true},
                        {48h, 1, false}, {50h, 1, true},  {-5h, 1, false}};
  for (const Case& c : cases) {
    // Preferences hold the reference time and the save file holds the list, so both must go before
    // each case; otherwise its first login would continue the previous case's streak.
    engine::Preferences::DeleteAll();
    std::filesystem::remove(dir_ / "UserData.json");
    Start(Utc(2026, 3, 2, 10));
    Restart(Utc(2026, 3, 2, 10) + c.after);
    EXPECT_EQ(Achievements().Progress(AchievemntType::Daily_Dasher), c.streak) << c.after.count();
    EXPECT_EQ(StoredEntry("Daily_Dasher")->currentProgress, c.streak) << c.after.count();
    // The reference moves only when the count is set anew. A visit after 10 hours leaves it alone,
    // so a later visit is still measured from the first login and not from that visit.
    EXPECT_EQ(engine::Preferences::GetString(kLastLogin),
              Game::Utils::DateTimeText::Format(c.movesReference ? Utc(2026, 3, 2, 10) + c.after
                                                                 : Utc(2026, 3, 2, 10)))
        << c.after.count();
    // Start is called once per case inside a single test, so the engine is torn down here for the
    // next one.
    engine::Engine::Reset();
  }
}

TEST_F(AchievementTest, ASevenDayStreakAfterAGapStartsAgainAtOne) {
  Start(Utc(2026, 3, 2, 10));
  // Each visit comes 30 hours after the one before, and each is counted and moves the reference,
  // so the streak goes 1, 2, 3, 4.
  for (int day = 1; day <= 3; ++day) Restart(Utc(2026, 3, 2, 10) + day * 30h);
  EXPECT_EQ(Achievements().Progress(AchievemntType::Daily_Dasher), 4);
  // The last counted visit was at 90 hours and this one is at 140, a gap of 50 hours, which is
  // over the limit.
  Restart(Utc(2026, 3, 2, 10) + 3 * 30h + 50h);
  EXPECT_EQ(Achievements().Progress(AchievemntType::Daily_Dasher), 1);
}

TEST_F(AchievementTest, AnUnreadableLastLoginTimeChangesNothing) {
  Start(Utc(2026, 3, 2, 10));
  engine::Preferences::SetString(kLastLogin, "yesterday");
  engine::Preferences::Save();
  // This is 30 hours after the first login, which would make the streak 2 if the stored time could
  // be read; staying at 1 shows the text stopped the count.
  Restart(Utc(2026, 3, 3, 16));
  EXPECT_EQ(Achievements().Progress(AchievemntType::Daily_Dasher), 1);
  EXPECT_EQ(engine::Preferences::GetString(kLastLogin), "yesterday");
}

TEST_F(AchievementTest, AStoredListOfTenIsAdoptedWithTheHighRollerTargetRepaired) {
  UserProgressData saved;
  saved.loginType = LoginType::Guest;
  saved.savedProgress.gc = 5000;
  // The record has all ten types, which is what lets it be adopted. Progress is the last value,
  // twice the type's number, so each entry can be told apart: Mega_Win_Master is type 7 and must
  // come back with 14. High_Roller's target of 20 is the one due to become 25.
  for (int t = 0; t < 10; ++t) {
    const auto type = static_cast<AchievemntType>(t);
    saved.savedProgress.achievmentsData.push_back(
        {std::string(Game::Data::AchievemntTypeName(type)),
         type == AchievemntType::High_Roller ? 20 : 9, 100, 10, 0, t * 2});
  }
  // The save has to be on disk before Start, since the sign-in there is what reads it.
  WriteSave(saved);
  Start(Utc(2026, 3, 2, 10), true);
  EXPECT_EQ(Achievements().Progress(AchievemntType::Mega_Win_Master), 14);
  EXPECT_EQ(StoredEntry("High_Roller")->target, 25);
  EXPECT_EQ(StoredEntry("Jackpot_Hunter")->target, 9) << "other targets are the record's";
}

TEST_F(AchievementTest, CountingStoresAtOnceAndSurvivesARestart) {
  Start(Utc(2026, 3, 2, 10));
  Achievements().UpdateAchievement(AchievemntType::Burger_Maestro, 12'500);
  Achievements().UpdateAchievement(AchievemntType::Burger_Maestro, 500);
  EXPECT_EQ(StoredEntry("Burger_Maestro")->currentProgress, 13'000);
  Restart(Utc(2026, 3, 2, 12));
  // The restart is only two hours later, so the login adds no day, and the ten stored entries are
  // adopted with their progress.
  EXPECT_EQ(Achievements().Progress(AchievemntType::Burger_Maestro), 13'000);
  ASSERT_TRUE(ReadSave().has_value());
  EXPECT_EQ(ReadSave()->savedProgress.achievmentsData, Stored());
}

TEST_F(AchievementTest, AClaimPaysCoinsAndExperienceOnceAndLeavesTheList) {
  Start(Utc(2026, 3, 2, 10));
  // A copy is needed here, because the claim takes the entry out of the list and its target and
  // reward are used afterwards.
  const AchievmentProgressData epic = *StoredEntry("Epic_Win_Specialist");
  EXPECT_FALSE(Achievements().CollectAchievementData(AchievemntType::Epic_Win_Specialist))
      << "below the target";
  // Going two past the target shows that a claim needs the target reached, not met exactly.
  Achievements().UpdateAchievement(AchievemntType::Epic_Win_Specialist, epic.target + 2);
  const int64_t coins = Balance();
  const int level = PlayerExperienceManager::Instance()->GetCurrentLevel();
  const float xp = PlayerExperienceManager::Instance()->CurrentXp();
  EXPECT_TRUE(Achievements().CollectAchievementData(AchievemntType::Epic_Win_Specialist));
  EXPECT_FALSE(Achievements().CollectAchievementData(AchievemntType::Epic_Win_Specialist));
  EXPECT_EQ(Balance(), coins + epic.rewardGC);
  // Either a higher level or more experience is accepted, so the check holds whether or not the
  // reward crosses a level boundary.
  EXPECT_TRUE(PlayerExperienceManager::Instance()->GetCurrentLevel() > level ||
              PlayerExperienceManager::Instance()->CurrentXp() > xp)
      << "the experience reward arrived";
  EXPECT_EQ(Stored().size(), 9u);
  EXPECT_EQ(StoredEntry("Epic_Win_Specialist"), nullptr);
  // Counting for a type no longer in the list must not add it back, or the reward could be earned
  // again within the same session.
  Achievements().UpdateAchievement(AchievemntType::Epic_Win_Specialist, 1);
  EXPECT_EQ(StoredEntry("Epic_Win_Specialist"), nullptr) << "a claimed one counts no more";
  // The next login rebuilds all ten from the start.
  Restart(Utc(2026, 3, 2, 11));
  // Only nine entries were stored, so the list was not complete enough to be adopted as it stood.
  EXPECT_EQ(Stored().size(), 10u);
  EXPECT_EQ(Achievements().Progress(AchievemntType::Epic_Win_Specialist), 0);
}

TEST_F(AchievementTest, LogoutLeavesTheNextPlayerEmptyHanded) {
  Start(Utc(2026, 3, 2, 10));
  Achievements().UpdateAchievement(AchievemntType::High_Roller, 7);
  LoginManager::Instance()->LogOut();
  // Logout's effects are given time to finish before the manager's items are checked.
  Settle();
  EXPECT_TRUE(Achievements().dataItems.empty());
  SignIn(LoginType::Guest);
  // The 7 counted before the logout must not reach the new sign-in; its list looks like a first
  // login's, with just the day counted.
  EXPECT_EQ(Achievements().Progress(AchievemntType::High_Roller), 0);
  EXPECT_EQ(Achievements().Progress(AchievemntType::Daily_Dasher), 1);
}

// The screen: a row per entry in the list's order, texts and bar from the progress, the claim
// button on only at the target; a claim hides its row and pays once.
TEST_F(AchievementTest, TheScreenShowsEachRowAndClaimsOnce) {
  Start(Utc(2026, 3, 2, 10));
  auto* view = AchievmentsView::Build(canvas_);
  app_.Step(0);
  const AchievmentProgressData big = *StoredEntry("Big_Win_Enthusiast");
  // Both updates come before the screen is loaded, so the rows have to pick up the stored progress
  // as it opens. This one overshoots by three to test the clamping below.
  Achievements().UpdateAchievement(AchievemntType::Big_Win_Enthusiast, big.target + 3);
  Achievements().UpdateAchievement(AchievemntType::High_Roller, 3);
  ASSERT_TRUE(
      Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::Achievment));
  ASSERT_EQ(view->achiementViewItems.size(), 10u);
  // Ten is one past the last row, so the assertion after the loop fails if the type was never
  // found, before the value is used as an index.
  size_t bigRow = 10;
  for (size_t i = 0; i < 10; ++i) {
    const auto& row = *view->achiementViewItems[i];
    ASSERT_TRUE(row.Owner()->ActiveSelf());
    EXPECT_EQ(row.achievementType, Stored()[i].type);
    if (row.achievementType == "Big_Win_Enthusiast") bigRow = i;
  }
  ASSERT_LT(bigRow, 10u);
  const auto& high = *view->achiementViewItems[1];
  EXPECT_EQ(high.progressText->GetText(), "3/25");
  // 3 of 25 fills 0.12 of the bar, and being below the target it also leaves the claim button off.
  EXPECT_FLOAT_EQ(high.fillImage->FillAmount(), 3.0f / 25.0f);
  EXPECT_FALSE(high.button->Interactable());
  EXPECT_EQ(high.achievmentText->GetText(), "High Roller");
  // The reference stays usable after the claim, because the row is switched off and not destroyed.
  auto& row = *view->achiementViewItems[bigRow];
  // Progress is target + 3, but the row shows no more than the target, so the text reads
  // target/target and the bar stops at full.
  EXPECT_EQ(row.progressText->GetText(),
            std::to_string(big.target) + "/" + std::to_string(big.target));
  EXPECT_FLOAT_EQ(row.fillImage->FillAmount(), 1.0f);
  EXPECT_TRUE(row.button->Interactable());
  EXPECT_EQ(row.rewardText->GetText(),
            "<color=#FFE143>GC</color> " +
                Game::Utility::CurrencyFormatter::FormatCurrency(big.rewardGC));

  const int64_t coins = Balance();
  // Row objects are named by their position in the list, so the index found above also gives the
  // button's path.
  const std::string claim =
      "Canvas/AchievmentsView/Box/Row" + std::to_string(bigRow) + "/ClaimButton";
  app_.Step();
  ASSERT_TRUE(app_.Tap(claim));
  app_.Step();
  EXPECT_FALSE(row.Owner()->ActiveSelf());
  // The button went away with its row, so a second tap finds nothing to press and the balance
  // below rises by one reward only.
  EXPECT_FALSE(app_.Tap(claim));
  EXPECT_EQ(Balance(), coins + big.rewardGC);
  // Opened again: nine rows.
  Game::UI::ViewHandler::Instance()->Unload();
  ASSERT_TRUE(
      Game::UI::ViewHandler::Instance()->Load(Game::GlobalConstants::UIViewType::Achievment));
  int shown = 0;
  // All row objects are kept for reuse, so it is the active ones that are counted, each adding 1.
  for (const auto& r : view->achiementViewItems) shown += r->Owner()->ActiveSelf();
  EXPECT_EQ(shown, 9);
  EXPECT_TRUE(Logged("Showing Achievments Screen"));
}

// The house-ad banner: inside the box, clear of every row, one impression per opening and a
// tap to the achievements campaign.
TEST_F(AchievementTest, TheScreenCarriesItsHouseAdBannerBelowTheRows) {
  Start(Utc(2026, 3, 2, 10));
  auto* view = AchievmentsView::Build(canvas_);
  app_.Step(0);
  ASSERT_TRUE(view->adView);
  const engine::Rect banner =
      view->adView->Owner()->GetComponent<engine::RectTransform>()->WorldBounds();
  const engine::Rect box = engine::Engine::Find("Canvas/AchievmentsView/Box")
                               ->GetComponent<engine::RectTransform>()
                               ->WorldBounds();
  // An overlap equal to the banner itself means no part of it sticks out of the box.
  EXPECT_EQ(banner.Intersect(box), banner) << "the banner stays inside the box";
  for (const auto& row : view->achiementViewItems) {
    const engine::Rect r = row->Owner()->GetComponent<engine::RectTransform>()->WorldBounds();
    EXPECT_TRUE(banner.Intersect(r).Empty()) << row->Owner()->Name();
  }
  // Counts over all events so far, so the figure grows from one opening to the next. The bar after
  // the event name and the quotes around the placement keep longer names from matching.
  auto impressions = [this] {
    int n = 0;
    for (const auto& e : events_)
      n += e.starts_with("ad_impression|") &&
           e.find("\"Android_BannerAd_LumoraMini_Achievements\"") != std::string::npos;
    return n;
  };
  auto* views = Game::UI::ViewHandler::Instance();
  for (int opening = 1; opening <= 2; ++opening) {
    ASSERT_TRUE(views->Load(Game::GlobalConstants::UIViewType::Achievment));
    // One after the first opening and two after the second: closing the screen or opening it again
    // adds no extra impression.
    EXPECT_EQ(impressions(), opening);
    views->Unload();
  }
  // The click is invoked directly because the loop has just unloaded the screen, so there is no
  // visible button to tap.
  view->adView->adButton->OnClick().Invoke();
  // The list must be known to hold a link before its last one is read.
  ASSERT_FALSE(engine::Platform::Headless()->OpenedLinks().empty());
  EXPECT_NE(
      engine::Platform::Headless()->OpenedLinks().back().find("utm_content=AchievementsModal"),
      std::string::npos);
}

}  // namespace
}  // namespace lumora::test
