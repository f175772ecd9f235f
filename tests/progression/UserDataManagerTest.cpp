// The player's record: the wallet, the post-login starts (guest, new account, existing account),
// uploads and their isSynced mark, and the record operations other areas call.
#include "tests/backend_client/AccountFixture.h"

#include <limits>
#include <map>
#include <set>

#include "game/progression/DateTimeText.h"

namespace lumora::test {
namespace {

using Game::Data::AchievmentProgressData;
using Game::Modules::User::DailyAdWatchData;
using Game::Modules::User::DailyLoginRewardClaimData;

// Drives the record through the running app: each test starts it, usually signs in, changes the
// record and then compares three places, the copy in memory, the save file and the calls the
// backend journal received.
class UserDataManagerTest : public AccountFixture {
 protected:
  UserDataManager& Users() { return *UserDataManager::Instance(); }
  // Dereferences the optional record, so it may be used only once there is one, after a sign-in or
  // a start that found a save.
  const Game::Modules::User::SavedProgress& Progress() {
    return Users().LocalUserData()->savedProgress;
  }
  // The gc of each uploaded record, in order.
  std::vector<int64_t> UploadedBalances() const {
    // The progress travels as JSON text inside the JSON arguments, so it is parsed a second time
    // here. An upload that does not parse counts as -1 instead of being left out, so it shows up
    // as a wrong balance in the comparison.
    std::vector<int64_t> balances;
    for (const auto& r : journal_->Named("updatePlayerData")) {
      auto progress = Game::Modules::User::SavedProgress::FromJsonText(
          r.args["data"]["userProgress"].get<std::string>());
      balances.push_back(progress ? progress->gc : -1);
    }
    return balances;
  }
  // Lets Apple and Facebook sign-ins succeed with the same fake that stands for Google. Tests that
  // sign in only as a guest or with Google do without this call.
  void RegisterSignedInProviders() {
    for (LoginType type : {LoginType::APPLE, LoginType::FACEBOOK})
      LoginManager::RegisterProvider(type, [] { return std::make_unique<FakeGoogleLogin>(); });
  }
};

TEST_F(UserDataManagerTest, WithoutASaveFileTheWalletChangesAndSendsNothing) {
  StartApp();
  Users().AddOrReduceGC(100, true);
  Users().UpdateXPAndLevel(5, 1);
  Settle();
  // With no record to change, the calls are dropped with a log line. They must not create a record
  // either, as the file would then hold a balance that no login start had set up.
  EXPECT_FALSE(Users().LocalUserData().has_value());
  EXPECT_TRUE(journal_->sent.empty());
  EXPECT_TRUE(FilesStartingWith("UserData").empty());
  EXPECT_TRUE(Logged("No saved User data found !!!"));
}

TEST_F(UserDataManagerTest, TheRecordOfThePreviousRunIsVisibleBeforeAnyLogin) {
  UserProgressData saved;
  saved.loginType = LoginType::Guest;
  saved.savedProgress.gc = 4321;
  WriteSave(saved);
  // No sign-in follows: the start alone loads the file, so screens shown before login can already
  // read the balance.
  StartApp();
  ASSERT_TRUE(Users().LocalUserData().has_value());
  EXPECT_EQ(*Users().LocalUserData(), saved);
}

TEST_F(UserDataManagerTest, AnInvalidSaveIsLikeAMissingOneAndTheGuestStartReplacesIt) {
  ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "UserData.json", "{\"gc\": oops"));
  StartApp();
  EXPECT_FALSE(Users().LocalUserData().has_value());

  SignIn(LoginType::Guest);

  EXPECT_EQ(Progress().gc, 1000);
  EXPECT_EQ(ReadSave()->loginType, LoginType::Guest);
  // Exactly one copy: the first load moves the bad file away, so the load at sign-in finds nothing
  // more to set aside.
  EXPECT_EQ(FilesStartingWith("UserData.json.corrupt-").size(), 1u);
  EXPECT_TRUE(Logged("is unreadable", engine::LogLevel::Error));
}

// The parameter is the login type stored in the file found at a guest start. Any type but Guest
// means that the progress is not a guest's.
class GuestStartOnAnotherPlayersFileTest : public UserDataManagerTest,
                                           public ::testing::WithParamInterface<LoginType> {};

