#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/backend/IBackendTransport.h"
#include "game/backend/LoginResult.h"
#include "game/backend/PlayFabError.h"
#include "game/backend/PlayerLeaderboardEntry.h"
#include "game/backend/UserAccountInfo.h"

namespace Game::Networking::PlayFab {

// The backend service's client: one typed call per service operation, over a transport. It keeps
// the session ticket of the last login (in memory only) and sends it with every later request.
// Each call ends with exactly one of its two callbacks, on the main thread; either may be empty.
class BackendClient {
 public:
  using ErrorCallback = std::function<void(const PlayFabError&)>;
  template <class T>
  using Callback = std::function<void(const T&)>;
  using Done = std::function<void()>;

  explicit BackendClient(std::unique_ptr<IBackendTransport> transport);

  // Custom-id login; `createAccount` makes the account when the id is unknown.
  void LoginWithCustomID(const std::string& customId, bool createAccount,
                         Callback<LoginResult> onSuccess, ErrorCallback onError);
  // The account record of `playFabId` (the signed-in player).
  void GetAccountInfo(const std::string& playFabId, Callback<UserAccountInfo> onSuccess,
                      ErrorCallback onError);
  // Sets the player's display name.
  void UpdateUserTitleDisplayName(const std::string& displayName, Done onSuccess,
                                  ErrorCallback onError);
  // Runs a server function; `parameter` absent sends no argument object. Answers its result.
  void ExecuteFunction(const std::string& functionName, std::optional<nlohmann::json> parameter,
                       Callback<nlohmann::json> onSuccess, ErrorCallback onError);
  // Player data of `playFabId` for `keys`; answers key -> stored string (missing keys left out).
  void GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                   Callback<std::map<std::string, std::string>> onSuccess, ErrorCallback onError);
  // Writes player data strings.
  void UpdateUserData(const std::map<std::string, std::string>& data, Done onSuccess,
                      ErrorCallback onError);
  // All title data, key -> value.
  void GetTitleData(Callback<std::map<std::string, std::string>> onSuccess, ErrorCallback onError);
  // Reports statistic values (name, value).
  void UpdatePlayerStatistics(const std::vector<std::pair<std::string, int32_t>>& statistics,
                              Done onSuccess, ErrorCallback onError);
  // Leaderboard rows of `statisticName` from `startPosition`, at most `maxResultsCount`.
  void GetLeaderboard(const std::string& statisticName, int startPosition, int maxResultsCount,
                      Callback<std::vector<PlayerLeaderboardEntry>> onSuccess,
                      ErrorCallback onError);
  // Asks the ad network for a rewarded video of `adUnitId` (no sign-in needed); answers the ad
  // (see the service's "loadRewardedAd").
  void LoadRewardedAd(const std::string& adUnitId, Callback<nlohmann::json> onSuccess,
                      ErrorCallback onError);
  // Unlinks `customId` from the signed-in account.
  void UnlinkCustomID(const std::string& customId, Done onSuccess, ErrorCallback onError);

  // Forgets the session ticket (local; no request).
  void ForgetAllCredentials();
  // Whether a login has given this client a session ticket.
  bool IsClientLoggedIn() const { return !ticket_.empty(); }
  // Requests still waiting for their answer.
  int InFlight() const { return transport_->InFlight(); }
  // Where requests go, for log lines.
  std::string Describe() const { return transport_->Describe(); }

 private:
  // Sends `op` with `args`; `read` turns the answer's data into the result (throwing on an
  // answer of the wrong shape, which then ends in `onError`), and `onSuccess` receives it.
  template <class T>
  void Call(const std::string& op, const nlohmann::json& args,
            std::function<T(const nlohmann::json&)> read, std::function<void(const T&)> onSuccess,
            ErrorCallback onError, bool withTicket = true);
  // The same for operations whose answer carries nothing the caller uses.
  void CallDone(const std::string& op, const nlohmann::json& args, Done onSuccess,
                ErrorCallback onError);

  std::unique_ptr<IBackendTransport> transport_;
  std::string ticket_;
};

}  // namespace Game::Networking::PlayFab
