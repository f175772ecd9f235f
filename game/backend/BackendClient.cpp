#include "game/backend/BackendClient.h"

namespace Game::Networking::PlayFab {
namespace {

using nlohmann::json;

// For optional fields: a missing, null or non-string value gives an empty string, where at() and
// get() would throw and fail the whole call.
std::string StringOr(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

PlayFabError ErrorOf(const BackendReply& reply) {
  return PlayFabError{reply.code, reply.error, reply.message};
}

// An answer that does not have the shape the operation promises.
PlayFabError Malformed(const std::string& op, const std::string& what) {
  return PlayFabError{BackendReply::kInternalError, "InternalError",
                      "unexpected answer to " + op + ": " + what};
}

}  // namespace

BackendClient::BackendClient(std::unique_ptr<IBackendTransport> transport)
    : transport_(std::move(transport)) {}

// The reader runs only on an Ok reply and rejects an answer by letting a json exception escape.
// Either callback may be empty.
template <class T>
void BackendClient::Call(const std::string& op, const json& args,
                         std::function<T(const json&)> read,
                         std::function<void(const T&)> onSuccess, ErrorCallback onError,
                         bool withTicket) {
  // The ticket is copied and the arguments are serialised now, so later changes to either do not
  // affect this request.
  BackendRequest request{op, withTicket ? ticket_ : std::string(), args.dump()};
  // Everything the reply needs is captured by value, because the reply may come after Call has
  // returned.
  transport_->Send(std::move(request),
                   [op, read = std::move(read), onSuccess = std::move(onSuccess),
                    onError = std::move(onError)](BackendReply response) {
                     if (!response.Ok()) {
                       if (onError) onError(ErrorOf(response));
                       return;
                     }
                     // The optional carries the result out of the try block. onSuccess is called
                     // outside it, so a json exception thrown by the caller's own code is not
                     // reported as a malformed answer.
                     std::optional<T> result;
                     try {
                       result = read(response.data);
                     } catch (const json::exception& e) {
                       if (onError) onError(Malformed(op, e.what()));
                       return;
                     }
                     if (onSuccess) onSuccess(*result);
                   });
}

void BackendClient::CallDone(const std::string& op, const json& args, Done onSuccess,
                             ErrorCallback onError) {
  // For operations whose answer holds nothing to read: any Ok reply is a success. The result type
  // is bool because Call keeps it in a std::optional, which cannot hold void.
  Call<bool>(
      op, args, [](const json&) { return true; },
      [onSuccess = std::move(onSuccess)](const bool&) {
        if (onSuccess) onSuccess();
      },
      std::move(onError));
}

void BackendClient::LoginWithCustomID(const std::string& customId, bool createAccount,
                                      Callback<LoginResult> onSuccess, ErrorCallback onError) {
  // Sent without a ticket, as login is what obtains one. The reader stores the ticket through
  // this, so the client must still be alive when it runs.
  Call<LoginResult>(
      "loginWithCustomId", {{"customId", customId}, {"createAccount", createAccount}},
      [this](const json& data) {
        LoginResult result;
        result.PlayFabId = data.at("playerId").get<std::string>();
        result.NewlyCreated = data.at("newlyCreated").get<bool>();
        result.LastLoginTime = StringOr(data, "lastLoginTime");
        // Read last, so an answer that lacks a required field throws and leaves the previous
        // ticket in place. It is set before onSuccess runs, so that callback can start ticketed
        // calls at once.
        ticket_ = data.at("sessionTicket").get<std::string>();
        return result;
      },
      std::move(onSuccess), std::move(onError), false);
}

void BackendClient::GetAccountInfo(const std::string& playFabId,
                                   Callback<UserAccountInfo> onSuccess, ErrorCallback onError) {
  Call<UserAccountInfo>(
      "getAccountInfo", {{"playFabId", playFabId}},
      [](const json& data) {
        UserAccountInfo info;
        // Only the player id is required; the other fields become empty when absent.
        info.PlayFabId = data.at("playerId").get<std::string>();
        info.CustomId = StringOr(data, "customId");
        info.DisplayName = StringOr(data, "displayName");
        info.Created = StringOr(data, "created");
        return info;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::UpdateUserTitleDisplayName(const std::string& displayName, Done onSuccess,
                                               ErrorCallback onError) {
  CallDone("updateDisplayName", {{"displayName", displayName}}, std::move(onSuccess),
           std::move(onError));
}

void BackendClient::ExecuteFunction(const std::string& functionName, std::optional<json> parameter,
                                    Callback<json> onSuccess, ErrorCallback onError) {
  json args = {{"functionName", functionName}};
  // Without a parameter the key is left out altogether, which differs from passing a JSON null.
  if (parameter) args["functionParameter"] = std::move(*parameter);
  // An answer without "functionResult" succeeds with a null json, so onSuccess has to be ready for
  // null.
  Call<json>(
      "executeFunction", args,
      [](const json& data) { return data.value("functionResult", json()); }, std::move(onSuccess),
      std::move(onError));
}

void BackendClient::GetUserData(const std::string& playFabId, const std::vector<std::string>& keys,
                                Callback<std::map<std::string, std::string>> onSuccess,
                                ErrorCallback onError) {
  Call<std::map<std::string, std::string>>(
      "getPlayerData", {{"playFabId", playFabId}, {"keys", keys}},
      [](const json& data) {
        std::map<std::string, std::string> values;
        // Each value sits in a record of its own: {"level": {"value": "7"}} gives level = "7". One
        // record without a string value fails the whole call.
        for (const auto& [key, record] : data.at("data").items())
          values[key] = record.at("value").get<std::string>();
        return values;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::UpdateUserData(const std::map<std::string, std::string>& data, Done onSuccess,
                                   ErrorCallback onError) {
  // The map becomes a JSON object of strings; an empty map is sent as {}.
  CallDone("updatePlayerData", {{"data", data}}, std::move(onSuccess), std::move(onError));
}

void BackendClient::LoadRewardedAd(const std::string& adUnitId, Callback<json> onSuccess,
                                   ErrorCallback onError) {
  Call<json>(
      "loadRewardedAd", {{"adUnitId", adUnitId}}, [](const json& data) { return data; },
      std::move(onSuccess), std::move(onError), /*withTicket=*/false);
}

void BackendClient::GetTitleData(Callback<std::map<std::string, std::string>> onSuccess,
                                 ErrorCallback onError) {
  // An explicit empty object, since a default json is null and would be sent as null.
  Call<std::map<std::string, std::string>>(
      "getTitleData", json::object(),
      [](const json& data) {
        std::map<std::string, std::string> values;
        // Here the values are plain strings, without the record that wraps each one in
        // GetUserData.
        for (const auto& [key, value] : data.at("data").items())
          values[key] = value.get<std::string>();
        return values;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::UpdatePlayerStatistics(
    const std::vector<std::pair<std::string, int32_t>>& statistics, Done onSuccess,
    ErrorCallback onError) {
  // Made an array up front so that an empty list is sent as [] and not null. A pair ("wins", 3)
  // becomes {"statisticName": "wins", "value": 3}.
  json list = json::array();
  for (const auto& [name, value] : statistics)
    list.push_back({{"statisticName", name}, {"value", value}});
  CallDone("updatePlayerStatistics", {{"statistics", list}}, std::move(onSuccess),
           std::move(onError));
}

void BackendClient::GetLeaderboard(const std::string& statisticName, int startPosition,
                                   int maxResultsCount,
                                   Callback<std::vector<PlayerLeaderboardEntry>> onSuccess,
                                   ErrorCallback onError) {
  json args = {{"statisticName", statisticName},
               {"startPosition", startPosition},
               {"maxResultsCount", maxResultsCount}};
  Call<std::vector<PlayerLeaderboardEntry>>(
      "getLeaderboard", args,
      [](const json& data) {
        std::vector<PlayerLeaderboardEntry> rows;
        for (const auto& row : data.at("leaderboard")) {
          PlayerLeaderboardEntry entry;
          // Row keys start with a capital, unlike the other answers' keys, and lookup is
          // case-sensitive. Only DisplayName may be missing; a bad row fails the whole list.
          entry.Position = row.at("Position").get<int32_t>();
          entry.PlayFabId = row.at("PlayFabId").get<std::string>();
          entry.DisplayName = StringOr(row, "DisplayName");
          entry.StatValue = row.at("StatValue").get<int32_t>();
          rows.push_back(std::move(entry));
        }
        return rows;
      },
      std::move(onSuccess), std::move(onError));
}

void BackendClient::UnlinkCustomID(const std::string& customId, Done onSuccess,
                                   ErrorCallback onError) {
  // The session ticket is kept; dropping it takes ForgetAllCredentials.
  CallDone("unlinkCustomId", {{"customId", customId}}, std::move(onSuccess), std::move(onError));
}

void BackendClient::ForgetAllCredentials() {
  // Purely local: nothing is sent. Later calls carry an empty ticket until a login stores a new
  // one.
  ticket_.clear();
}

}  // namespace Game::Networking::PlayFab