TEST_P(GuestStartOnAnotherPlayersFileTest, StartsAfreshWithTheDefaultBalance) {
  UserProgressData saved;
  saved.loginType = GetParam();
  // Each value differs from that of a fresh guest, so a field carried over from the other player
  // shows up below.
  saved.savedProgress.gc = 99'999;
  saved.savedProgress.userLevel = 7;
  saved.savedProgress.xp = 30;
  saved.savedProgress.AddFreshDailySet();
  WriteSave(saved);
  StartApp();

  SignIn(LoginType::Guest);

  EXPECT_EQ(ReadSave()->loginType, LoginType::Guest);
  EXPECT_EQ(Progress().gc, 1000);
  EXPECT_EQ(Progress().userLevel, 0);
  EXPECT_FLOAT_EQ(Progress().xp, 0);
  EXPECT_TRUE(Progress().dailyAdWatchData.empty());
  EXPECT_TRUE(Progress().dailyLoginRewardClaimData.empty());
  // The new guest record is uploaded once, by the start itself. Later changes by a guest are not
  // uploaded this way.
  EXPECT_EQ(UploadedBalances(), (std::vector<int64_t>{1000}));
}

// None is in the list because a record without a login type does not count as a guest's either.
INSTANTIATE_TEST_SUITE_P(SignedInTypes, GuestStartOnAnotherPlayersFileTest,
                         ::testing::Values(LoginType::GOOGLE, LoginType::APPLE, LoginType::FACEBOOK,
                                           LoginType::None));

TEST_F(UserDataManagerTest, AGuestStartOnAGuestsFileKeepsIt) {
  UserProgressData saved;
  saved.loginType = LoginType::Guest;
  saved.savedProgress.gc = 4321;
  saved.savedProgress.userLevel = 2;
  WriteSave(saved);
  StartApp();
  int ready = 0;
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ++ready; });

  SignIn(LoginType::Guest);

  // The ready event must come exactly once even though nothing was changed, since listeners such
  // as the experience manager wait for it before they use the record.
  EXPECT_EQ(ready, 1);
  EXPECT_EQ(*Users().LocalUserData(), saved);
  EXPECT_EQ(*ReadSave(), saved);
  EXPECT_TRUE(UploadedBalances().empty());
}

class CommitUploadTest : public UserDataManagerTest,
                         public ::testing::WithParamInterface<LoginType> {};

