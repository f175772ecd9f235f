/*
 * Carries a named request with a JSON body through one store transaction and back as a Response.
 * Dispatch checks the request and hands it to RunWrite or RunRead, which lease a store and call
 * Execute; ExecuteOnce then owns begin, ticket check, commit and rollback around the operation
 * method, and Execute repeats it after a StoreConflict. Operation methods report refusals by
 * throwing ApiError and leave the transaction alone. Requests share board_ and sessions_: writes
 * mark what they changed, and RunWrite publishes or drops those marks once the outcome is known. A
 * leaderboard read may skip this path through CachedBoardRead.
 */
#include "server/BackendService.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "server/ApiError.h"
#include "server/Arguments.h"
#include "server/CalendarTime.h"
#include "server/JsonText.h"
#include "server/Secrets.h"
#include "server/SqlitePool.h"
#include "server/StoreError.h"
#include "server/SystemClock.h"

namespace server {
namespace {

constexpr std::int64_t kTicketLifetimeSeconds = 7 * 24 * 3600;
constexpr int kTicketsPerAccount = 8;
// The limits named Bytes count bytes, not characters, so a name in a multi-byte encoding reaches
// them sooner.
constexpr std::size_t kMaxCustomIdBytes = 100;
constexpr std::size_t kMaxDisplayNameBytes = 64;
constexpr std::size_t kMaxKeyBytes = 100;
constexpr std::size_t kMaxStatisticNameBytes = 64;
constexpr std::size_t kMaxFunctionNameBytes = 64;
// Both the largest maxResultsCount a caller may ask for and the count used when it is absent.
constexpr int kMaxLeaderboardRows = 100;
// Runs of a request whose transaction keeps losing races before it gives up.
constexpr int kMaxAttempts = 10;

// A pool given by the caller wins; dbPath and fullSync are then ignored.
std::shared_ptr<StorePool> PoolFor(const ServiceOptions& options) {
  if (options.pool) return options.pool;
  return std::make_shared<SqlitePool>(options.dbPath, options.fullSync);
}

// Used both when leasing a store fails and when the database goes away in the middle of a
// transaction.
Response Unavailable() {
  return Response::Failure(ErrorCode::ServiceUnavailable,
                           "the database cannot be reached; nothing was changed, try again");
}

// Refuses arguments that name a player other than the caller.
void RefuseOtherPlayer(const nlohmann::json& args, const std::string& playerId) {
  // All three spellings are checked, since a caller may send any of them. An absent or null one
  // passes.
  for (const char* key : {"playFabID", "playFabId", "currentPlayerId"}) {
    auto found = args.find(key);
    if (found == args.end() || found->is_null()) continue;
    // The type is tested first because get_ref throws a JSON type error on a non-string, which
    // would be answered as an internal error and not as a bad argument.
    if (!found->is_string()) {
      throw ApiError(ErrorCode::InvalidArguments,
                     std::string("argument '") + key + "' must be a string");
    }
    if (found->get_ref<const std::string&>() != playerId) {
      throw ApiError(ErrorCode::OtherPlayerRefused,
                     std::string("argument '") + key + "' names another player");
    }
  }
}

// The optional "keys" filter: an array of strings.
std::optional<std::vector<std::string>> KeyFilter(const Arguments& args) {
  // No filter and an empty filter differ: an absent or null "keys" gives nothing, which callers
  // take as "all", while an empty array gives an empty list and so an empty result.
  const nlohmann::json* keys = args.Find("keys");
  if (!keys) return std::nullopt;
  if (!keys->is_array()) throw ApiError(ErrorCode::InvalidArguments, "'keys' must be an array");
  // Tested before the copy, so an oversized list costs no further work or store lookups.
  if (keys->size() > BackendService::kMaxKeysPerRequest) {
    throw ApiError(ErrorCode::DataLimitExceeded, "at most 100 keys in one request");
  }
  std::vector<std::string> list;
  for (const auto& key : *keys) {
    if (!key.is_string()) {
      throw ApiError(ErrorCode::InvalidArguments, "'keys' must hold strings only");
    }
    list.push_back(key.get<std::string>());
  }
  return list;
}

// A client's statistic name: the server's own counters are neither written nor shown.
std::string StatisticName(const Arguments& args) {
  // The minimum of one byte is what makes front() valid on the next line.
  std::string name = args.String("statisticName", kMaxStatisticNameBytes, 1);
  if (name.front() == ServerFunctions::kServerStatisticPrefix) {
    throw ApiError(ErrorCode::InvalidArguments, "statistic names starting with '$' are reserved");
  }
  return name;
}

// Gives 16 upper-case hex digits: RandomHex takes a byte count, as with the 32 that make a
// 64-character ticket. Uniqueness is left to the caller, which must test the id against the store.
std::string NewPlayerId() {
  std::string id = Secrets::RandomHex(8);
  // toupper is undefined for negative values other than EOF, hence the step through unsigned char.
  for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return id;
}

}  // namespace

// pool_ must stay declared before board_ and sessions_ in the class: members are initialised in
// declaration order, and both caches ask the pool whether it is shared. On a shared pool they are
// given false, as another process could change the data behind them.
BackendService::BackendService(ServiceOptions options)
    : clock_(options.clock ? options.clock : std::make_shared<SystemClock>()),
      pool_(PoolFor(options)),
      board_(!pool_->Shared()),
      sessions_(!pool_->Shared()),
      rates_(options.limits.ratePerSecond, options.limits.rateBurst),
      collector_(options.analyticsKey, options.attributionKey),
      rules_(options.rules),
      facebook_(options.facebookVerifier),
      ads_(AdNetwork::DeploymentOptions()) {}

// Finds the table entry by exact, case-sensitive name, or null. The table is static, so the
// returned pointer stays valid for the life of the program.
const BackendService::OperationInfo* BackendService::FindOperation(const std::string& name) {
  // The two flags are needsTicket and writes. The second decides which lease is taken, whether
  // BeginWrite or BeginRead opens the transaction, and what IsReadOnly reports, so an operation
  // that touches stored data must have it set. Without needsTicket the method runs with an empty
  // context.playerId.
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
      {"collectAnalytics", &BackendService::CollectAnalytics, false, true},
      {"loadRewardedAd", &BackendService::LoadRewardedAd, false, false},
  };
  for (const auto& op : kOperations) {
    if (name == op.name) return &op;
  }
  return nullptr;
}

