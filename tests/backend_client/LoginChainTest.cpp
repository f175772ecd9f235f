// The login chain against the real embedded service: which requests and server functions go
// out, in which order, with which argument keys; how a start-up chooses between the login scene
// and a silent login; and how a failing step ends the login.
#include "tests/backend_client/AccountFixture.h"

#include "game/frame/constants/PlayerPrefsConstants.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::PlayerPrefsConstants;

// Helpers over the journal that the recording transport fills. The requests still reach the
// service, so a test can check both what went out and what the login made of the answers. After
// Restart() the tests count from an empty journal, so a second run's checks see nothing of the
// first run.
class LoginChainTest : public AccountFixture {
 protected:
  // Keeps only the "executeFunction" requests, in sending order. Plain operations such as
  // loginWithCustomId or updatePlayerData are left out, so an exact comparison with this list pins
  // the server functions alone.
  std::vector<std::string> Functions() const {
    std::vector<std::string> names;
    for (const auto& r : journal_->sent)
      if (r.op == "executeFunction") names.push_back(r.name);
    return names;
  }
  // Position of the first request named `name`; -1 when none.
  int IndexOf(const std::string& name) const {
    // Names() returns a new vector on each call. It is held in a local so that begin, end and the
    // found iterator belong to the same vector.
    auto names = journal_->Names();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
  }
};

// With no stored account the guest login asks the service to create one, and the new record needs
// createNewUser before handleLogin may run.
TEST_F(LoginChainTest, FirstGuestLoginCreatesTheAccountThenHandlesTheLogin) {
  StartApp();
  SignIn(LoginType::Guest);

  EXPECT_EQ(Functions(), (std::vector<std::string>{"createNewUser", "handleLogin"}));
  const auto login = journal_->Named("loginWithCustomId");
  ASSERT_EQ(login.size(), 1u);
  EXPECT_EQ(login[0].args["customId"], engine::Platform::DeviceUniqueId());
  EXPECT_EQ(login[0].args["createAccount"], true);
  // The ticket comes with the answer to this very request, so it is the one request that goes out
  // without it; the loop below requires it on the others.
  EXPECT_FALSE(login[0].hadTicket);

  const auto create = journal_->Named("createNewUser")[0].args;
  // The whole object is compared, so an added, missing or renamed key fails here as well as a
  // wrong value.
  EXPECT_EQ(create, (nlohmann::json{{"userName", "GuestUser"},
                                    {"emailId", ""},
                                    {"playFabID", PlayFabManager::Instance()->playFabID()}}));
  EXPECT_EQ(journal_->Named("updateDisplayName")[0].args["displayName"], "GuestUser");
  // A guest reports nothing to the leaderboard, and its new record is uploaded once.
  EXPECT_EQ(journal_->Count("updatePlayerStatistics"), 0);
  EXPECT_EQ(journal_->Count("updatePlayerData"), 1);
  // Both names are known to be in the journal from the checks above, so the -1 for a missing name
  // cannot decide this comparison.
  EXPECT_LT(IndexOf("handleLogin"), IndexOf("updatePlayerData"));
  for (const auto& r : journal_->sent) {
    if (r.op != "loginWithCustomId") {
      EXPECT_TRUE(r.hadTicket) << r.name << " sent without ticket";
    }
  }

  EXPECT_TRUE(PlayFabManager::Instance()->isNewAccount());
  // These two preferences are what the next start reads: the login type selects the silent path
  // and the custom id names the account. A guest is stored as 4.
  EXPECT_EQ(engine::Preferences::GetString(PlayerPrefsConstants::PLAYFAB_CUSTOM_ID),
            engine::Platform::DeviceUniqueId());
  EXPECT_EQ(engine::Preferences::GetInt(PlayerPrefsConstants::LOGIN_TYPE), 4);
  EXPECT_FALSE(LoginManager::Instance()->GetLoginData()->userCode.empty());
  EXPECT_TRUE(LoginManager::Instance()->LoginInitializationTask()->IsDone());
  EXPECT_TRUE(Toasted("Login Success!!!"));
}