TEST_P(CommitUploadTest, CommitsUploadOnlyForSignedInPlayers) {
  RegisterSignedInProviders();
  StartApp();
  SignIn(GetParam());
  // The sign-in of a new player makes an upload of its own, so only the difference from here on
  // belongs to the change below.
  const int before = journal_->Count("updatePlayerData");
  std::vector<int64_t> announced;
  auto subscription = UserDataManager::onUserDataUpdated.Add(
      [&](const UserProgressData& r) { announced.push_back(r.savedProgress.gc); });

  Users().AddOrReduceGC(10, true);
  Settle();

  // A new guest starts with 1000 and a new signed-in account with 1500; the change adds 10 to
  // either.
  const int64_t expected = GetParam() == LoginType::Guest ? 1010 : 1510;
  EXPECT_EQ(announced, (std::vector<int64_t>{expected}));
  EXPECT_EQ(ReadSave()->savedProgress.gc, expected);
  EXPECT_EQ(journal_->Count("updatePlayerData") - before, GetParam() == LoginType::Guest ? 0 : 1);
  // Counted from the start of the app. A new signed-in account has already sent one updateGC
  // before the change, a guest none, so both totals include exactly one for the 10 coins.
  EXPECT_EQ(journal_->Count("updateGC"), GetParam() == LoginType::Guest ? 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Types, CommitUploadTest,
                         ::testing::Values(LoginType::Guest, LoginType::GOOGLE, LoginType::APPLE,
                                           LoginType::FACEBOOK));

TEST_F(UserDataManagerTest, AFiveBillionCoinChangeReachesTheBackendWholeInIdentifiedPieces) {
  StartApp();
  SignIn(LoginType::Guest);

  // One signed 32-bit amount holds at most 2,147,483,647. Two of them reach 4,294,967,294, so
  // 5,000,000,000 needs at least a third piece.
  Users().AddOrReduceGC(5'000'000'000, true);
  Users().AddOrReduceGC(5'000'000'000, false);
  Settle();

  // Each direction arrives as 32-bit pieces adding up to the whole change, each with its own id.
  std::map<bool, int64_t> total;
  std::set<std::string> ids;
  for (const auto& call : journal_->Named("updateGC")) {
    // The direction is carried by the flag alone; an amount is positive for a subtraction too.
    EXPECT_GT(call.args["amount"].get<int64_t>(), 0);
    total[call.args["isSubstracting"].get<bool>()] += call.args["amount"].get<int64_t>();
    ids.insert(call.args["changeId"].get<std::string>());
  }
  EXPECT_EQ(total[false], 5'000'000'000);
  EXPECT_EQ(total[true], 5'000'000'000);
  // A set drops duplicates, so equal sizes mean that no two pieces share an id, not even across
  // the two directions.
  EXPECT_EQ(ids.size(), journal_->Named("updateGC").size());
  EXPECT_EQ(Progress().gc, 1000);
  // A piece leaves the outbox when the backend has confirmed it, so an empty one means nothing is
  // left to send.
  EXPECT_TRUE(Users().Journal().Outbox().empty());

  // The two changes above cancel out and would hide a narrowed balance. This one leaves
  // 5,000,001,000 standing, to be checked in memory and on disk.
  Users().AddOrReduceGC(5'000'000'000, true);
  EXPECT_EQ(Progress().gc, 5'000'001'000);
  EXPECT_EQ(ReadSave()->savedProgress.gc, 5'000'001'000);
}

TEST_F(UserDataManagerTest, TheBalanceSaturatesInsteadOfWrapping) {
  StartApp();
  SignIn(LoginType::Guest);
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // One change and the balance expected after it.
  struct Step {
    int64_t count;
    bool isAdding;
    int64_t balance;
  };
  // The steps build on each other, beginning with the guest's 1000. Taking max from -max would
  // land far below the range, so it stops at min, which is one lower than -max. In the last step
  // the negation of min does not fit either and becomes max, and min + max is -1.
  const Step steps[] = {
      {kMax, true, kMax},  // 1000 + max stops at max
      {1, true, kMax},      {kMax, false, 0},
      {kMax, false, -kMax}, {kMax, false, kMin},  // and the other end stops too
      {kMin, true, kMin},   {kMin, false, -1},  // subtracting the lowest value adds (saturated) max
  };
  for (const Step& step : steps) {
    Users().AddOrReduceGC(step.count, step.isAdding);
    EXPECT_EQ(Progress().gc, step.balance) << step.count << (step.isAdding ? " added" : " taken");
    EXPECT_EQ(ReadSave()->savedProgress.gc, step.balance);
  }
}

TEST_F(UserDataManagerTest, TheWalletNeverRefusesASubtraction) {
  StartApp();
  SignIn(LoginType::Guest);
  // 1000 - 1500 gives -500: the wallet does not check whether the coins are there, so a caller
  // that must not overspend has to check before it subtracts.
  Users().AddOrReduceGC(1500, false);
  EXPECT_EQ(Progress().gc, -500);
}

TEST_F(UserDataManagerTest, ANewSignedInAccountStartsWithTheSignUpRewardAndAFreshDailySet) {
  StartApp();
  int ready = 0;
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ++ready; });

  SignIn(LoginType::GOOGLE);

  EXPECT_EQ(ready, 1);
  const auto& p = Progress();
  EXPECT_EQ(p.gc, 1500);
  EXPECT_EQ(p.userLevel, 0);
  EXPECT_EQ(p.currentLoggedInDay, 1);
  EXPECT_EQ(p.unlockTime, "");
  ASSERT_EQ(p.dailyAdWatchData.size(), 7u);
  ASSERT_EQ(p.dailyLoginRewardClaimData.size(), 7u);
  // Days are numbered from 1 and the lists from 0, so day 1 is at index 0.
  for (int day = 1; day <= 7; ++day) {
    EXPECT_EQ(p.dailyAdWatchData[day - 1], DailyAdWatchData(day, 0));
    EXPECT_EQ(p.dailyLoginRewardClaimData[day - 1], DailyLoginRewardClaimData(day, false));
  }
  EXPECT_EQ(ReadSave()->loginType, LoginType::GOOGLE);
  EXPECT_EQ(Users().UserDetailsFromServer().SavedProgress, p);
  // No file existed when the upload was confirmed, so the server copy is written unsynced...
  EXPECT_FALSE(ReadSave()->isSynced);

  // ...and the next existing-account start uploads it once more before adopting the server copy.
  Restart();
  SignIn(LoginType::GOOGLE);
  // Only one entry, although the sign-up had uploaded 1500 as well: the journal holds just the
  // calls made since the restart.
  EXPECT_EQ(UploadedBalances(), (std::vector<int64_t>{1500}));
  EXPECT_TRUE(ReadSave()->isSynced);
  EXPECT_EQ(Progress().gc, 1500);
}

TEST_F(UserDataManagerTest, AnUnsyncedLocalRecordWinsOverTheOlderServerCopy) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  // Calls named in this set fail until it is cleared, so the backend stays at 1500 while the local
  // record goes on to 1750.
  journal_->failing.insert("updatePlayerData");  // the upload of this change is lost
  Users().AddOrReduceGC(250, true);
  Settle();
  // These two conditions make up the case under test: the local record is newer than the server's
  // and knows that it is. Without them the checks at the end could pass for another reason.
  ASSERT_FALSE(ReadSave()->isSynced);
  ASSERT_EQ(PlayFabManager::Instance()->savedProgress()->gc, 1500);

  Restart();
  // Cleared before the sign-in, as the start has to deliver the waiting record before it reads the
  // server copy. In the other order the 1500 would replace the 1750 and the change would be lost.
  journal_->failing.clear();
  SignIn(LoginType::GOOGLE);

  EXPECT_EQ(Progress().gc, 1750);
  EXPECT_EQ(UploadedBalances(), (std::vector<int64_t>{1750}));
  EXPECT_EQ(PlayFabManager::Instance()->savedProgress()->gc, 1750);
  EXPECT_TRUE(ReadSave()->isSynced);
}

TEST_F(UserDataManagerTest, ASyncedLocalRecordGivesWayToTheServerCopy) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  UserProgressData stale = *ReadSave();
  // The server never had a balance of 3, so the result shows clearly which of the two copies won.
  stale.savedProgress.gc = 3;
  // Set by hand because the first start of a new account leaves the file unsynced, and an unsynced
  // record would be uploaded instead of replaced.
  stale.isSynced = true;
  WriteSave(stale);

  Restart();
  SignIn(LoginType::GOOGLE);

  EXPECT_TRUE(UploadedBalances().empty());
  EXPECT_EQ(Progress().gc, 1500);
}

// Uploads overlap; a confirmed upload marks the record synced only if it carried the latest
// state, so a later change whose upload fails is not replaced by the server copy next time.
TEST_F(UserDataManagerTest, OnlyAnUploadOfTheLatestStateMarksTheRecordSynced) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  // Held calls stay unanswered until the test releases them, which lets it choose the order and
  // the outcome of overlapping uploads.
  journal_->holding.insert("updatePlayerData");
  Users().AddOrReduceGC(1, true);  // upload A
  Users().AddOrReduceGC(2, true);  // upload B
  ASSERT_TRUE(Pump([&] { return transport_->Held() == 2 && transport_->InFlight() == 2; }));

  // A carried 1501 while the record already stands at 1503. Marking it synced now would let the
  // next start replace 1503 with the server's 1501.
  transport_->ReleaseOldest(true);  // A confirmed
  ASSERT_TRUE(Pump([&] { return transport_->InFlight() == 1; }));
  // The file is read only after one more step, so that the app has had a turn to act on the
  // answer.
  Step();
  EXPECT_FALSE(ReadSave()->isSynced);

  transport_->ReleaseOldest(false);  // B lost
  ASSERT_TRUE(Pump([&] { return transport_->InFlight() == 0; }));
  Step();
  EXPECT_FALSE(ReadSave()->isSynced);
  // 1500 + 1 + 2: losing B costs nothing locally, and the unsynced mark makes sure that the
  // balance is uploaded again.
  EXPECT_EQ(ReadSave()->savedProgress.gc, 1503);

  // C carries 1507, which includes what the lost upload had held, so its confirmation covers the
  // complete record.
  Users().AddOrReduceGC(4, true);  // upload C, of the latest state
  ASSERT_TRUE(Pump([&] { return transport_->Held() == 1; }));
  transport_->ReleaseOldest(true);
  ASSERT_TRUE(Pump([&] { return transport_->InFlight() == 0; }));
  Step();
  EXPECT_TRUE(ReadSave()->isSynced);
}

TEST_F(UserDataManagerTest, AFailedReadDuringASignedInStartShowsTheFailureAndStops) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  Restart();
  // Set after the restart, so the account exists on the server and only the read during this
  // second start fails.
  journal_->failing.insert("getPlayerData");
  int ready = 0;
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ++ready; });

  LoginManager::Instance()->Login(LoginType::GOOGLE, false);
  // The failure message is what the test waits for here, since the ready event must not come.
  // Settle then leaves time for a late event to show up before the counts are checked.
  ASSERT_TRUE(Pump([&] { return Toasted("Failed to get the user data"); }));
  Settle();

  EXPECT_EQ(ready, 0);
  // The overlay has to be closed on the failure path too, or the player could not try again.
  EXPECT_FALSE(overlayShown_);
}

