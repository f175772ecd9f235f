#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/backend/BackendClient.h"
#include "game/backend/LeaderboardReward.h"
#include "game/backend/LoginTask.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayerLeaderboardEntry.h"
#include "game/backend/UserAccountInfo.h"
#include "game/backend/auth/BaseLoginResponse.h"
#include "game/backend/data/FacebookLinkResponse.h"
#include "game/backend/data/UserConfigData.h"
#include "game/backend/data/UserData.h"
#include "game/backend/data/UserSavedProgressData.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/LoginType.h"
#include "game/progression/SavedProgress.h"

namespace Game::Managers {

// The game's only client of the game backend: custom-id login and the login chain, the player
// record, the progress copy ("userProgress"), title data, server functions, the "Earned GC"
// statistic and leaderboard, unlink and delete. Requests go through BackendClient over the
// transport BackendConfig chooses when the manager is created; every callback runs on the main
// thread, and an empty callback is skipped.
class PlayFabManager : public Utility::Singleton<PlayFabManager> {
 public:
  using PlayFabError = Networking::PlayFab::PlayFabError;
  using ErrorCallback = std::function<void(const PlayFabError&)>;
  using UserData = Networking::PlayFab::Data::UserData;
  using UserSavedProgressData = Networking::PlayFab::Data::UserSavedProgressData;
  using UserConfigData = Networking::PlayFab::Data::UserConfigData;
  using FacebookLinkResponse = Networking::PlayFab::Data::FacebookLinkResponse;
  using UserAccountInfo = Networking::PlayFab::UserAccountInfo;
  using PlayerLeaderboardEntry = Networking::PlayFab::PlayerLeaderboardEntry;
  using LeaderboardReward = Networking::PlayFab::LeaderboardReward;
  using SavedProgress = Modules::User::SavedProgress;
  using BaseLoginResponse = Modules::Auth::Base::BaseLoginResponse;
  using LoginType = GlobalConstants::LoginType;
  using Done = std::function<void()>;

  static constexpr const char* kUserProgressKey = "userProgress";
  static constexpr const char* kEarnedGCStatistic = "Earned GC";

  // The backend's id of the signed-in player; empty before login.
  const std::string& playFabID() const { return playFabID_; }
  // True when the last login created the account (until the next logout).
  bool isNewAccount() const { return isNewAccount_; }
  // The last progress read found the account without a "userProgress" copy.
  bool ProgressCopyMissing() const { return progressCopyMissing_; }
  // The account record read after login.
  const std::optional<UserAccountInfo>& userAccountInfo() const { return userAccountInfo_; }
  // The player record of the login server functions.
  const std::optional<UserData>& userData() const { return userData_; }
  // The last progress copy written to or read from the backend.
  const std::optional<SavedProgress>& savedProgress() const { return savedProgress_; }

  // The login chain: interactive (or silent without a stored custom id) logs in creating the
  // account if missing, then creates the player record of a new account or records the terms
  // and privacy consent of an existing one, then "handleLogin"; silent logs in with the stored
  // custom id, reads the progress, then "handleLogin". `onLoginSuccess` gets the player record;
  // `OnLoginFail` runs once when any step fails. The task completes when the custom-id login has
  // answered (interactive) or at once (silent).
  std::shared_ptr<Networking::PlayFab::LoginTask> Login(
      LoginType loginType, const BaseLoginResponse& loginResponse,
      std::function<void(const UserData&)> onLoginSuccess, ErrorCallback OnLoginFail,
      bool isSilent);
  // Creates the player record of a new account ("createNewUser"), then "handleLogin".
  void CreateNewUser(const BaseLoginResponse& loggedInData,
                     std::function<void(const UserData&)> onAccountCreated,
                     ErrorCallback onFailed = {});
  // "handleLogin": counts today's login and answers the player record.
  void HandleServerLogin(std::function<void(const UserData&)> onLoginSuccessfully,
                         ErrorCallback onFailed = {});
  // Reads the account record into userAccountInfo.
  void GetUserInfo();
  // Sets the display name.
  void SetUserName(const std::string& userName);

