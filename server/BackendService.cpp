#include "server/BackendService.h"

#include <chrono>
#include <vector>

#include "server/ApiError.h"
#include "server/Arguments.h"
#include "server/CalendarTime.h"
#include "server/JsonText.h"
#include "server/Secrets.h"
#include "server/StoreError.h"
#include "server/SystemClock.h"

namespace server {
namespace {

constexpr std::int64_t kTicketLifetimeSeconds = 7 * 24 * 3600;
constexpr int kTicketsPerAccount = 8;
constexpr std::size_t kMaxCustomIdBytes = 100;
constexpr std::size_t kMaxDisplayNameBytes = 64;
constexpr std::size_t kMaxKeyBytes = 100;
constexpr std::size_t kMaxStatisticNameBytes = 64;
constexpr std::size_t kMaxFunctionNameBytes = 64;
constexpr int kMaxLeaderboardRows = 100;

// Refuses arguments that name a player other than the caller.
void RefuseOtherPlayer(const nlohmann::json& args, const std::string& playerId) {
  for (const char* key : {"playFabID", "playFabId", "currentPlayerId"}) {
    auto found = args.find(key);
    if (found == args.end() || found->is_null()) continue;
    if (!found->is_string()) {
      throw ApiError(ErrorCode::InvalidArguments, std::string("argument '") + key +
                                                      "' must be a string");
    }
    if (found->get_ref<const std::string&>() != playerId) {
      throw ApiError(ErrorCode::OtherPlayerRefused, std::string("argument '") + key +
                                                        "' names another player");
    }
  }
}

// The optional "keys" filter: an array of strings.
std::optional<std::vector<std::string>> KeyFilter(const Arguments& args) {
  const nlohmann::json* keys = args.Find("keys");
  if (!keys) return std::nullopt;
  if (!keys->is_array()) throw ApiError(ErrorCode::InvalidArguments, "'keys' must be an array");
  std::vector<std::string> list;
  for (const auto& key : *keys) {
    if (!key.is_string()) {
      throw ApiError(ErrorCode::InvalidArguments, "'keys' must hold strings only");
    }
    list.push_back(key.get<std::string>());
  }
  return list;
}

std::string NewPlayerId() {
  std::string id = Secrets::RandomHex(8);
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

}  // namespace

BackendService::BackendService(ServiceOptions options)
    : clock_(options.clock ? options.clock : std::make_shared<SystemClock>()),
      store_(options.dbPath, options.fullSync),
      functions_(store_, board_) {}

const BackendService::OperationInfo* BackendService::FindOperation(const std::string& name) {
  static const OperationInfo kOperations[] = {
      {"loginWithCustomId", &BackendService::Login, false, true},
      {"getAccountInfo", &BackendService::GetAccountInfo, true, false},
      {"updateDisplayName", &BackendService::UpdateDisplayName, true, true},
      {"executeFunction", &BackendService::ExecuteFunction, true, true},
      {"getPlayerData", &BackendService::GetPlayerData, true, false},
      {"updatePlayerData", &BackendService::UpdatePlayerData, true, true},
      {"getTitleData", &BackendService::GetTitleData, true, false},
      {"updatePlayerStatistics", &BackendService::UpdatePlayerStatistics, true, true},
      {"getLeaderboard", &BackendService::GetLeaderboard, true, false},
      {"unlinkCustomId", &BackendService::UnlinkCustomId, true, true},
  };
  for (const auto& op : kOperations) {
    if (name == op.name) return &op;
  }
  return nullptr;
}

Response BackendService::Handle(const Request& request) {
  if (request.body.size() > kMaxBodyBytes) {
    return Response::Failure(ErrorCode::RequestTooLarge, "the request body is larger than 1 MiB");
  }
  const OperationInfo* op = FindOperation(request.op);
  if (!op) {
    return Response::Failure(ErrorCode::UnknownOperation,
                             "no operation named '" + request.op.substr(0, 64) + "'");
  }
  std::optional<nlohmann::json> args =
      request.body.empty() ? nlohmann::json::object() : JsonText::Parse(request.body);
  if (!args || !args->is_object()) {
    return Response::Failure(ErrorCode::InvalidRequest,
                             "the request body must be one JSON object (at most 32 levels deep)");
  }
  if (op->needsTicket && request.ticket.empty()) {
    return Response::Failure(ErrorCode::NotAuthenticated, "this operation needs a session ticket");
  }
  return Run(*op, request.ticket, *args);
}

Response BackendService::Run(const OperationInfo& op, const std::string& ticket,
                             const nlohmann::json& args) {
  std::lock_guard lock(mutex_);
  Context context{"", clock_->Now()};
  bool open = false;
  Response failure;
  try {
    if (op.writes) {
      store_.BeginWrite();
    } else {
      store_.BeginRead();
    }
    open = true;
    if (op.needsTicket) {
      context.playerId = Authenticate(ticket, context.now);
      RefuseOtherPlayer(args, context.playerId);
    }
    nlohmann::json result = (this->*op.run)(context, args);
    store_.Commit();
    return Response::Success(std::move(result));
  } catch (const ApiError& error) {
    failure = Response::Failure(error.code(), error.what());
  } catch (const StoreError&) {
    failure = Response::Failure(ErrorCode::InternalError, "storage failure; nothing was changed");
  } catch (const std::exception&) {
    failure = Response::Failure(ErrorCode::InternalError, "internal error; nothing was changed");
  }
  if (open) {
    try {
      store_.Rollback();
    } catch (const StoreError&) {
      // A failed COMMIT may already have ended the transaction.
    }
    // The cache may hold rows read inside the rolled-back transaction.
    board_.InvalidateAll();
  }
  return failure;
}

std::string BackendService::Authenticate(const std::string& ticket, Clock::TimePoint now) {
  // Looked up by hash: the stored form reveals nothing, and no comparison runs on the secret.
  std::optional<Store::Session> session = store_.SessionByHash(Secrets::Sha256Hex(ticket));
  if (!session || session->expiresAt <= CalendarTime::UnixSeconds(now)) {
    throw ApiError(ErrorCode::InvalidTicket, "the session ticket is not valid; log in again");
  }
  std::optional<Store::Player> player = store_.PlayerById(session->playerId);
  if (!player) throw ApiError(ErrorCode::InvalidTicket, "the session ticket is not valid");
  if (player->deleted) throw ApiError(ErrorCode::AccountDeleted, "this account was deleted");
  return player->id;
}

nlohmann::json BackendService::Login(const Context& context, const nlohmann::json& json) {
  Arguments args(json);
  std::string customId = args.String("customId", kMaxCustomIdBytes, 1);
  bool create = args.OptionalBool("createAccount").value_or(false);
  std::int64_t now = CalendarTime::UnixSeconds(context.now);

  std::optional<Store::Player> player = store_.PlayerByCustomId(customId);
  bool created = false;
  if (!player) {
    if (!create) throw ApiError(ErrorCode::AccountNotFound, "no account for this custom id");
    Store::Player fresh;
    do {
      fresh.id = NewPlayerId();
    } while (store_.PlayerById(fresh.id));
    fresh.customId = customId;
    fresh.createdAt = now;
    store_.InsertPlayer(fresh);
    player = fresh;
    created = true;
  }

  std::string ticket = Secrets::RandomHex(32);
  store_.InsertSession(Secrets::Sha256Hex(ticket), player->id, now, now + kTicketLifetimeSeconds);
  store_.PruneSessions(player->id, kTicketsPerAccount);
  store_.SetLastLogin(player->id, now);

  nlohmann::json lastLogin = nullptr;
  if (player->lastLoginAt) {
    lastLogin = CalendarTime::IsoText(CalendarTime::FromUnixSeconds(*player->lastLoginAt));
  }
  return {{"playerId", player->id},
          {"newlyCreated", created},
          {"sessionTicket", ticket},
          {"lastLoginTime", lastLogin}};
}

nlohmann::json BackendService::GetAccountInfo(const Context& context, const nlohmann::json&) {
  Store::Player player = *store_.PlayerById(context.playerId);
  return {{"playerId", player.id},
          {"customId", player.customId ? nlohmann::json(*player.customId) : nullptr},
          {"displayName", player.displayName},
          {"created", CalendarTime::IsoText(CalendarTime::FromUnixSeconds(player.createdAt))}};
}

nlohmann::json BackendService::UpdateDisplayName(const Context& context,
                                                 const nlohmann::json& json) {
  std::string name = Arguments(json).String("displayName", kMaxDisplayNameBytes);
  store_.SetDisplayName(context.playerId, name);
  board_.InvalidateAll();
  return {{"displayName", name}};
}

nlohmann::json BackendService::ExecuteFunction(const Context& context,
                                               const nlohmann::json& json) {
  Arguments args(json);
  std::string name = args.String("functionName", kMaxFunctionNameBytes, 1);
  const nlohmann::json* parameter = args.Find("functionParameter");
  static const nlohmann::json kNoArguments = nlohmann::json::object();
  if (parameter && !parameter->is_object()) {
    throw ApiError(ErrorCode::InvalidArguments, "'functionParameter' must be an object");
  }
  const nlohmann::json& functionArgs = parameter ? *parameter : kNoArguments;
  RefuseOtherPlayer(functionArgs, context.playerId);
  nlohmann::json result = functions_.Call(name, context.playerId, functionArgs, context.now);
  return {{"functionName", name}, {"functionResult", std::move(result)}};
}

nlohmann::json BackendService::GetPlayerData(const Context& context, const nlohmann::json& json) {
  std::optional<std::vector<std::string>> keys = KeyFilter(Arguments(json));
  nlohmann::json data = nlohmann::json::object();
  auto add = [&](const std::string& key, const Store::DataValue& value) {
    data[key] = {
        {"value", value.value},
        {"lastUpdated", CalendarTime::IsoText(CalendarTime::FromUnixSeconds(value.updatedAt))}};
  };
  if (keys) {
    for (const auto& key : *keys) {
      if (auto value = store_.PlayerDatum(context.playerId, key)) add(key, *value);
    }
  } else {
    for (const auto& [key, value] : store_.AllPlayerData(context.playerId)) add(key, value);
  }
  return {{"data", std::move(data)}};
}

nlohmann::json BackendService::UpdatePlayerData(const Context& context,
                                                const nlohmann::json& json) {
  const nlohmann::json* data = Arguments(json).Find("data");
  if (!data || !data->is_object()) {
    throw ApiError(ErrorCode::InvalidArguments, "'data' must be an object of strings");
  }
  std::int64_t now = CalendarTime::UnixSeconds(context.now);
  for (const auto& [key, value] : data->items()) {
    if (key.empty() || key.size() > kMaxKeyBytes) {
      throw ApiError(ErrorCode::InvalidArguments, "player data keys must be 1..100 bytes");
    }
    if (!value.is_string()) {
      throw ApiError(ErrorCode::InvalidArguments, "player data values must be strings");
    }
    store_.SetPlayerDatum(context.playerId, key, value.get<std::string>(), now);
  }
  return nlohmann::json::object();
}

nlohmann::json BackendService::GetTitleData(const Context&, const nlohmann::json& json) {
  std::optional<std::vector<std::string>> keys = KeyFilter(Arguments(json));
  nlohmann::json data = nlohmann::json::object();
  if (keys) {
    for (const auto& key : *keys) {
      if (auto value = store_.TitleValue(key)) data[key] = *value;
    }
  } else {
    for (const auto& [key, value] : store_.AllTitleData()) data[key] = value;
  }
  return {{"data", std::move(data)}};
}

nlohmann::json BackendService::UpdatePlayerStatistics(const Context& context,
                                                      const nlohmann::json& json) {
  const nlohmann::json* list = Arguments(json).Find("statistics");
  if (!list || !list->is_array()) {
    throw ApiError(ErrorCode::InvalidArguments, "'statistics' must be an array");
  }
  std::int64_t week = CalendarTime::WeekIndex(context.now);
  for (const auto& entry : *list) {
    if (!entry.is_object()) {
      throw ApiError(ErrorCode::InvalidArguments, "each statistic must be an object");
    }
    Arguments item(entry);
    std::string name = item.String("statisticName", kMaxStatisticNameBytes, 1);
    std::int64_t value = item.Int("value", std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    store_.AddStatistic(context.playerId, name, week, value);
    board_.Invalidate(name);
  }
  return nlohmann::json::object();
}

nlohmann::json BackendService::GetLeaderboard(const Context& context, const nlohmann::json& json) {
  Arguments args(json);
  std::string name = args.String("statisticName", kMaxStatisticNameBytes, 1);
  auto start = static_cast<int>(args.OptionalInt("startPosition", 0, 1'000'000).value_or(0));
  auto count = static_cast<int>(
      args.OptionalInt("maxResultsCount", 1, kMaxLeaderboardRows).value_or(kMaxLeaderboardRows));
  std::int64_t week = CalendarTime::WeekIndex(context.now);

  nlohmann::json entries = nlohmann::json::array();
  int position = start;
  for (const auto& row : board_.Rows(store_, name, week, start, count)) {
    entries.push_back({{"Position", position++},
                       {"PlayFabId", row.playerId},
                       {"DisplayName", row.displayName},
                       {"StatValue", row.value}});
  }
  return {{"leaderboard", std::move(entries)}, {"weekStart", CalendarTime::WeekStartText(week)}};
}

nlohmann::json BackendService::UnlinkCustomId(const Context& context, const nlohmann::json& json) {
  std::string customId = Arguments(json).String("customId", kMaxCustomIdBytes, 1);
  Store::Player player = *store_.PlayerById(context.playerId);
  if (player.customId != customId) {
    throw ApiError(ErrorCode::CustomIdNotLinked, "this custom id is not linked to the account");
  }
  store_.ClearCustomId(player.id);
  return nlohmann::json::object();
}

void BackendService::SetTitleValue(const std::string& key, const std::string& value) {
  std::lock_guard lock(mutex_);
  store_.BeginWrite();
  try {
    store_.SetTitleValue(key, value);
    store_.Commit();
  } catch (...) {
    store_.Rollback();
    throw;
  }
}

std::optional<std::string> BackendService::TitleValue(const std::string& key) {
  std::lock_guard lock(mutex_);
  store_.BeginRead();
  std::optional<std::string> value;
  try {
    value = store_.TitleValue(key);
    store_.Commit();
  } catch (...) {
    store_.Rollback();
    throw;
  }
  return value;
}

}  // namespace server