TEST_F(UserDataManagerTest, ClaimingAnAchievementPaysItInOneCommit) {
  StartApp();
  SignIn(LoginType::Guest);
  std::vector<std::tuple<std::string, std::string, int64_t>> given;
  AppHooks::tokenAdded = [&](const std::string& reason, const std::string& source, int64_t amount) {
    given.emplace_back(reason, source, amount);
  };
  const AchievmentProgressData spin{"Spin_Master", 50, 300, 150, 1, 50};
  const AchievmentProgressData win{"Big_Winner", 5, 900, 10, 0, 2};
  // The same achievement is stored twice to show that a claim removes each equal entry, not just
  // the first, so it cannot be claimed again. The unfinished one has to survive.
  Users().UpdateAchievmentsData({spin, win, spin});
  int commits = 0;
  // Subscribed after the list was stored, so the count holds only the commits made by the claim.
  auto subscription =
      UserDataManager::onUserDataUpdated.Add([&](const UserProgressData&) { ++commits; });
  const float xpBefore = PlayerExperienceManager::Instance()->CurrentXp();

  Users().ClaimAchivement(spin);
  Settle();

  // Removing the entry and adding the coins and experience are stored together. With separate
  // commits, a stop in between could leave the reward paid and the achievement still claimable, or
  // the reverse.
  EXPECT_EQ(commits, 1);
  EXPECT_EQ(Progress().achievmentsData, (std::vector<AchievmentProgressData>{win}));
  EXPECT_EQ(Progress().gc, 1300);
  EXPECT_FLOAT_EQ(Progress().xp, 150);
  // The experience manager keeps its own running value, so it must be raised along with the
  // record. Otherwise its next gain would store the old value plus the gain and wipe out the 150.
  EXPECT_FLOAT_EQ(PlayerExperienceManager::Instance()->CurrentXp(), xpBefore + 150);
  // Past level 1's 100 but no level check runs for it; the next gain checks.
  EXPECT_EQ(PlayerExperienceManager::Instance()->GetCurrentLevel(), 0);
  EXPECT_EQ(Progress().userLevel, 0);
  PlayerExperienceManager::Instance()->AddXp(1);
  EXPECT_EQ(Progress().userLevel, 1);
  ASSERT_EQ(journal_->Named("updateGC").size(), 1u);
  EXPECT_EQ(journal_->Named("updateGC")[0].args["amount"], 300);
  EXPECT_EQ(given, (std::vector<std::tuple<std::string, std::string, int64_t>>{
                       {"Given", "AchivementCompleted", 300}}));
}