  // Writes the progress copy; on success keeps it in savedProgress, then `onSuccess`.
  void UpdateUserProgress(const SavedProgress& userProgress, Done onSuccess, Done onFailed);
  // Reads the progress copy; `onFailed` when there is none or it is unreadable.
  void FetchUserProgress(std::function<void(const UserSavedProgressData&)> onSuccess,
                         Done onFailed);
  // Reads one player-data string; absent when missing or on error.
  void GetUserData(const std::string& key,
                   std::function<void(const std::optional<std::string>&)> onResult);

  // Links a Facebook id ("linkFacebook"); `onFailed` gets no conflict record (always null).
  void LinkFacebook(const std::string& facebookId, Done onSuccess,
                    std::function<void(const FacebookLinkResponse*)> onFailed);
  // The title's three policy versions; nothing happens when any is missing.
  void FetchConsentVersions(std::function<void(const UserConfigData&)> OnSuccess);
  // Records a consent answer ("updateUserConsentVersion"); `action` 1 accepted, 0 declined.
  void UpdateConsentVersions(int configType, int action, Done onSuccess, Done onFailed);
  // Applies a referral code ("processReferral"); `onFailed` gets the reason.
  void VerifyReferralCode(const std::string& referralCode, Done onSuccess,
                          std::function<void(const std::string&)> onFailed);
  // Claims the waiting referral rewards; success clears userData's referralReward.
  void ClaimReferraleward(Done onSuccess, std::function<void(const std::string&)> onFailed);
  // Unlinks the custom id, then deletes the account ("deleteUserAccount").
  void DeleteUserAccount(Done onSuccess, Done onFailed);
  // Reports a balance change ("updateGC"): the amount and its direction.
  // `changeId`, when given, makes a resend count once.
  void UpdateGC(int32_t amount, bool isSubstracting, Done onSuccess, Done onFailed,
                const std::string& changeId = "");
  // Adds one value to the "Earned GC" statistic; guests report nothing.
  void ReportEarnedGC(int32_t score);
  // The top 100 of "Earned GC" from position 0.
  void GetLeaderboardData(std::function<void(const std::vector<PlayerLeaderboardEntry>&)> onSuccess,
                          Done onFailed);
  // The player's unclaimed prizes of closed weeks ("getLeaderboardRewards"), oldest first.
  void GetLeaderboardRewards(std::function<void(const std::vector<LeaderboardReward>&)> onSuccess,
                             Done onFailed);
  // Claims the prize of `week` ("claimLeaderboardReward"); `onFailed` gets the backend's reason.
  // The caller pays the coins, only on success.
  void ClaimLeaderboardReward(int64_t week, std::function<void(const LeaderboardReward&)> onSuccess,
                              std::function<void(const std::string&)> onFailed);
  // Shows the update popup when the title forces an app version other than this one.
  void CheckForForceUpdate();
  // Logs a failed request; an account-gone code (1001, 1298, 1322) signs the player out.
  void OnError(const PlayFabError& error);
  // Forgets the signed-in player (every logout).
  void ResetData(LoginType loginType);

  // The service client (its credentials, its requests in flight).
  Networking::PlayFab::BackendClient& Client() { return *client_; }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFocus(bool focused) override;

 private:
  void SendConsent(int configType, int action, Done onSuccess, ErrorCallback onFailed);
  void OnProgressText(const std::optional<std::string>& text,
                      const std::function<void(const UserSavedProgressData&)>& onSuccess,
                      const ErrorCallback& onFailed);
  void ReadUserProgress(std::function<void(const UserSavedProgressData&)> onSuccess,
                        ErrorCallback onFailed);
  std::string CustomIdFor(LoginType loginType, const BaseLoginResponse& loginResponse) const;

  std::unique_ptr<Networking::PlayFab::BackendClient> client_;
  std::string playFabID_;
  bool isNewAccount_ = false;
  bool progressCopyMissing_ = false;
  std::optional<UserAccountInfo> userAccountInfo_;
  std::optional<UserData> userData_;
  std::optional<SavedProgress> savedProgress_;
};

}  // namespace Game::Managers
