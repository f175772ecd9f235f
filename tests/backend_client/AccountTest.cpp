// Logout, forced logout, account deletion and Facebook linking: what each erases, announces and
// sends.
#include "tests/backend_client/AccountFixture.h"

#include "game/frame/constants/PlayerPrefsConstants.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::PlayerPrefsConstants;
using Game::Networking::PlayFab::PlayFabError;

// Drives logout, forced logout, deletion and Facebook linking through the real managers and checks
// what is left behind. SignInWithLocalData puts state in every place a wipe must reach: manager
// memory, the preferences on disk and the save file; ExpectLocalDataErased then looks in those
// preferences and files. Outcomes are read from the login events, the toasts and log, and the
// journal of requests sent to the backend. Tests that care about one action's requests clear the
// journal after signing in, since the login itself sends some.
class AccountTest : public AccountFixture {
 protected:
  // Signs in as a guest, earns a level and stores a few preferences of other areas.
  void SignInWithLocalData(bool isProduction = false) {
    StartApp({.isProduction = isProduction});
    SignIn(LoginType::Guest);
    // 150 XP is enough to leave level 0 for level 1, so a later level of 0 shows that the manager
    // was really reset.
    PlayerExperienceManager::Instance()->AddXp(150);
    Settle();
    // The stored value is 0, so the checks ask HasKey: reading the value could not tell a kept 0
    // from an erased key with a default of 0.
    engine::Preferences::SetInt("SoundValue", 0);
    engine::Preferences::SetString("LastRewardTime", "2025-03-03T12:00:00Z");
    // Without this save the keys might exist in memory only, and the reload in
    // ExpectLocalDataErased would prove nothing about the disk.
    engine::Preferences::Save();
  }
  void ExpectLocalDataErased() {
    for (const char* key : {"SoundValue", "LastRewardTime", PlayerPrefsConstants::LOGIN_TYPE,
                            PlayerPrefsConstants::PLAYFAB_CUSTOM_ID})
      EXPECT_FALSE(engine::Preferences::HasKey(key)) << key;
    // The prefix covers both forms of the save, UserData.json and the production build's
    // UserData.Raririri, so one check serves both modes.
    EXPECT_TRUE(FilesStartingWith("UserData.").empty());
    // Erased on disk too, not only in memory.
    engine::Preferences::Reload();
    EXPECT_FALSE(engine::Preferences::HasKey("SoundValue"));
  }
};

TEST_F(AccountTest, LogOutErasesEveryPreferenceAndTheSaveFileAndResetsTheManagers) {
  SignInWithLocalData();
  // Guards the test's starting point: if the XP had not raised the level, the zero expected after
  // logout would pass without any reset.
  ASSERT_EQ(PlayerExperienceManager::Instance()->GetCurrentLevel(), 1);
  std::vector<LoginType> signedOut;
  auto subscription =
      LoginManager::onLogOutSuccess.Add([&](LoginType t) { signedOut.push_back(t); });

  LoginManager::Instance()->LogOut();

  // Comparing the whole list checks two things at once: the event fired exactly once, and it
  // carried the type the player had before the login data was cleared.
  EXPECT_EQ(signedOut, (std::vector<LoginType>{LoginType::Guest}));
  ExpectLocalDataErased();
  EXPECT_TRUE(Toasted("Logout Success!!!"));
  EXPECT_TRUE(LoginManager::Instance()->LogoutInitializationTask()->IsDone());
  EXPECT_FALSE(LoginManager::Instance()->GetLoginData().has_value());
  EXPECT_TRUE(PlayFabManager::Instance()->playFabID().empty());
  EXPECT_FALSE(PlayFabManager::Instance()->Client().IsClientLoggedIn());
  EXPECT_EQ(PlayerExperienceManager::Instance()->GetCurrentLevel(), 0);
  EXPECT_FLOAT_EQ(PlayerExperienceManager::Instance()->CurrentXp(), 0);
}

TEST_F(AccountTest, LogOutAlsoErasesTheBinarySave) {
  SignInWithLocalData(/*isProduction=*/true);
  // The exact list also shows that a production run writes no JSON save beside the binary one.
  ASSERT_EQ(FilesStartingWith("UserData."), (std::vector<std::string>{"UserData.Raririri"}));
  LoginManager::Instance()->LogOut();
  ExpectLocalDataErased();
}

// A guest provider whose logout fails.
class StuckGuestLogin : public Game::Modules::Auth::Base::BaseLogin {
 public:
  // Succeeds inside the call itself, so the sign-in goes on without waiting for a platform dialog.
  // Both callbacks are kept in the base class's members.
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool) override {
    onLoginSuccess = std::move(onSuccess);
    onLoginFailure = std::move(onFailure);
    onLoginSuccess({"", "GuestUser", ""});
  }
  // The success callback is left unnamed and is never run; only the failure path can follow.
  void LogOut(std::function<void()>, std::function<void()> onFailure) override {
    if (onFailure) onFailure();
  }
  void SilentLogin() override {}
};