TEST_F(UserDataManagerTest, TheDailyLoginRewardIsCreditedWithTheClaimAndToldToTheBackend) {
  StartApp();
  SignIn(LoginType::Guest);
  std::vector<DailyLoginRewardClaimData> claims;
  std::vector<DailyAdWatchData> ads;
  // Day 3 is the only one that differs in both lists, so entries that were shifted or mixed up
  // would be noticed.
  for (int day = 1; day <= 7; ++day) {
    claims.emplace_back(day, day == 3);
    ads.emplace_back(day, day == 3 ? 2 : 0);
  }

  // Marks the day as claimed and adds 700 to the guest's 1000 in the same call. The ad update
  // after it carries no coins, which is why exactly one credit is expected.
  Users().UpdateDailyLoginRewardClaimData(claims, 3, 700);
  Users().UpdateDailyAdWatchData(ads, 3);
  Settle();

  EXPECT_EQ(Progress().gc, 1700);
  EXPECT_EQ(Progress().currentLoggedInDay, 3);
  EXPECT_EQ(Progress().dailyLoginRewardClaimData, claims);
  EXPECT_EQ(Progress().dailyAdWatchData, ads);
  const auto credits = journal_->Named("updateGC");
  ASSERT_EQ(credits.size(), 1u);
  EXPECT_EQ(credits[0].args["amount"], 700);
  EXPECT_EQ(credits[0].args["isSubstracting"], false);
  EXPECT_TRUE(Users().Journal().Outbox().empty());

  // The day returns to 1 and the stored lists are replaced by the given ones, here empty; the
  // reset does not build a new set of seven days by itself.
  Users().ResetDailyRewardData({}, {});
  EXPECT_EQ(Progress().currentLoggedInDay, 1);
  EXPECT_TRUE(Progress().dailyLoginRewardClaimData.empty());
}