// An unknown name gives false, so it is not mistaken for a read.
bool BackendService::IsReadOnly(const std::string& op) {
  const OperationInfo* info = FindOperation(op);
  return info && !info->writes;
}

bool BackendService::RunsBeside(const std::string& op) const {
  return pool_->Shared() || IsReadOnly(op);
}

Response BackendService::Handle(const Request& request) {
  try {
    return Dispatch(request);
  } catch (const std::exception&) {
    // Only resource exhaustion gets here; the caller still gets an answer.
    return Response::Failure(ErrorCode::InternalError, "internal error");
  }
}

// Checks run from cheap to costly, and before a store is leased: size, name, JSON, then presence
// of a ticket. Whether the ticket is valid is decided later, by the session cache or Authenticate.
Response BackendService::Dispatch(const Request& request) {
  if (request.body.size() > kMaxBodyBytes) {
    return Response::Failure(ErrorCode::RequestTooLarge, "the request body is larger than 1 MiB");
  }
  const OperationInfo* op = FindOperation(request.op);
  if (!op) {
    // The name comes from the caller and may be very long, so at most 64 bytes of it are echoed.
    return Response::Failure(ErrorCode::UnknownOperation,
                             "no operation named '" + request.op.substr(0, 64) + "'");
  }
  // An empty body counts as an empty object, so operations without arguments need no body.
  std::optional<nlohmann::json> args =
      request.body.empty() ? nlohmann::json::object() : JsonText::Parse(request.body);
  if (!args || !args->is_object()) {
    return Response::Failure(ErrorCode::InvalidRequest,
                             "the request body must be one JSON object (at most 32 levels deep)");
  }
  if (op->needsTicket && request.ticket.empty()) {
    return Response::Failure(ErrorCode::NotAuthenticated, "this operation needs a session ticket");
  }
  // The division is on integers, before the cast: 4095 bytes cost 1 unit, 4096 cost 2, and a full
  // 1 MiB body costs 257, which fits the default burst of 300.
  double cost = 1 + static_cast<double>(request.body.size() / 4096);
  return op->writes ? RunWrite(*op, request.ticket, *args, cost)
                    : RunRead(*op, request.ticket, *args, cost);
}