// Unlike a guest, a signed-in player reports to the leaderboard statistic and has the sign-up
// reward sent as a third function, updateGC.
TEST_F(LoginChainTest, FirstSignedInLoginReportsZeroEarnedGCAndStartsANewAccount) {
  StartApp();
  SignIn(LoginType::GOOGLE);

  EXPECT_EQ(Functions(), (std::vector<std::string>{"createNewUser", "handleLogin", "updateGC"}));
  EXPECT_EQ(journal_->Named("loginWithCustomId")[0].args["customId"], FakeGoogleLogin::idToken);
  EXPECT_EQ(journal_->Named("createNewUser")[0].args["emailId"], "gus@example.com");
  const auto stats = journal_->Named("updatePlayerStatistics");
  ASSERT_EQ(stats.size(), 1u);
  // The argument is an array holding one object; json::array keeps the braces from being read as
  // an object of pairs.
  EXPECT_EQ(stats[0].args["statistics"],
            (nlohmann::json::array({{{"statisticName", "Earned GC"}, {"value", 0}}})));
  // The sign-up reward is reported, the new record uploaded, then read back.
  nlohmann::json reward = journal_->Named("updateGC")[0].args;
  // The change id is not a fixed value, so it is only checked to be present and then erased. The
  // remaining keys can then be compared exactly.
  EXPECT_FALSE(reward.value("changeId", "").empty());
  reward.erase("changeId");
  EXPECT_EQ(reward, (nlohmann::json{{"amount", 500},
                                    {"isSubstracting", false},
                                    {"playFabID", PlayFabManager::Instance()->playFabID()}}));
  EXPECT_LT(IndexOf("updatePlayerData"), IndexOf("getPlayerData"));
}

// The first sign-in creates the account. After Restart() the same identity signs in again, so the
// second journal shows the path of an account that already exists: consent takes the place of
// creation.
TEST_F(LoginChainTest, InteractiveLoginOfAnExistingAccountRecordsConsentBeforeHandleLogin) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  Restart();

  SignIn(LoginType::GOOGLE);

  EXPECT_EQ(Functions().front(), "updateUserConsentVersion");
  EXPECT_EQ(Functions()[1], "handleLogin");
  EXPECT_EQ(journal_->Count("createNewUser"), 0);
  const auto consent = journal_->Named("updateUserConsentVersion")[0].args;
  EXPECT_EQ(consent, (nlohmann::json{{"playFabID", PlayFabManager::Instance()->playFabID()},
                                     {"configType", 3},
                                     {"action", 1}}));
  EXPECT_FALSE(PlayFabManager::Instance()->isNewAccount());
}

// The guest sign-in leaves the login type and custom id in the preferences. The restarted app
// takes both from there once the splash ends, with no call to Login() by the test.
TEST_F(LoginChainTest, SilentLoginReadsProgressBeforeHandleLoginAndSkipsConsentAndCreation) {
  StartApp();
  SignIn(LoginType::Guest);
  Restart();

  bool ready = false;
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ready = true; });
  LoginManager::Instance()->OnSplashAnimationCompleted();
  ASSERT_TRUE(Pump([&] { return ready; }));
  // The event may fire while later requests are still to be sent, so the app settles before the
  // journal is compared.
  Settle();

  EXPECT_EQ(Functions(), (std::vector<std::string>{"handleLogin"}));
  const auto login = journal_->Named("loginWithCustomId");
  ASSERT_EQ(login.size(), 1u);
  // A silent login may only find an account. With true here, a lost account would be replaced by
  // an empty one without the player noticing.
  EXPECT_EQ(login[0].args["createAccount"], false);
  EXPECT_EQ(login[0].args["customId"], engine::Platform::DeviceUniqueId());
  EXPECT_LT(IndexOf("getPlayerData"), IndexOf("handleLogin"));
  EXPECT_TRUE(LoginManager::Instance()->IsSilentLogin());
  EXPECT_TRUE(scenesLoaded_.empty()) << "a silent start shows no login scene";
}

// Asking for a silent login is not enough: without a stored custom id there is no account to find,
// so creation is allowed and createNewUser runs as on a first login.
TEST_F(LoginChainTest, SilentLoginWithoutStoredCustomIdBehavesLikeAnInteractiveOne) {
  StartApp();
  SignIn(LoginType::Guest, /*isSilent=*/true);

  EXPECT_EQ(Functions(), (std::vector<std::string>{"createNewUser", "handleLogin"}));
  EXPECT_EQ(journal_->Named("loginWithCustomId")[0].args["createAccount"], true);
}