TEST_F(UserDataManagerTest, TheWheelUnlockTimeIsStoredAsTextThatReadsBack) {
  StartApp();
  SignIn(LoginType::Guest);
  // A time in UTC, so the expected text does not depend on the machine's time zone. Hour 13 shows
  // the 24-hour clock and minute 5 the leading zero.
  const auto unlock = std::chrono::sys_days(std::chrono::year(2025) / 3 / 3) +
                      std::chrono::hours(13) + std::chrono::minutes(5);
  Users().UpdateSpinTheWheelTimeData(unlock);
  EXPECT_EQ(ReadSave()->savedProgress.unlockTime, "2025-03-03T13:05:00Z");
  EXPECT_EQ(Game::Utils::DateTimeText::Parse(Progress().unlockTime), unlock);
}

TEST_F(UserDataManagerTest, ProductionBuildsKeepTheRecordInTheBinaryFile) {
  StartApp({.isProduction = true});
  SignIn(LoginType::Guest);
  Users().AddOrReduceGC(5, true);
  // The listing covers all names that begin with UserData, so it also proves that no readable JSON
  // copy is written next to the binary file.
  EXPECT_EQ(FilesStartingWith("UserData"), (std::vector<std::string>{"UserData.Raririri"}));

  // The flag has to be given again, because a build without it looks for the JSON name and would
  // find no record. No sign-in follows, so 1005 comes from the file alone.
  Restart({.isProduction = true});
  ASSERT_TRUE(Users().LocalUserData().has_value());
  EXPECT_EQ(Users().LocalUserData()->savedProgress.gc, 1005);
  EXPECT_EQ(Users().LocalUserData()->loginType, LoginType::Guest);
}

TEST_F(UserDataManagerTest, AFacebookLinkRewritesAndAnnouncesTheRecord) {
  StartApp();
  SignIn(LoginType::Guest);
  int announced = 0;
  auto subscription =
      UserDataManager::onUserDataUpdated.Add([&](const UserProgressData&) { ++announced; });
  // Raises the event directly, without a real link, so only the record's reaction to it is tested:
  // one announcement, and the same content in memory and on disk.
  LoginManager::onFacebookLinkSuccess.Raise();
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(*Users().LocalUserData(), *ReadSave());
}

}  // namespace
}  // namespace lumora::test