// Runs a writing operation on the writer lease, which lives until the end of the try block and so
// is still held while the caches are published.
Response BackendService::RunWrite(const OperationInfo& op, const std::string& ticket,
                                  const nlohmann::json& args, double cost) {
  try {
    StorePool::Lease writer = pool_->Writer();
    // The generations stay 0 because a writing run offers nothing to the caches; it only marks
    // entries as changed.
    Context context{writer.store(), "", clock_->Now(), 0, 0, cost};
    Response response = Execute(op, context, ticket, args);
    // Caches are emptied only after COMMIT (and while the writer is still held), so that no
    // reader refills them from an older snapshot.
    if (response.Ok()) {
      board_.Publish();
      sessions_.Publish();
    } else {
      // A failed request was rolled back, so its marks describe changes that never happened and
      // must not reach the next request's Publish.
      board_.Discard();
      sessions_.Discard();
    }
    return response;
  } catch (const StoreUnavailable&) {
    return Unavailable();
  } catch (const StoreError&) {
    return Response::Failure(ErrorCode::InternalError, "storage failure");
  }
}

// Tries the cached leaderboard first, then falls back to a transaction on a reader lease. The time
// is taken once, so expiry, rate limit and week are judged at the same moment on both paths.
Response BackendService::RunRead(const OperationInfo& op, const std::string& ticket,
                                 const nlohmann::json& args, double cost) {
  Clock::TimePoint now = clock_->Now();
  if (op.run == &BackendService::GetLeaderboard) {
    if (std::optional<Response> answer = CachedBoardRead(ticket, args, now, cost)) return *answer;
  }
  // Read before the transaction begins, so a generation is never newer than the snapshot. Taken
  // afterwards, rows from before a commit could be offered as if they were from after it.
  std::uint64_t boardGeneration = board_.Generation();
  std::uint64_t sessionGeneration = sessions_.Generation();
  try {
    StorePool::Lease reader = pool_->Reader();
    Context context{reader.store(), "", now, boardGeneration, sessionGeneration, cost};
    return Execute(op, context, ticket, args);
  } catch (const StoreUnavailable&) {
    return Unavailable();
  } catch (const StoreError&) {
    return Response::Failure(ErrorCode::InternalError, "storage failure");
  }
}

