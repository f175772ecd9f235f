/*
 * Carries out the game's account, progress, reward and coin operations through BackendClient and
 * caches the answers. A full login sends a custom id, then creates the user or records consent; a
 * silent one sends the stored id and reads the saved progress; both finish in HandleServerLogin.
 * The login answer sets playFabID_, which many later requests carry, so login has to come first.
 * Errors passed to OnError are logged, and those that mean the account is gone force a logout,
 * whose event brings control back to ResetData.
 */
#include "game/backend/PlayFabManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/backend/AppHooks.h"
#include "game/backend/BackendConfig.h"
#include "game/backend/LoginManager.h"
#include "game/frame/constants/Constants.h"
#include "game/frame/constants/PlayerPrefsConstants.h"

namespace Game::Managers {
namespace {

using engine::Log;
using GlobalConstants::PlayerPrefsConstants;
using Networking::PlayFab::LoginResult;
using Networking::PlayFab::LoginTask;
using nlohmann::json;

std::string BoolText(bool value) {
  return value ? "true" : "false";
}

// A failed chain step that the service did not report as an error.
PlayFabManager::PlayFabError ClientError(std::string message) {
  return {PlayFabManager::PlayFabError::kClientError, "ClientError", std::move(message)};
}

// Ignores case, so "True" and "TRUE" count, but "1" and " true" do not. The characters pass
// through unsigned char because tolower is undefined for negative values other than EOF.
bool ParsesAsTrue(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text == "true";
}

}  // namespace

void PlayFabManager::OnCreate() {
  Singleton<PlayFabManager>::OnCreate();
  // An object that is not the registered instance gets no client, so its client_ stays null.
  if (Instance() != this) return;
  client_ = std::make_unique<Networking::PlayFab::BackendClient>(
      Networking::PlayFab::BackendConfig::CreateTransport());
}

void PlayFabManager::OnEnable() {
  LoginManager::onLogOutSuccess.Add(this, &PlayFabManager::ResetData);
}

void PlayFabManager::OnDisable() {
  // The event is static and can outlive this object, so the handler has to be taken off again.
  LoginManager::onLogOutSuccess.Remove(this, &PlayFabManager::ResetData);
}

void PlayFabManager::OnFocus(bool focused) {
  // Refreshes savedProgress_ when the game regains focus, with no one to notify. The client is
  // tested first because focus can change while there is none.
  if (focused && client_ && client_->IsClientLoggedIn()) FetchUserProgress({}, {});
}

// A guest is identified by the device, so signing in again on the same device leads to the same
// account, and the provider's answer is ignored. Other types use the provider's idToken.
std::string PlayFabManager::CustomIdFor(LoginType loginType,
                                        const BaseLoginResponse& loginResponse) const {
  if (loginType == LoginType::Guest) return engine::Platform::DeviceUniqueId();
  return loginResponse.idToken;
}

std::shared_ptr<LoginTask> PlayFabManager::Login(
    LoginType loginType, const BaseLoginResponse& loginResponse,
    std::function<void(const UserData&)> onLoginSuccess, ErrorCallback OnLoginFail, bool isSilent) {
  auto task = std::make_shared<LoginTask>();
  // Every failing step ends the login the same way, so the player never stays behind the busy
  // overlay of an unfinished login.
  ErrorCallback fail = [OnLoginFail](const PlayFabError& error) {
    if (OnLoginFail) OnLoginFail(error);
  };
  const std::string storedId =
      engine::Preferences::GetString(PlayerPrefsConstants::PLAYFAB_CUSTOM_ID);
  const bool hasStoredId = engine::Preferences::HasKey(PlayerPrefsConstants::PLAYFAB_CUSTOM_ID);

  // A silent login without a stored id also takes the full path, since there is nothing to sign in
  // with. For example, silent with a stored "a1" skips this block, while silent with no stored id,
  // or not silent with "a1", enters it.
  if (!isSilent || !hasStoredId) {
    const std::string customId = CustomIdFor(loginType, loginResponse);
    task->Then([this](bool) { Log::Info("Login Completed , PlayFabId : " + playFabID_); });
    client_->LoginWithCustomID(
        customId, true,
        [this, task, customId, loginResponse, onLoginSuccess, fail](const LoginResult& result) {
          Log::Info("isNew User : " + BoolText(result.NewlyCreated) +
                    " :: " + result.LastLoginTime);
          Log::Info("Playfab login success PlayFab ID : " + result.PlayFabId);
          // Set before the branches below, because both CreateNewUser and SendConsent put it in
          // their arguments.
          playFabID_ = result.PlayFabId;
          if (result.NewlyCreated) {
            CreateNewUser(loginResponse, onLoginSuccess, fail);
          } else {
            // An existing account has its consent recorded before handleLogin, and a failure to
            // record it ends the login.
            SendConsent(
                3, 1, [this, onLoginSuccess, fail] { HandleServerLogin(onLoginSuccess, fail); },
                fail);
          }
          // Stored only once the backend has accepted the id, so a refused login does not replace
          // the one saved earlier.
          engine::Preferences::SetString(PlayerPrefsConstants::PLAYFAB_CUSTOM_ID, customId);
          engine::Preferences::Save();
          GetUserInfo();
          // On this path completion means that the custom id was accepted. The player record comes
          // later, through onLoginSuccess.
          task->Complete(true);
        },
        [this, task, fail](const PlayFabError& error) {
          // OnError goes first, so for an account-gone code the forced logout is started before
          // the caller's failure handler runs.
          OnError(error);
          fail(error);
          task->Complete(false);
        });
    return task;
  }

  Log::Info("Saved CustomId : " + storedId);
  client_->LoginWithCustomID(
      storedId, false,
      [this, onLoginSuccess, fail](const LoginResult& result) {
        playFabID_ = result.PlayFabId;
        GetUserInfo();
        // The progress is read before handleLogin, so savedProgress_ is already filled when the
        // caller hears of a successful login, unless the backend has no copy.
        ReadUserProgress(
            [this, onLoginSuccess, fail](const UserSavedProgressData&) {
              HandleServerLogin(onLoginSuccess, fail);
            },
            [this, onLoginSuccess, fail](const PlayFabError& error) {
              // A sign-in cut short before its first upload: the login goes on and the
              // account takes the device's record.
              if (progressCopyMissing_) {
                // Only a copy that is absent lets the login continue. A failed request or an
                // unreadable copy leaves the flag false and ends in fail.
                HandleServerLogin(onLoginSuccess, fail);
                return;
              }
              fail(error);
            });
        Log::Info("Silent Login Completed , PlayFabId : " + playFabID_);
      },
      [this, loginType, loginResponse, onLoginSuccess, OnLoginFail,
       fail](const PlayFabError& error) {
        // The guest's account lives in this device's store; when that store was lost or
        // rebuilt the account is made again and keeps the local save.
        if (error.code == PlayFabError::kAccountNotFound && loginType == LoginType::Guest) {
          Log::Info("The guest account is missing from the backend; creating it again");
          Login(loginType, loginResponse, onLoginSuccess, OnLoginFail, false);
          return;
        }
        OnError(error);
        fail(error);
      });
  task->Complete(true);
  return task;
}

void PlayFabManager::CreateNewUser(const BaseLoginResponse& loggedInData,
                                   std::function<void(const UserData&)> onAccountCreated,
                                   ErrorCallback onFailed) {
  // Set before the requests, so it is already true when LoginManager asks about it at the end of
  // the login. It stays set until ResetData.
  isNewAccount_ = true;
  // Runs beside the creation: if the name is refused, the error goes to OnError and createNewUser
  // still goes ahead.
  SetUserName(loggedInData.userName);
  json args = {{"userName", loggedInData.userName},
               {"emailId", loggedInData.email},
               {"playFabID", playFabID_}};
  client_->ExecuteFunction(
      "createNewUser", args,
      [this, onAccountCreated, onFailed](const json& result) {
        Log::Info("New user data created Fun Result : " + result.dump());
        // A first version of the record. handleLogin replaces it, and that second record is the
        // one the caller receives.
        userData_ = UserData::FromJson(result);
        Log::Info("New user data created: " + userData_->ToJson().dump());
        HandleServerLogin(onAccountCreated, onFailed);
        // Gives the new account a starting score of 0; for a guest ReportEarnedGC returns without
        // sending anything.
        ReportEarnedGC(0);
      },
      [this, onFailed](const PlayFabError& error) {
        Log::Error("Error calling createNewUser Cloud Script: " + error.GenerateErrorReport());
        OnError(error);
        if (onFailed) onFailed(error);
      });
}

// The last step of both login paths, called without arguments. The callback receives a reference
// to the cached record, which a logout clears and a later login replaces, so a caller that needs
// it longer has to copy it, as LoginManager does.
void PlayFabManager::HandleServerLogin(std::function<void(const UserData&)> onLoginSuccessfully,
                                       ErrorCallback onFailed) {
  client_->ExecuteFunction(
      "handleLogin", std::nullopt,
      [this, onLoginSuccessfully](const json& result) {
        Log::Info("Login details : " + result.dump());
        userData_ = UserData::FromJson(result);
        Log::Info("User Data UserCode : " + userData_->userCode);
        if (onLoginSuccessfully) onLoginSuccessfully(*userData_);
      },
      [this, onFailed](const PlayFabError& error) {
        OnError(error);
        if (onFailed) onFailed(error);
      });
}

// Fills userAccountInfo_, whose CustomId DeleteUserAccount requires. The login chain neither waits
// for it nor ends with a failure callback because of it.
void PlayFabManager::GetUserInfo() {
  Log::Info("GetUserInfo Started , PlayFabId : " + playFabID_);
  client_->GetAccountInfo(
      playFabID_,
      [this](const UserAccountInfo& info) {
        userAccountInfo_ = info;
        Log::Info("GetUserInfo Completed , PlayFabId : " + playFabID_ + " Name : " + info.CustomId);
      },
      [this](const PlayFabError& error) { OnError(error); });
}

void PlayFabManager::SetUserName(const std::string& userName) {
  client_->UpdateUserTitleDisplayName(
      userName, [this] { Log::Info("SetUserInfo Completed , PlayFabId : " + playFabID_); },
      [this](const PlayFabError& error) { OnError(error); });
}

void PlayFabManager::UpdateUserProgress(const SavedProgress& userProgress, Done onSuccess,
                                        Done onFailed) {
  client_->UpdateUserData(
      {{kUserProgressKey, userProgress.ToJsonText()}},
      [this, userProgress, onSuccess] {
        // The cache changes only after the backend has accepted the upload, so after a failure it
        // still holds the previous progress. The lambda has its own copy, because the caller's
        // object may have changed or gone by then.
        savedProgress_ = userProgress;
        if (onSuccess) onSuccess();
      },
      [this, onFailed](const PlayFabError& error) {
        // The caller hears of the failure before OnError, so its handler runs ahead of any forced
        // logout.
        if (onFailed) onFailed();
        OnError(error);
      });
}

// The callback gets nullopt both for a missing key and for a failed request, so it cannot tell
// them apart. ReadUserProgress, which needs the difference, makes its own request.
void PlayFabManager::GetUserData(const std::string& key,
                                 std::function<void(const std::optional<std::string>&)> onResult) {
  client_->GetUserData(
      playFabID_, {key},
      [key, onResult](const std::map<std::string, std::string>& values) {
        auto it = values.find(key);
        std::optional<std::string> value;
        if (it != values.end()) value = it->second;
        Log::Info("GetUserData : " + key + " Completed , Result : " + value.value_or(""));
        if (onResult) onResult(value);
      },
      [this, onResult](const PlayFabError& error) {
        OnError(error);
        if (onResult) onResult(std::nullopt);
      });
}

void PlayFabManager::ReadUserProgress(std::function<void(const UserSavedProgressData&)> onSuccess,
                                      ErrorCallback onFailed) {
  // Cleared first so that a failed request does not leave a true from an earlier read, which the
  // silent login would take for a missing copy.
  progressCopyMissing_ = false;
  client_->GetUserData(
      playFabID_, {kUserProgressKey},
      [this, onSuccess, onFailed](const std::map<std::string, std::string>& values) {
        auto it = values.find(kUserProgressKey);
        std::optional<std::string> text;
        if (it != values.end()) text = it->second;
        // Has to be set before OnProgressText, whose failure callback reads it during a silent
        // login.
        progressCopyMissing_ = !text;
        Log::Info("GetUserData : " + std::string(kUserProgressKey) +
                  " Completed , Result : " + text.value_or(""));
        OnProgressText(text, onSuccess, onFailed);
      },
      [this, onFailed](const PlayFabError& error) {
        OnError(error);
        if (onFailed) onFailed(error);
      });
}

// Missing and unreadable text both end in onFailed with a client error, and savedProgress_ keeps
// its former value. These errors do not go to OnError. Only text that parses replaces the cache
// and reaches onSuccess.
void PlayFabManager::OnProgressText(
    const std::optional<std::string>& text,
    const std::function<void(const UserSavedProgressData&)>& onSuccess,
    const ErrorCallback& onFailed) {
  std::optional<SavedProgress> progress;
  // Stands as the reason when there is no text. For text that does not parse, the parser's own
  // reason replaces it, with a prefix that marks the copy as unreadable.
  std::string why = "no \"userProgress\" on the backend";
  if (text) {
    progress = SavedProgress::FromJsonText(*text, &why);
    if (!progress) why = "unreadable \"userProgress\": " + why;
  }
  if (!progress) {
    if (onFailed) onFailed(ClientError(why));
    return;
  }
  Log::Info("FetchUserProgress Completed , Response : " + progress->ToJsonText());
  savedProgress_ = *progress;
  UserSavedProgressData data;
  data.SavedProgress = *progress;
  if (onSuccess) onSuccess(data);
}

void PlayFabManager::FetchUserProgress(std::function<void(const UserSavedProgressData&)> onSuccess,
                                       Done onFailed) {
  // Drops the error's details for callers that only need to know it failed; a backend error has
  // already been through OnError.
  ReadUserProgress(std::move(onSuccess), [onFailed](const PlayFabError&) {
    if (onFailed) onFailed();
  });
}

void PlayFabManager::LinkFacebook(const std::string& facebookId, Done onSuccess,
                                  std::function<void(const FacebookLinkResponse*)> onFailed) {
  client_->ExecuteFunction(
      "linkFacebook", json{{"fbid", facebookId}},
      [onSuccess](const json& result) {
        Log::Info("Facebook ID linked successfully: " + result.dump());
        if (onSuccess) onSuccess();
      },
      [this, onFailed](const PlayFabError& error) {
        OnError(error);
        // The callback gets null on every failure, so it must not read the response without
        // testing it.
        if (onFailed) onFailed(nullptr);
      });
}

void PlayFabManager::FetchConsentVersions(std::function<void(const UserConfigData&)> OnSuccess) {
  client_->GetTitleData(
      [OnSuccess](const std::map<std::string, std::string>& data) {
        auto privacy = data.find("privacy_policy_version");
        auto terms = data.find("terms_and_condition_version");
        auto marketing = data.find("marketing_consent_version");
        // All three versions must be present, otherwise the callback is not run. With only privacy
        // and terms set, for example, nothing is reported.
        if (privacy == data.end() || terms == data.end() || marketing == data.end()) return;
        // The order is terms, privacy, marketing, which differs from the lookups above. All three
        // are strings, so the compiler would not notice a swap.
        if (OnSuccess) OnSuccess(UserConfigData(terms->second, privacy->second, marketing->second));
      },
      [this](const PlayFabError& error) { OnError(error); });
}

// Passes the whole error on, which Login needs for its failure callback; UpdateConsentVersions
// wraps this for callers that do not need it.
void PlayFabManager::SendConsent(int configType, int action, Done onSuccess,
                                 ErrorCallback onFailed) {
  json args = {{"playFabID", playFabID_}, {"configType", configType}, {"action", action}};
  client_->ExecuteFunction(
      "updateUserConsentVersion", args,
      [onSuccess](const json&) {
        if (onSuccess) onSuccess();
      },
      [this, onFailed](const PlayFabError& error) {
        if (onFailed) onFailed(error);
        OnError(error);
      });
}

void PlayFabManager::UpdateConsentVersions(int configType, int action, Done onSuccess,
                                           Done onFailed) {
  SendConsent(configType, action, std::move(onSuccess), [onFailed](const PlayFabError&) {
    if (onFailed) onFailed();
  });
}

void PlayFabManager::VerifyReferralCode(const std::string& referralCode, Done onSuccess,
                                        std::function<void(const std::string&)> onFailed) {
  json args = {{"referralCode", referralCode}, {"currentPlayerId", playFabID_}};
  client_->ExecuteFunction(
      "processReferral", args,
      [referralCode, onSuccess, onFailed](const json& result) {
        Log::Info("Referral Res: " + result.dump());
        // The answer may be an object or a string that holds JSON text, such as
        // "{\"success\":true}". Exceptions are turned off in the parse, so malformed text gives a
        // discarded value, which is not an object and counts as a refusal.
        json answer =
            result.is_string() ? json::parse(result.get<std::string>(), nullptr, false) : result;
        const bool success = answer.is_object() && answer.value("success", false);
        if (success) {
          Log::Info("Verified Referral Code : " + referralCode);
          if (onSuccess) onSuccess();
          return;
        }
        // A refusal without a text message reaches the caller as an empty string, so the caller
        // has to be ready for one.
        const std::string message =
            answer.is_object() && answer.contains("message") && answer["message"].is_string()
                ? answer["message"].get<std::string>()
                : std::string();
        if (onFailed) onFailed(message);
      },
      [this, onFailed](const PlayFabError& error) {
        if (onFailed) onFailed(error.errorMessage);
        OnError(error);
      });
}

void PlayFabManager::ClaimReferraleward(Done onSuccess,
                                        std::function<void(const std::string&)> onFailed) {
  client_->ExecuteFunction(
      "claimReferralRewards", json{{"playFabID", playFabID_}},
      [this, onSuccess](const json&) {
        // Clears the cached amount at once, without waiting for the next handleLogin to refresh
        // the record. The record can be absent if a logout came before the answer.
        if (userData_) userData_->referralReward = 0;
        if (onSuccess) onSuccess();
      },
      [this, onFailed](const PlayFabError& error) {
        if (onFailed) onFailed(error.errorMessage);
        OnError(error);
      });
}

void PlayFabManager::DeleteUserAccount(Done onSuccess, Done onFailed) {
  // The custom id comes from GetUserInfo. Until that has been answered, or when the id is empty,
  // deletion fails without sending a request.
  if (!userAccountInfo_ || userAccountInfo_->CustomId.empty()) {
    if (onFailed) onFailed();
    return;
  }
  // Copied because the cached info can be reset before the answer arrives.
  const std::string customId = userAccountInfo_->CustomId;
  client_->UnlinkCustomID(
      customId,
      [this, customId, onSuccess, onFailed] {
        Log::Info("Unlinked CustomId : " + customId);
        // Sent only after the id has been unlinked; if the unlinking fails, the account is not
        // deleted.
        client_->ExecuteFunction(
            "deleteUserAccount", json{{"playFabId", playFabID_}},
            [this, onSuccess](const json&) {
              Log::Info("User account deleted successfully.");
              // Cleared before onSuccess, so the caller's clean-up already finds no account here.
              playFabID_.clear();
              userAccountInfo_.reset();
              userData_.reset();
              if (onSuccess) onSuccess();
            },
            [onFailed](const PlayFabError& error) {
              Log::Error("Error deleting user account: " + error.GenerateErrorReport());
              if (onFailed) onFailed();
            });
      },
      [this, onFailed](const PlayFabError& error) {
        Log::Error("Error unlinking custom ID: " + error.GenerateErrorReport());
        if (onFailed) onFailed();
        OnError(error);
      });
}

// The amount goes out unchanged and the flag carries the direction: taking 50 coins is amount 50
// with isSubstracting true, not -50. The total in the answer is only logged, so cached data stays
// as it is.
void PlayFabManager::UpdateGC(int32_t amount, bool isSubstracting, Done onSuccess, Done onFailed,
                              const std::string& changeId) {
  Log::Info("Updating GC : " + std::to_string(amount) +
            " || isSubstracting : " + BoolText(isSubstracting));
  json args = {{"amount", amount}, {"isSubstracting", isSubstracting}, {"playFabID", playFabID_}};
  // Without an id the field is left out altogether, not sent as an empty string.
  if (!changeId.empty()) args["changeId"] = changeId;
  client_->ExecuteFunction(
      "updateGC", args,
      [onSuccess](const json& result) {
        Log::Info("Updated GC : Total GC : " + result.dump());
        if (onSuccess) onSuccess();
      },
      [this, onFailed](const PlayFabError& error) {
        OnError(error);
        if (onFailed) onFailed();
      });
}

void PlayFabManager::ReportEarnedGC(int32_t score) {
  // Guests are left off the leaderboard without an error. When there is no LoginManager the type
  // cannot be checked and the score is sent.
  if (LoginManager* login = LoginManager::Instance();
      login && login->CurrentLoginType() == LoginType::Guest)
    return;
  client_->UpdatePlayerStatistics(
      {{kEarnedGCStatistic, score}},
      [score] {
        Log::Info("Updated leaderboard with new cumulative Earned GC: " + std::to_string(score));
      },
      [this](const PlayFabError& error) { OnError(error); });
}

void PlayFabManager::GetLeaderboardData(
    std::function<void(const std::vector<PlayerLeaderboardEntry>&)> onSuccess, Done onFailed) {
  client_->GetLeaderboard(
      kEarnedGCStatistic, 0, 100,
      [onSuccess](const std::vector<PlayerLeaderboardEntry>& rows) {
        // Built only for the log line; the caller gets the rows themselves.
        json shown = json::array();
        for (const auto& row : rows)
          shown.push_back({{"Position", row.Position},
                           {"PlayFabId", row.PlayFabId},
                           {"DisplayName", row.DisplayName},
                           {"StatValue", row.StatValue}});
        Log::Info("Leaderboard Data : " + shown.dump());
        if (onSuccess) onSuccess(rows);
      },
      [this, onFailed](const PlayFabError& error) {
        if (onFailed) onFailed();
        OnError(error);
      });
}

namespace {
// A reward from the backend's answer; nothing when it is not one.
std::optional<Networking::PlayFab::LeaderboardReward> RewardFrom(const json& j) {
  // Week, rank and amount must all be integers, while weekStart may be absent.
  // {"week":12,"rank":1,"amount":500} gives a reward with an empty weekStart; with "week":"12" it
  // gives nothing. Each contains test has to precede its lookup, because indexing a const json
  // object with a missing key is undefined.
  if (!j.is_object() || !j.contains("week") || !j["week"].is_number_integer() ||
      !j.contains("rank") || !j["rank"].is_number_integer() || !j.contains("amount") ||
      !j["amount"].is_number_integer())
    return std::nullopt;
  return Networking::PlayFab::LeaderboardReward{
      j["week"].get<int64_t>(), j.value("weekStart", std::string()), j["rank"].get<int32_t>(),
      j["amount"].get<int64_t>()};
}
}  // namespace

void PlayFabManager::GetLeaderboardRewards(
    std::function<void(const std::vector<LeaderboardReward>&)> onSuccess, Done onFailed) {
  client_->ExecuteFunction(
      "getLeaderboardRewards", json{{"playFabID", playFabID_}},
      [onSuccess](const json& result) {
        std::vector<LeaderboardReward> rewards;
        // Entries that are not rewards are skipped and the rest kept: of three entries with one
        // lacking a rank, two are returned. An answer without a rewards array counts as success
        // with an empty list.
        if (result.is_object() && result.contains("rewards") && result["rewards"].is_array())
          for (const auto& entry : result["rewards"])
            if (auto reward = RewardFrom(entry)) rewards.push_back(*reward);
        Log::Info("Leaderboard rewards : " + std::to_string(rewards.size()));
        if (onSuccess) onSuccess(rewards);
      },
      [this, onFailed](const PlayFabError& error) {
        if (onFailed) onFailed();
        OnError(error);
      });
}

void PlayFabManager::ClaimLeaderboardReward(int64_t week,
                                            std::function<void(const LeaderboardReward&)> onSuccess,
                                            std::function<void(const std::string&)> onFailed) {
  client_->ExecuteFunction(
      "claimLeaderboardReward", json{{"week", week}, {"playFabID", playFabID_}},
      [onSuccess, onFailed](const json& result) {
        // The claim's answer is itself a single reward, of the same shape as an entry in the list.
        auto reward = RewardFrom(result);
        if (!reward) {
          // The request succeeded, so there is no service message to pass on and a fixed text
          // takes its place.
          if (onFailed) onFailed("Unexpected answer from the server");
          return;
        }
        if (onSuccess) onSuccess(*reward);
      },
      [this, onFailed](const PlayFabError& error) {
        if (onFailed) onFailed(error.errorMessage);
        OnError(error);
      });
}

// If the title data cannot be read, the check is dropped without a message and play goes on; the
// empty error callback also keeps such a failure away from OnError.
void PlayFabManager::CheckForForceUpdate() {
  client_->GetTitleData(
      [](const std::map<std::string, std::string>& data) {
        auto force = data.find("force_update");
        auto required = data.find("androidVersion");
        // A forced update without a required version would lock every player out.
        if (force == data.end() || !ParsesAsTrue(force->second) || required == data.end()) return;
        const std::string version = engine::Platform::AppVersion();
        // The versions are compared as text for equality, not for order. With "1.2.0" required,
        // both "1.1.0" and "1.3.0" bring up the popup.
        if (version == required->second) return;
        Log::Info("Force Update Required : " + version + " != " + required->second);
        AppHooks::ShowPopup(
            {"Update Required", "Please update the app to continue.", "Update",
             [] { engine::Platform::OpenLink(GlobalConstants::Constants::GAME_STORE_URL()); }});
      },
      {});
}

void PlayFabManager::OnError(const PlayFabError& error) {
  Log::Error("Playfab Error Code : " + error.error + ", Message : " + error.errorMessage);
  // Only these three codes force a logout. Others, including the client's own -1, are just logged,
  // and the player stays signed in.
  const bool accountGone = error.code == PlayFabError::kAccountNotFound ||
                           error.code == PlayFabError::kProfileDoesNotExist ||
                           error.code == PlayFabError::kAccountDeleted;
  if (!accountGone) return;
  // The logout erases local data and raises the event to which ResetData is attached, so code that
  // runs after OnError must not count on playFabID_ or userData_ still being set.
  if (LoginManager* login = LoginManager::Instance()) login->OnLogOutEvent();
}

// The signed-out type does not matter here, because everything cached about the account goes
// together; a leftover id or record would otherwise be used under the next account. The client is
// kept for the next login, and LogOutSuccess has already made it forget its credentials. The
// missing-copy flag needs no reset, since ReadUserProgress clears it on each read.
void PlayFabManager::ResetData(LoginType) {
  playFabID_.clear();
  userAccountInfo_.reset();
  userData_.reset();
  savedProgress_.reset();
  isNewAccount_ = false;
}

}  // namespace Game::Managers
