// PlayFabManager's calls beside the login chain, against the real embedded service: title data,
// the statistic and its leaderboard, referrals, the progress copy.
#include "tests/backend_client/AccountFixture.h"

#include <map>

#include "engine/platform/HeadlessPlatformServices.h"
#include "game/frame/constants/Constants.h"
#include "server/BackendService.h"

namespace lumora::test {
namespace {

// Calls PlayFabManager against a store in the test's own directory and compares the answers given
// to callbacks with the requests recorded in journal_. SetTitle writes to that store through a
// short-lived service of its own, and the client then reads the same file. Answers arrive later,
// so tests call Settle before they look at what a callback left in a local variable. The last test
// replaces the transport factory to see what happens when the store can't be opened.
class BackendServicesTest : public AccountFixture {
 protected:
  // Title data is set from the command line in production; here straight into the store.
  void SetTitle(const std::map<std::string, std::string>& values) {
    server::ServiceOptions options;
    options.dbPath = (dir_ / "backend.db").string();
    // The service is local to this function, so it has let go of the store by the time the test
    // continues.
    server::BackendService service(options);
    // Keys that are not named keep their values. The consent test relies on this when it adds a
    // third version to two stored earlier.
    for (const auto& [key, value] : values) service.SetTitleValue(key, value);
  }
};

// Holds the case's name, the title data to store and whether the popup must appear. A value of
// <this> is replaced by the app's own version at run time, so that row stays right when the
// version changes.
struct ForceUpdateCase {
  const char* name;
  std::map<std::string, std::string> title;
  bool popup;
};

class ForceUpdateTest : public BackendServicesTest,
                        public ::testing::WithParamInterface<ForceUpdateCase> {};

TEST_P(ForceUpdateTest, RunsAfterLoginAndAsksForTheUpdateOnlyWhenForcedAndOutdated) {
  // Works on a copy because GetParam returns a const reference.
  std::map<std::string, std::string> title = GetParam().title;
  for (auto& [key, value] : title)
    if (value == "<this>") value = engine::Platform::AppVersion();
  // The title data has to be stored before the sign-in, since the check runs as part of it and is
  // not called by the test.
  SetTitle(title);
  StartApp();

  SignIn(LoginType::Guest);

  // This has to stop the test on a mismatch, because the lines below read popups_[0].
  ASSERT_EQ(popups_.size(), GetParam().popup ? 1u : 0u);
  if (!GetParam().popup) return;
  EXPECT_EQ(popups_[0].title, "Update Required");
  EXPECT_EQ(popups_[0].body, "Please update the app to continue.");
  EXPECT_EQ(popups_[0].buttonText, "Update");
  // Both rows that get this far require 9.9.9. A new popup row with another version would need
  // this text to follow it.
  EXPECT_TRUE(Logged("Force Update Required : " + engine::Platform::AppVersion() + " != 9.9.9"));
  popups_[0].onButton();
  EXPECT_EQ(engine::Platform::Headless()->OpenedLinks(),
            (std::vector<std::string>{Game::GlobalConstants::Constants::GAME_STORE_URL()}));
}

// The popup needs force_update to be true, in either spelling shown, and an androidVersion that
// differs from the app's. The negative rows break these conditions in turn: an equal version, a
// false flag, no version, and no title data at all.
INSTANTIATE_TEST_SUITE_P(
    Title, ForceUpdateTest,
    ::testing::Values(
        ForceUpdateCase{
            "ForcedAndOutdated", {{"force_update", "true"}, {"androidVersion", "9.9.9"}}, true},
        ForceUpdateCase{
            "ForcedInAnyCase", {{"force_update", "True"}, {"androidVersion", "9.9.9"}}, true},
        ForceUpdateCase{
            "ForcedButCurrent", {{"force_update", "true"}, {"androidVersion", "<this>"}}, false},
        ForceUpdateCase{
            "NotForced", {{"force_update", "false"}, {"androidVersion", "9.9.9"}}, false},
        ForceUpdateCase{"NoRequiredVersion", {{"force_update", "true"}}, false},
        ForceUpdateCase{"NoTitleData", {}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BackendServicesTest, ConsentVersionsArriveOnlyWhenAllThreeAreSet) {
  SetTitle({{"terms_and_condition_version", "t2"}, {"privacy_policy_version", "p3"}});
  StartApp();
  SignIn(LoginType::Guest);
  int answers = 0;
  PlayFabManager::UserConfigData versions;
  auto fetch = [&] {
    PlayFabManager::Instance()->FetchConsentVersions([&](const PlayFabManager::UserConfigData& v) {
      ++answers;
      versions = v;
    });
    Settle();
  };

  // With two of three versions set, the callback isn't called at all, not even with an empty
  // field. A caller must not wait for it.
  fetch();
  EXPECT_EQ(answers, 0);

  // The player stays signed in while the third version is added, so the next fetch has to see the
  // new value without another login.
  SetTitle({{"marketing_consent_version", "m1"}});
  fetch();
  ASSERT_EQ(answers, 1);
  EXPECT_EQ(versions.terms_and_condition_version, "t2");
  EXPECT_EQ(versions.privacy_policy_version, "p3");
  EXPECT_EQ(versions.marketing_consent_version, "m1");
}

TEST_F(BackendServicesTest, ConsentAnswersAreRecordedWithTheirArgumentKeys) {
  StartApp();
  SignIn(LoginType::Guest);
  bool done = false;
  // 4 and 0 differ, so the request would show it if the two arguments were swapped on their way to
  // configType and action.
  PlayFabManager::Instance()->UpdateConsentVersions(4, 0, [&] { done = true; }, {});
  Settle();
  EXPECT_TRUE(done);
  // back() takes the latest request of this name, so an earlier one can't be mistaken for it.
  EXPECT_EQ(journal_->Named("updateUserConsentVersion").back().args,
            (nlohmann::json{{"playFabID", PlayFabManager::Instance()->playFabID()},
                            {"configType", 4},
                            {"action", 0}}));
}

TEST_F(BackendServicesTest, EarnedGCGoesToTheLeaderboardForSignedInPlayersOnly) {
  StartApp();
  SignIn(LoginType::Guest);
  PlayFabManager::Instance()->ReportEarnedGC(300);
  EXPECT_EQ(journal_->Count("updatePlayerStatistics"), 0);

  LoginManager::Instance()->LogOut();
  SignIn(LoginType::GOOGLE);
  PlayFabManager::Instance()->ReportEarnedGC(300);
  PlayFabManager::Instance()->ReportEarnedGC(45);
  // Both reports must have reached the service before the leaderboard is asked for, or the row
  // could hold only part of the sum.
  Settle();
  std::vector<PlayFabManager::PlayerLeaderboardEntry> rows;
  PlayFabManager::Instance()->GetLeaderboardData(
      [&](const std::vector<PlayFabManager::PlayerLeaderboardEntry>& r) { rows = r; }, {});
  Settle();

  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].Position, 0);
  EXPECT_EQ(rows[0].DisplayName, "Gus");
  // Reports add up: 300 + 45 = 345. The 300 reported as a guest was dropped and not kept for
  // later, or the total would be 645.
  EXPECT_EQ(rows[0].StatValue, 345);
  EXPECT_EQ(journal_->Named("getLeaderboard")[0].args,
            (nlohmann::json{
                {"statisticName", "Earned GC"}, {"startPosition", 0}, {"maxResultsCount", 100}}));
  EXPECT_TRUE(Logged("Leaderboard Data : "));
}

TEST_F(BackendServicesTest, ReferralCodesAreCheckedByTheService) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  const std::string ownCode = LoginManager::Instance()->GetLoginData()->referralCode;
  // An empty code here would turn the second check below into a different case from using one's
  // own code.
  ASSERT_FALSE(ownCode.empty());
  std::vector<std::string> reasons;
  auto verify = [&](const std::string& code) {
    PlayFabManager::Instance()->VerifyReferralCode(
        code, [] { FAIL() << "no code should verify here"; },
        [&](const std::string& why) { reasons.push_back(why); });
    // Settling inside the helper finishes one check before the next begins, which keeps the
    // reasons in the order of the calls.
    Settle();
  };