// Answers from memory when the ticket is in sessions_ and the window lies within the cached rows.
// An empty result is not a failure: it sends RunRead on to the store.
std::optional<Response> BackendService::CachedBoardRead(const std::string& ticket,
                                                        const nlohmann::json& args,
                                                        Clock::TimePoint now, double cost) {
  std::string ticketHash = Secrets::Sha256Hex(ticket);
  std::optional<std::string> playerId = sessions_.Find(ticketHash, CalendarTime::UnixSeconds(now));
  // A ticket missing from the cache may still be valid, so nothing is refused here; Authenticate
  // decides against the store.
  if (!playerId) return std::nullopt;
  BoardQuery query;
  // This path does not go through ExecuteOnce, so it has to turn ApiError into a Response itself.
  try {
    ChargeTicket(ticketHash, cost, now);
    RefuseOtherPlayer(args, *playerId);
    query = ParseBoardQuery(args);
  } catch (const ApiError& error) {
    return Response::Failure(error.code(), error.what());
  }
  // The sum is the end of the window, exclusive. With 100 cached rows, start 50 and count 50 end
  // at 100 and fit; count 51 needs the store.
  if (query.start + query.count > LeaderboardCache::kCachedRows) return std::nullopt;

  std::int64_t week = CalendarTime::WeekIndex(now);
  // Taken before the reader below opens its transaction, for the same reason as in RunRead.
  std::uint64_t generation = board_.Generation();
  try {
    // On a miss one reader reads the board and the others at the same generation wait for it.
    LeaderboardCache::BoardPtr board = board_.Share(query.name, week, generation, [&] {
      StorePool::Lease reader = pool_->Reader();
      Store& store = reader.store();
      store.BeginRead();
      try {
        // Reads from position 0 whatever window was asked for, so the one board can serve other
        // requests with different windows.
        auto rows = store.Board(query.name, week, 0, LeaderboardCache::kCachedRows);
        store.Commit();
        return LeaderboardCache::MakeBoard(std::move(rows), week);
      } catch (...) {
        // The transaction must be closed before the lease ends; the error then goes on to the
        // handlers below.
        store.Rollback();
        throw;
      }
    });
    // The full top window has its answer text prepared with the board, so it is sent without
    // building or copying the text.
    if (query.start == 0 && query.count == LeaderboardCache::kCachedRows) {
      return Response::SuccessText(board->topText);
    }
    return Response::SuccessText(std::make_shared<const std::string>(BoardAnswer(*board, query)));
  } catch (const StoreUnavailable&) {
    return Unavailable();
  } catch (const std::exception&) {
    return Response::Failure(ErrorCode::InternalError, "storage failure");
  }
}

// Repeats the run while it loses races, up to kMaxAttempts. The tenth conflict returns the failure
// that ExecuteOnce prepared; marks left by that last run are dropped by RunWrite. The same context
// serves all runs, so context.now does not move between them.
Response BackendService::Execute(const OperationInfo& op, Context& context,
                                 const std::string& ticket, const nlohmann::json& args) {
  for (int attempt = 1;; ++attempt) {
    bool conflict = false;
    Response response = ExecuteOnce(op, context, ticket, args, conflict);
    if (!conflict || attempt == kMaxAttempts) return response;
    // The run changed nothing; nor may its cache marks outlive it.
    board_.Discard();
    sessions_.Discard();
  }
}

// One run of the operation in its own transaction. Failures become a Response here, and `conflict`
// is set only for a lost race, the one failure worth repeating.
Response BackendService::ExecuteOnce(const OperationInfo& op, Context& context,
                                     const std::string& ticket, const nlohmann::json& args,
                                     bool& conflict) {
  Store& store = context.store;
  // Becomes true once Begin has succeeded, so that a failed Begin is not followed by a Rollback.
  bool open = false;
  Response failure;
  try {
    if (op.writes) {
      store.BeginWrite();
    } else {
      store.BeginRead();
    }
    open = true;
    if (op.needsTicket) {
      std::string ticketHash = Secrets::Sha256Hex(ticket);
      // Comes before the charge, so an unknown or expired ticket is refused before its hash
      // reaches the rate limiter here.
      Store::Session session = Authenticate(context, ticketHash);
      ChargeTicket(ticketHash, context.cost, context.now);
      context.cost = 0;  // a run again after a lost race is not charged twice
      context.playerId = session.playerId;
      // Writing runs are left out: their context carries no real cache generation to offer the
      // session under.
      if (!op.writes) {
        sessions_.Offer(ticketHash, session.playerId, session.expiresAt, context.sessionGeneration);
      }
      // Has to follow authentication, which supplies the id to compare with. It sees the top level
      // of the arguments; ExecuteFunction checks its nested parameters itself.
      RefuseOtherPlayer(args, context.playerId);
    }
    // The answer is built before the commit but returned after it. If Commit throws, this response
    // is dropped and the caller gets a failure, never a success for lost data.
    Response response = (this->*op.run)(context, args);
    store.Commit();
    return response;
  } catch (const ApiError& error) {
    failure = Response::Failure(error.code(), error.what());
  } catch (const StoreConflict&) {
    conflict = true;
    failure = Response::Failure(ErrorCode::InternalError,
                                "too many concurrent changes; nothing was changed, try again");
  } catch (const StoreUnavailable&) {
    failure = Unavailable();
  } catch (const StoreTimeout&) {
    failure = Response::Failure(ErrorCode::RequestTimeout,
                                "the request took too long and was stopped; nothing was changed");
  } catch (const StoreError&) {
    failure = Response::Failure(ErrorCode::InternalError, "storage failure; nothing was changed");
  } catch (const std::exception&) {
    failure = Response::Failure(ErrorCode::InternalError, "internal error; nothing was changed");
  }
  // Every caught failure ends up here, ApiError included, because an operation may have written
  // rows before it refused. A StoreError from Rollback is swallowed so that the first failure is
  // the one reported.
  if (open) {
    try {
      store.Rollback();
    } catch (const StoreError&) {
      // A failed COMMIT may already have ended the transaction.
    }
  }
  return failure;
}