TEST_F(LoginChainTest, FirstLaunchOpensTheLoginSceneAndTheNextLaunchSignsInSilently) {
  StartApp();
  LoginManager::Instance()->OnSplashAnimationCompleted();
  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  // Opening the login scene contacts nobody; the first request waits for the player's choice of
  // login.
  EXPECT_TRUE(journal_->sent.empty());

  SignIn(LoginType::Guest);
  UserDataManager::Instance()->AddOrReduceGC(250, true);
  PlayerExperienceManager::Instance()->AddXp(120);  // one level up, 120 - 0 kept
  Settle();
  const auto before = UserDataManager::Instance()->LocalUserData()->savedProgress;
  // A new guest starts with 1,000 coins, and the 250 won make 1,250. Asserted, because the
  // comparison after the restart means nothing if the first run did not reach this state.
  ASSERT_EQ(before.gc, 1250);
  ASSERT_EQ(before.userLevel, 1);

  Restart();
  // The first launch recorded "Login" here; the list must start empty for the check that the
  // second launch loads no scene.
  scenesLoaded_.clear();
  bool ready = false;
  auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ready = true; });
  LoginManager::Instance()->OnSplashAnimationCompleted();
  ASSERT_TRUE(Pump([&] { return ready; }));
  Settle();

  EXPECT_TRUE(scenesLoaded_.empty());
  const auto after = UserDataManager::Instance()->LocalUserData()->savedProgress;
  EXPECT_EQ(after.gc, 1250);
  EXPECT_EQ(after.userLevel, 1);
  EXPECT_FLOAT_EQ(after.xp, 120);
  EXPECT_EQ(PlayerExperienceManager::Instance()->GetCurrentLevel(), 1);
}

TEST_F(LoginChainTest, AStoredLoginTypeWithoutAProviderOpensTheLoginScene) {
  StartApp();
  engine::Preferences::SetInt(PlayerPrefsConstants::LOGIN_TYPE, 2);  // APPLE: none here
  LoginManager::Instance()->OnSplashAnimationCompleted();
  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  EXPECT_FALSE(overlayShown_);
}

TEST_F(LoginChainTest, AFailedBackendLoginReturnsToTheLoginSceneAndKeepsLocalData) {
  StartApp();
  UserProgressData saved;
  saved.loginType = LoginType::Guest;
  saved.savedProgress.gc = 777;
  WriteSave(saved);
  engine::Preferences::SetInt("SoundValue", 0);
  // Set after StartApp(), in the journal of the running transport. The request is still recorded,
  // but answered with an error instead of reaching the service.
  journal_->failing.insert("loginWithCustomId");
  // Counts calls of onLoginSuccess, so it must stay 0 in this test.
  int failures = 0;
  auto subscription = LoginManager::onLoginSuccess.Add([&](LoginType, const auto&) { ++failures; });

  LoginManager::Instance()->Login(LoginType::Guest, false);
  Settle();

  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  EXPECT_FALSE(overlayShown_);
  EXPECT_TRUE(LoginManager::Instance()->LoginInitializationTask()->IsDone());
  EXPECT_TRUE(Toasted("Login Failed!!!"));
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(ReadSave()->savedProgress.gc, 777);
  // The fallback of 1 differs from the stored 0, so a wiped preference would show up as 1.
  EXPECT_EQ(engine::Preferences::GetInt("SoundValue", 1), 0);
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerPrefsConstants::LOGIN_TYPE));
}

// A step after the custom-id login that fails ends the login through the failure path, instead
// of leaving the player behind the busy overlay.
struct FailingStepCase {
  const char* name;
  // Matched against the journal's name: the server function for "executeFunction", otherwise the
  // operation, such as getPlayerData.
  const char* failing;
  bool existingAccount;
  bool silent;
};

// LoginChainTest already derives from the Google Test base class, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class FailingStepTest : public LoginChainTest,
                        public ::testing::WithParamInterface<FailingStepCase> {};