TEST_F(AccountTest, AProviderLogoutFailureKeepsThePlayerSignedIn) {
  // Must come before the sign-in, so that the guest login is served by this provider and the later
  // logout reaches its failing LogOut.
  LoginManager::RegisterProvider(LoginType::Guest,
                                 [] { return std::make_unique<StuckGuestLogin>(); });
  SignInWithLocalData();
  int logouts = 0;
  auto subscription = LoginManager::onLogOutSuccess.Add([&](LoginType) { ++logouts; });

  LoginManager::Instance()->LogOut();

  EXPECT_EQ(logouts, 0);
  EXPECT_TRUE(Toasted("Logout Failed!!!"));
  EXPECT_FALSE(overlayShown_);
  // The task has to finish on failure as well, or whoever waits for the logout would wait forever.
  EXPECT_TRUE(LoginManager::Instance()->LogoutInitializationTask()->IsDone());
  EXPECT_TRUE(engine::Preferences::HasKey("SoundValue"));
  EXPECT_FALSE(FilesStartingWith("UserData.json").empty());
}

struct ErrorCase {
  int code;
  bool signsOut;
};

class OnErrorTest : public AccountTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(OnErrorTest, OnlyTheAccountGoneCodesSignThePlayerOut) {
  SignInWithLocalData();
  int logouts = 0;
  auto subscription = LoginManager::onLogOutSuccess.Add([&](LoginType) { ++logouts; });

  // Hands the error straight to the handler, so no request has to fail first; the reaction depends
  // on the code alone, as name and message are the same in each case.
  PlayFabManager::Instance()->OnError(PlayFabError{GetParam().code, "Some", "went wrong"});

  EXPECT_TRUE(Logged("Playfab Error Code : Some, Message : went wrong", engine::LogLevel::Error));
  EXPECT_EQ(logouts, GetParam().signsOut ? 1 : 0);
  if (GetParam().signsOut) {
    ExpectLocalDataErased();
    EXPECT_TRUE(Toasted("Account deleted!!!"));
  } else {
    EXPECT_TRUE(engine::Preferences::HasKey("SoundValue"));
    EXPECT_FALSE(FilesStartingWith("UserData.json").empty());
    EXPECT_FALSE(PlayFabManager::Instance()->playFabID().empty());
  }
}

// Three codes that end the session and three that must leave it alone. The code becomes the test's
// name, so it has to be unique in the list.
INSTANTIATE_TEST_SUITE_P(Codes, OnErrorTest,
                         ::testing::Values(ErrorCase{1001, true}, ErrorCase{1298, true},
                                           ErrorCase{1322, true}, ErrorCase{1201, false},
                                           ErrorCase{1500, false}, ErrorCase{1000, false}),
                         [](const auto& info) { return std::to_string(info.param.code); });

TEST_F(AccountTest, DeleteAccountUnlinksDeletesAndErasesEverything) {
  SignInWithLocalData();
  // Both ids are read before the deletion, because playFabID is empty afterwards. A guest's custom
  // id is the device's unique id, which is what the unlink request must carry.
  const std::string playerId = PlayFabManager::Instance()->playFabID();
  const std::string customId = engine::Platform::DeviceUniqueId();
  journal_->sent.clear();
  int deleted = 0;
  auto subscription = LoginManager::onAccountDeleted.Add([&] { ++deleted; });

  LoginManager::Instance()->DeleteAccount();
  ASSERT_TRUE(Pump([&] { return deleted > 0; }));
  // Settling after the event leaves time for a second event or an extra request to show up, which
  // the exact counts below would catch.
  Settle();

  // The order matters as well as the names: the custom id is unlinked while the account still
  // exists.
  EXPECT_EQ(journal_->Names(), (std::vector<std::string>{"unlinkCustomId", "deleteUserAccount"}));
  EXPECT_EQ(journal_->Named("unlinkCustomId")[0].args["customId"], customId);
  EXPECT_EQ(journal_->Named("deleteUserAccount")[0].args,
            (nlohmann::json{{"playFabId", playerId}}));
  EXPECT_EQ(deleted, 1);
  ExpectLocalDataErased();
  EXPECT_FALSE(UserDataManager::Instance()->LocalUserData().has_value());
  EXPECT_TRUE(LoginManager::Instance()->DeleteAccountInitializationTask()->IsDone());
  EXPECT_TRUE(PlayFabManager::Instance()->playFabID().empty());
  EXPECT_EQ(PlayerExperienceManager::Instance()->GetCurrentLevel(), 0);

  // The device's id no longer reaches the deleted account: a new login makes a new one.
  SignIn(LoginType::Guest);
  EXPECT_NE(PlayFabManager::Instance()->playFabID(), playerId);
  EXPECT_TRUE(PlayFabManager::Instance()->isNewAccount());
}