// Keyed by the ticket's hash, so two tickets of one account have separate budgets.
void BackendService::ChargeTicket(const std::string& ticketHash, double cost,
                                  Clock::TimePoint now) {
  if (!rates_.Allow(ticketHash, cost, now)) {
    throw ApiError(ErrorCode::RateLimited,
                   "too many requests on this session ticket; slow down and try again shortly");
  }
}

Store::Session BackendService::Authenticate(Context& context, const std::string& ticketHash) {
  // Looked up by hash: the stored form reveals nothing, and no comparison runs on the secret.
  std::optional<Store::Session> session = context.store.SessionByHash(ticketHash);
  // Expiry is exclusive: a session whose expiresAt equals the current second is already refused.
  // Unknown and expired tickets get the same answer.
  if (!session || session->expiresAt <= CalendarTime::UnixSeconds(context.now)) {
    throw ApiError(ErrorCode::InvalidTicket, "the session ticket is not valid; log in again");
  }
  if (session->playerDeleted) throw ApiError(ErrorCode::AccountDeleted, "this account was deleted");
  return *session;
}

// Finds or creates the account and issues a new ticket, all in one write transaction, so a failure
// leaves neither an account nor a session behind.
Response BackendService::Login(const Context& context, const nlohmann::json& json) {
  Arguments args(json);
  std::string customId = args.String("customId", kMaxCustomIdBytes, 1);
  bool create = args.OptionalBool("createAccount").value_or(false);
  std::int64_t now = CalendarTime::UnixSeconds(context.now);
  Store& store = context.store;

  std::optional<Store::Player> player = store.PlayerByCustomId(customId);
  bool created = false;
  if (!player) {
    if (!create) throw ApiError(ErrorCode::AccountNotFound, "no account for this custom id");
    Store::Player fresh;
    // Draws again while the id is taken. The lookup and the insert share one transaction.
    do {
      fresh.id = NewPlayerId();
    } while (store.PlayerById(fresh.id));
    fresh.customId = customId;
    fresh.createdAt = now;
    store.InsertPlayer(fresh);
    player = fresh;
    created = true;
  }

  std::string ticket = Secrets::RandomHex(32);
  // The new session goes in before the pruning so that it counts among the tickets kept. The plain
  // ticket appears only in the response.
  store.InsertSession(Secrets::Sha256Hex(ticket), player->id, now, now + kTicketLifetimeSeconds);
  // A pruned ticket may still be in the session cache, where it would go on being accepted; the
  // mark makes Publish drop it after the commit.
  if (store.PruneSessions(player->id, kTicketsPerAccount) > 0) sessions_.MarkChanged();
  store.SetLastLogin(player->id, now);

  nlohmann::json lastLogin = nullptr;
  // `player` was read before SetLastLogin, so this is the previous login; for an account just
  // created it is null.
  if (player->lastLoginAt) {
    lastLogin = CalendarTime::IsoText(CalendarTime::FromUnixSeconds(*player->lastLoginAt));
  }
  return Response::Success({{"playerId", player->id},
                            {"newlyCreated", created},
                            {"sessionTicket", ticket},
                            {"lastLoginTime", lastLogin}});
}