  verify("NOSUCH");
  verify(ownCode);

  EXPECT_EQ(reasons, (std::vector<std::string>{"Code doesn't exist",
                                               "You cannot use your own referral code"}));
  EXPECT_EQ(journal_->Named("processReferral")[0].args,
            (nlohmann::json{{"referralCode", "NOSUCH"},
                            {"currentPlayerId", PlayFabManager::Instance()->playFabID()}}));

  std::string claimFailure;
  // No code was accepted above, so there is nothing to claim. The test only requires some reason
  // to be given and leaves its wording open.
  PlayFabManager::Instance()->ClaimReferraleward(
      [] { FAIL(); }, [&](const std::string& why) { claimFailure = why; });
  Settle();
  EXPECT_FALSE(claimFailure.empty());
  EXPECT_EQ(journal_->Named("claimReferralRewards")[0].args,
            (nlohmann::json{{"playFabID", PlayFabManager::Instance()->playFabID()}}));
}

TEST_F(BackendServicesTest, ProgressCopyRoundTripsAndAMissingOneFails) {
  StartApp();
  // Straight through the chain, without the user-data start that uploads a record.
  bool signedIn = false;
  PlayFabManager::Instance()->Login(
      LoginType::GOOGLE, {"google-bare", "Bare", ""},
      [&](const PlayFabManager::UserData&) { signedIn = true; }, {}, false);
  ASSERT_TRUE(Pump([&] { return signedIn; }));
  Settle();

  bool missing = false;
  // An account without stored progress ends in the failure callback rather than with default
  // values, so a caller can tell it from a player who simply has nothing yet.
  PlayFabManager::Instance()->FetchUserProgress([](const auto&) { FAIL(); },
                                                [&] { missing = true; });
  Settle();
  EXPECT_TRUE(missing);

  Game::Modules::User::SavedProgress progress;
  // Six billion doesn't fit in 32 bits, whose unsigned limit is about 4.29 billion, so narrowing
  // anywhere on the way would change it.
  progress.gc = 6'000'000'000;
  // 12.5 has an exact binary form, so comparing for equality after the round trip is sound.
  progress.xp = 12.5f;
  progress.userLevel = 3;
  progress.unlockTime = "2025-03-03T12:00:00Z";
  progress.AddFreshDailySet();
  progress.achievmentsData.push_back({"Spin_Master", 50, 1000, 20, 0, 7});
  bool stored = false;
  PlayFabManager::Instance()->UpdateUserProgress(progress, [&] { stored = true; }, {});
  Settle();
  ASSERT_TRUE(stored);
  EXPECT_EQ(PlayFabManager::Instance()->savedProgress(), progress);

  std::optional<Game::Modules::User::SavedProgress> fetched;
  PlayFabManager::Instance()->FetchUserProgress(
      [&](const PlayFabManager::UserSavedProgressData& data) {
        fetched = data.SavedProgress;
        EXPECT_EQ(data.UserId, 0);
      },
      {});
  Settle();
  // An empty optional never equals a value, so this also fails if the success callback didn't run.
  EXPECT_EQ(fetched, progress);
}

TEST_F(BackendServicesTest, UnreadableStoredProgressCountsAsMissing) {
  StartApp();
  SignIn(LoginType::Guest);
  bool written = false;
  // Writes through the client directly, because UpdateUserProgress takes a progress object and
  // could not store broken JSON like this.
  PlayFabManager::Instance()->Client().UpdateUserData({{"userProgress", "{not json"}},
                                                      [&] { written = true; }, {});
  Settle();
  ASSERT_TRUE(written);
  bool missing = false;
  PlayFabManager::Instance()->FetchUserProgress([](const auto&) { FAIL(); },
                                                [&] { missing = true; });
  Settle();
  EXPECT_TRUE(missing);
}

TEST_F(BackendServicesTest, UnopenableEmbeddedStoreFailsEveryRequestWithoutCrashing) {
  // An ordinary file stands where the store's path needs a directory, so nothing can be opened or
  // created beneath it.
  const auto blocker = dir_ / "not-a-dir";
  ASSERT_TRUE(engine::Files::WriteAtomic(blocker, "x"));
  // The path is captured by value because the factory is kept and called later. It is set before
  // StartApp so that the game's client is made with it.
  Game::Networking::PlayFab::BackendConfig::SetTransportFactory([blocker] {
    server::ServiceOptions options;
    options.dbPath = (blocker / "backend.db").string();
    return std::make_unique<Game::Networking::PlayFab::EmbeddedTransport>(options);
  });
  StartApp();
  LoginManager::Instance()->Login(LoginType::Guest, false);
  // This login can't succeed, so the test waits for a scene to load instead of for a signed-in
  // player.
  ASSERT_TRUE(Pump([&] { return !scenesLoaded_.empty(); }));
  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  EXPECT_TRUE(Logged("cannot open the embedded backend", engine::LogLevel::Error));
}

}  // namespace
}  // namespace lumora::test