TEST_F(AccountTest, AFailedDeletionShowsThePopupAndKeepsEverything) {
  SignInWithLocalData();
  journal_->failing.insert("deleteUserAccount");
  // 1501 is not among the codes that OnErrorTest expects to sign the player out, so the local data
  // has to survive this failure.
  journal_->failureCode = 1501;

  LoginManager::Instance()->DeleteAccount();
  ASSERT_TRUE(Pump([&] { return !popups_.empty(); }));

  EXPECT_EQ(popups_[0].body, "Failed to delete account. Please try again.");
  EXPECT_EQ(popups_[0].buttonText, "Okay");
  EXPECT_FALSE(overlayShown_);
  EXPECT_TRUE(LoginManager::Instance()->DeleteAccountInitializationTask()->IsDone());
  EXPECT_TRUE(engine::Preferences::HasKey("SoundValue"));
  EXPECT_FALSE(FilesStartingWith("UserData.json").empty());
  EXPECT_TRUE(Logged("Error deleting user account: ", engine::LogLevel::Error));
}

TEST_F(AccountTest, DeletingBeforeTheAccountInfoArrivedFailsWithoutARequest) {
  StartApp();
  bool failed = false;
  // No sign-in has happened, so there is no account id to send. The failure callback must run
  // before the call returns, as nothing is pumped before the check.
  PlayFabManager::Instance()->DeleteUserAccount([] { FAIL() << "no account to delete"; },
                                                [&] { failed = true; });
  EXPECT_TRUE(failed);
  EXPECT_TRUE(journal_->sent.empty());
}

TEST_F(AccountTest, LinkingFacebookDoesNothingForAGuest) {
  StartApp();
  SignIn(LoginType::Guest);
  journal_->sent.clear();
  overlayShown_ = false;  // the lobby would have hidden the login's overlay
  LoginManager::Instance()->LinkFaceBook();
  EXPECT_FALSE(overlayShown_);
  EXPECT_FALSE(Toasted("Facebook linking failed"));
  EXPECT_TRUE(journal_->sent.empty());
}

TEST_F(AccountTest, LinkingFacebookFailsCleanlyWithoutASocialSdk) {
  StartApp();
  // A Google account gets past the guest check that stops the previous test, so the call goes as
  // far as starting the SDK.
  SignIn(LoginType::GOOGLE);
  journal_->sent.clear();
  overlayShown_ = false;
  int linked = 0;
  auto subscription = LoginManager::onFacebookLinkSuccess.Add([&] { ++linked; });

  LoginManager::Instance()->LinkFaceBook();

  EXPECT_TRUE(Toasted("Facebook linking failed"));
  EXPECT_TRUE(Logged("Failed to Initialize the Facebook SDK"));
  EXPECT_FALSE(overlayShown_);
  EXPECT_EQ(linked, 0);
  EXPECT_TRUE(journal_->sent.empty());
}

TEST_F(AccountTest, LinkFacebookOnTheBackendStoresTheIdAndItsFailureCarriesNoConflict) {
  StartApp();
  SignIn(LoginType::GOOGLE);
  // The embedded backend has no Facebook token verifier, so it refuses every link.
  bool linked = false;
  bool refused = false;
  PlayFabManager::Instance()->LinkFacebook(
      "fb-123", [&] { linked = true; },
      [&](const PlayFabManager::FacebookLinkResponse* r) { refused = r == nullptr; });
  Settle();
  EXPECT_FALSE(linked);
  EXPECT_TRUE(refused);
  EXPECT_TRUE(Logged("Playfab Error Code : FacebookNotConfigured", engine::LogLevel::Error));
  // The request was sent with its id even though the backend refused it.
  EXPECT_EQ(journal_->Named("linkFacebook")[0].args, (nlohmann::json{{"fbid", "fb-123"}}));

  // Now the failure comes from the journal instead of the backend's own refusal; the callback must
  // again get a null response.
  journal_->failing.insert("linkFacebook");
  journal_->failureCode = 1003;
  bool failedWithoutPayload = false;
  PlayFabManager::Instance()->LinkFacebook(
      "fb-456", [] { FAIL(); },
      [&](const PlayFabManager::FacebookLinkResponse* r) { failedWithoutPayload = r == nullptr; });
  Settle();
  EXPECT_TRUE(failedWithoutPayload);
}

}  // namespace
}  // namespace lumora::test