Response BackendService::GetAccountInfo(const Context& context, const nlohmann::json&) {
  // The player is there to dereference because Authenticate accepted a session of an undeleted
  // player in this same transaction.
  Store::Player player = *context.store.PlayerById(context.playerId);
  return Response::Success(
      {{"playerId", player.id},
       {"customId", player.customId ? nlohmann::json(*player.customId) : nullptr},
       {"displayName", player.displayName},
       {"created", CalendarTime::IsoText(CalendarTime::FromUnixSeconds(player.createdAt))}});
}

Response BackendService::UpdateDisplayName(const Context& context, const nlohmann::json& json) {
  std::string name = Arguments(json).String("displayName", kMaxDisplayNameBytes);
  context.store.SetDisplayName(context.playerId, name);
  // A display name is part of the leaderboard rows and the player may be on many boards, so all of
  // them are marked.
  board_.MarkAllChanged();
  return Response::Success({{"displayName", name}});
}

Response BackendService::ExecuteFunction(const Context& context, const nlohmann::json& json) {
  Arguments args(json);
  std::string name = args.String("functionName", kMaxFunctionNameBytes, 1);
  const nlohmann::json* parameter = args.Find("functionParameter");
  // Static so that functionArgs can refer to it when no parameter was sent; a null parameter is
  // treated the same way.
  static const nlohmann::json kNoArguments = nlohmann::json::object();
  if (parameter && !parameter->is_object()) {
    throw ApiError(ErrorCode::InvalidArguments, "'functionParameter' must be an object");
  }
  const nlohmann::json& functionArgs = parameter ? *parameter : kNoArguments;
  // ExecuteOnce compared only the outer arguments; a player id inside functionParameter has to be
  // checked here.
  RefuseOtherPlayer(functionArgs, context.playerId);
  // The functions receive both caches because they run inside this request's transaction, and
  // RunWrite publishes or drops their marks too.
  ServerFunctions functions(context.store, board_, sessions_, rules_, facebook_.get());
  nlohmann::json result = functions.Call(name, context.playerId, functionArgs, context.now);
  return Response::Success({{"functionName", name}, {"functionResult", std::move(result)}});
}

// Returns the caller's own data, as the player id comes from the session. A key listed twice is
// simply set twice to the same value.
Response BackendService::GetPlayerData(const Context& context, const nlohmann::json& json) {
  std::optional<std::vector<std::string>> keys = KeyFilter(Arguments(json));
  nlohmann::json data = nlohmann::json::object();
  auto add = [&](const std::string& key, const Store::DataValue& value) {
    data[key] = {
        {"value", value.value},
        {"lastUpdated", CalendarTime::IsoText(CalendarTime::FromUnixSeconds(value.updatedAt))}};
  };
  if (keys) {
    for (const auto& key : *keys) {
      if (auto value = context.store.PlayerDatum(context.playerId, key)) add(key, *value);
    }
  } else {
    for (const auto& [key, value] : context.store.AllPlayerData(context.playerId)) add(key, value);
  }
  return Response::Success({{"data", std::move(data)}});
}

// Writes entry by entry and relies on the rollback: a bad key or value, or a total over the quota,
// throws after earlier entries were stored, and ExecuteOnce undoes them.
Response BackendService::UpdatePlayerData(const Context& context, const nlohmann::json& json) {
  const nlohmann::json* data = Arguments(json).Find("data");
  if (!data || !data->is_object()) {
    throw ApiError(ErrorCode::InvalidArguments, "'data' must be an object of strings");
  }
  if (data->size() > kMaxKeysPerRequest) {
    throw ApiError(ErrorCode::DataLimitExceeded, "at most 100 keys in one request");
  }
  std::int64_t now = CalendarTime::UnixSeconds(context.now);
  // Must be taken before the first write, as the quota check below compares against it.
  Store::DataUsage before = context.store.PlayerDataUsage(context.playerId);
  for (const auto& [key, value] : data->items()) {
    if (key.empty() || key.size() > kMaxKeyBytes) {
      throw ApiError(ErrorCode::InvalidArguments, "player data keys must be 1..100 bytes");
    }
    if (!value.is_string()) {
      throw ApiError(ErrorCode::InvalidArguments, "player data values must be strings");
    }
    if (value.get_ref<const std::string&>().size() > kMaxValueBytes) {
      throw ApiError(ErrorCode::DataLimitExceeded, "a player data value is larger than 256 KiB");
    }
    context.store.SetPlayerDatum(context.playerId, key, value.get<std::string>(), now);
  }
  // Checked on the result, inside the transaction: a refused write changes nothing.
  // A player above the quota (data kept from before it) may still shrink what it holds.
  Store::DataUsage after = context.store.PlayerDataUsage(context.playerId);
  // A player holding 600 keys may go down to 590 or shorten a value, since neither number grows.
  // Lengthening a value raises the bytes, and with more than 500 keys held that is refused.
  bool grew = after.keys > before.keys || after.bytes > before.bytes;
  if (grew && (after.keys > kMaxPlayerKeys || after.bytes > kPlayerDataQuotaBytes)) {
    throw ApiError(ErrorCode::StorageQuotaExceeded,
                   "the player's data would exceed its quota (500 keys, 1 MiB); nothing was "
                   "written");
  }
  return Response::Success(nlohmann::json::object());
}