TEST_P(FailingStepTest, EndsTheLoginThroughTheFailurePath) {
  const FailingStepCase& c = GetParam();
  StartApp();
  if (c.existingAccount) {
    SignIn(LoginType::Guest);
    Restart();
  }
  // Inserted only after the preparing sign-in and the restart. Earlier, that sign-in would itself
  // fail at handleLogin and leave no existing account.
  journal_->failing.insert(c.failing);
  journal_->failureCode = 1501;  // not an account-gone code: no forced logout
  bool signedIn = false;
  auto subscription =
      LoginManager::onLoginSuccess.Add([&](LoginType, const auto&) { signedIn = true; });

  LoginManager::Instance()->Login(LoginType::Guest, c.silent);
  ASSERT_TRUE(Pump([&] { return !scenesLoaded_.empty(); })) << "the login never ended";
  Settle();

  // Exactly one request shows that the login got as far as this step and did not try it again
  // after the failure.
  EXPECT_EQ(journal_->Count(c.failing), 1);
  EXPECT_FALSE(signedIn);
  EXPECT_EQ(scenesLoaded_, (std::vector<std::string>{"Login"}));
  EXPECT_FALSE(overlayShown_);
  EXPECT_TRUE(LoginManager::Instance()->LoginInitializationTask()->IsDone());
  EXPECT_TRUE(Toasted("Login Failed!!!"));
}

// Consent needs an existing account and an interactive login, and the progress read before
// handleLogin needs a silent one. handleLogin appears three times because it follows a different
// step on each of the three paths.
INSTANTIATE_TEST_SUITE_P(
    Steps, FailingStepTest,
    ::testing::Values(FailingStepCase{"CreateNewUser", "createNewUser", false, false},
                      FailingStepCase{"HandleLoginOfANewAccount", "handleLogin", false, false},
                      FailingStepCase{"Consent", "updateUserConsentVersion", true, false},
                      FailingStepCase{"HandleLoginOfAnExistingAccount", "handleLogin", true, false},
                      FailingStepCase{"SilentProgressRead", "getPlayerData", true, true},
                      FailingStepCase{"SilentHandleLogin", "handleLogin", true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LoginChainTest, ASilentSignedInLoginWithAMissingAccountSignsThePlayerOut) {
  StartApp();
  // The id is stored but the service has no such account. Since a silent login sends createAccount
  // as false, the answer is AccountNotFound instead of a new account.
  engine::Preferences::SetString(PlayerPrefsConstants::PLAYFAB_CUSTOM_ID, "never-created");
  engine::Preferences::SetInt(PlayerPrefsConstants::LOGIN_TYPE, 1);
  int logouts = 0;
  auto subscription = LoginManager::onLogOutSuccess.Add([&](LoginType) { ++logouts; });

  LoginManager::Instance()->OnSplashAnimationCompleted();
  ASSERT_TRUE(Pump([&] { return !scenesLoaded_.empty(); }));
  Settle();

  EXPECT_EQ(logouts, 1);  // AccountNotFound (1001) is an account-gone code
  EXPECT_FALSE(engine::Preferences::HasKey(PlayerPrefsConstants::LOGIN_TYPE));
  EXPECT_TRUE(Toasted("Account deleted!!!"));
  EXPECT_TRUE(Toasted("Login Failed!!!"));
}

// The provider fails before the backend is asked. The login is over as soon as Login() returns,
// and only the message comes later: 0.15 s of running passes the 0.1 s delay.
TEST_F(LoginChainTest, AProviderFailureReportsAfterATenthOfASecondOfRealTime) {
  LoginManager::RegisterProvider(LoginType::APPLE, [] { return std::make_unique<FailingLogin>(); });
  StartApp();
  LoginManager::Instance()->Login(LoginType::APPLE, false);

  EXPECT_FALSE(overlayShown_);
  EXPECT_TRUE(LoginManager::Instance()->LoginInitializationTask()->IsDone());
  EXPECT_FALSE(Toasted("Login Failed!!!"));
  app_.RunFor(0.15);
  EXPECT_TRUE(Toasted("Login Failed!!!"));
  EXPECT_TRUE(journal_->sent.empty());
}

TEST_F(LoginChainTest, ALoginTypeWithoutAProviderStartsNothing) {
  StartApp();
  LoginManager::Instance()->Login(LoginType::APPLE, false);
  EXPECT_FALSE(overlayShown_);
  // The task is absent here, not merely finished as after a failed login: with no provider
  // registered, no login was begun.
  EXPECT_FALSE(LoginManager::Instance()->LoginInitializationTask().has_value());
  EXPECT_TRUE(journal_->sent.empty());
}

}  // namespace
}  // namespace lumora::test