// As GetPlayerData, but the data belongs to no player and the values are returned bare, without a
// time.
Response BackendService::GetTitleData(const Context& context, const nlohmann::json& json) {
  std::optional<std::vector<std::string>> keys = KeyFilter(Arguments(json));
  nlohmann::json data = nlohmann::json::object();
  if (keys) {
    for (const auto& key : *keys) {
      if (auto value = context.store.TitleValue(key)) data[key] = *value;
    }
  } else {
    for (const auto& [key, value] : context.store.AllTitleData()) data[key] = value;
  }
  return Response::Success({{"data", std::move(data)}});
}

Response BackendService::UpdatePlayerStatistics(const Context& context,
                                                const nlohmann::json& json) {
  const nlohmann::json* list = Arguments(json).Find("statistics");
  if (!list || !list->is_array()) {
    throw ApiError(ErrorCode::InvalidArguments, "'statistics' must be an array");
  }
  if (list->size() > kMaxStatisticsPerRequest) {
    throw ApiError(ErrorCode::DataLimitExceeded, "at most 32 statistics in one request");
  }
  // Computed once, so that all entries of the request count towards the same week.
  std::int64_t week = CalendarTime::WeekIndex(context.now);
  for (const auto& entry : *list) {
    if (!entry.is_object()) {
      throw ApiError(ErrorCode::InvalidArguments, "each statistic must be an object");
    }
    Arguments item(entry);
    std::string name = StatisticName(item);
    // The value is an amount to add, so negative numbers are accepted as well.
    std::int64_t value = item.Int("value", std::numeric_limits<std::int32_t>::min(),
                                  std::numeric_limits<std::int32_t>::max());
    // The test for a positive value also keeps clamp valid, as its upper bound must not lie below
    // 0. Negative amounts are added unchanged.
    if (name == ServerFunctions::kEarnedStatistic && value > 0) {
      // Never more than the coins this week's "updateGC" credits brought.
      std::int64_t earned = context.store.StatisticValue(context.playerId, name, week);
      std::int64_t won =
          context.store.StatisticValue(context.playerId, ServerFunctions::kWonStatistic, week);
      // With 500 won and 300 already earned, a request for 350 adds 200; when nothing is left it
      // adds 0. Both totals are read again for each entry, so repeating the name in one request
      // does not gain more.
      value = std::clamp<std::int64_t>(won - earned, 0, value);
    }
    context.store.AddStatistic(context.playerId, name, week, value);
    board_.MarkChanged(name);
  }
  return Response::Success(nlohmann::json::object());
}

// Shared by the cached and the stored read so that both apply the same defaults and limits. The
// bounds keep start + count at 1,000,100 or less, well within an int.
BackendService::BoardQuery BackendService::ParseBoardQuery(const nlohmann::json& json) {
  Arguments args(json);
  BoardQuery query;
  query.name = StatisticName(args);
  query.start = static_cast<int>(args.OptionalInt("startPosition", 0, 1'000'000).value_or(0));
  query.count = static_cast<int>(
      args.OptionalInt("maxResultsCount", 1, kMaxLeaderboardRows).value_or(kMaxLeaderboardRows));
  return query;
}

std::string BackendService::BoardAnswer(const LeaderboardCache::Board& board,
                                        const BoardQuery& query) {
  return LeaderboardCache::AnswerText(board.rows, query.start, query.start + query.count,
                                      query.start, board.week);
}

// Reached when CachedBoardRead could not answer, because the ticket was not cached or the window
// goes past the cached rows.
Response BackendService::GetLeaderboard(const Context& context, const nlohmann::json& json) {
  BoardQuery query = ParseBoardQuery(json);
  std::int64_t week = CalendarTime::WeekIndex(context.now);
  if (query.start + query.count > LeaderboardCache::kCachedRows) {
    // These rows already begin at the asked position, so they are taken from index 0 while
    // query.start is passed on as the position of the first one. They are not cached.
    auto rows = context.store.Board(query.name, week, query.start, query.count);
    return Response::SuccessText(std::make_shared<const std::string>(
        LeaderboardCache::AnswerText(rows, 0, rows.size(), query.start, week)));
  }
  // The board may well be in memory even if the ticket was not, so it is looked up before the
  // store is read.
  LeaderboardCache::BoardPtr board = board_.Find(query.name, week);
  if (!board) {
    board = LeaderboardCache::MakeBoard(
        context.store.Board(query.name, week, 0, LeaderboardCache::kCachedRows), week);
    // Offered under the generation noted before this transaction began, so the cache can tell
    // whether a write was published in between.
    board_.Offer(query.name, board, context.boardGeneration);
  }
  if (query.start == 0 && query.count == LeaderboardCache::kCachedRows) {
    return Response::SuccessText(board->topText);
  }
  return Response::SuccessText(std::make_shared<const std::string>(BoardAnswer(*board, query)));
}

Response BackendService::UnlinkCustomId(const Context& context, const nlohmann::json& json) {
  std::string customId = Arguments(json).String("customId", kMaxCustomIdBytes, 1);
  Store::Player player = *context.store.PlayerById(context.playerId);
  // customId is optional, and an empty optional equals no string, so an account already unlinked
  // gets this failure too.
  if (player.customId != customId) {
    throw ApiError(ErrorCode::CustomIdNotLinked, "this custom id is not linked to the account");
  }
  context.store.ClearCustomId(player.id);
  return Response::Success(nlohmann::json::object());
}

// Runs outside Handle and so does its own begin, commit and rollback. Store exceptions reach the
// caller, and a conflict is not tried again.
void BackendService::SetTitleValue(const std::string& key, const std::string& value) {
  StorePool::Lease writer = pool_->Writer();
  Store& store = writer.store();
  store.BeginWrite();
  try {
    store.SetTitleValue(key, value);
    store.Commit();
  } catch (...) {
    store.Rollback();
    throw;
  }
}

// Gives nothing when the store has no value for the key; store errors are thrown to the caller
// after the rollback.
std::optional<std::string> BackendService::TitleValue(const std::string& key) {
  StorePool::Lease reader = pool_->Writer();
  Store& store = reader.store();
  store.BeginRead();
  std::optional<std::string> value;
  try {
    value = store.TitleValue(key);
    store.Commit();
  } catch (...) {
    store.Rollback();
    throw;
  }
  return value;
}

// Runs without a ticket and therefore without a rate charge. The collector works in the request's
// write transaction, so a failed batch is rolled back whole.
Response BackendService::CollectAnalytics(const Context& context, const nlohmann::json& args) {
  return Response::Success(collector_.Collect(context.store, args,
                                              CalendarTime::UnixSeconds(context.now)));
}

// Uses nothing from the context; the answer depends on the ad unit id, which must be 1 to 100
// bytes long.
Response BackendService::LoadRewardedAd(const Context&, const nlohmann::json& json) {
  return Response::Success(ads_.LoadRewardedAd(Arguments(json).String("adUnitId", 100, 1)));
}

}  // namespace server
