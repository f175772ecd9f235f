#pragma once
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/AnalyticsCollector.h"
#include "server/AdNetwork.h"
#include "server/Clock.h"
#include "server/LeaderboardCache.h"
#include "server/RateLimiter.h"
#include "server/Request.h"
#include "server/Response.h"
#include "server/ServerFunctions.h"
#include "server/SessionCache.h"
#include "server/Store.h"
#include "server/StorePool.h"

namespace server {

// What one session ticket may send: a request costs one unit plus one for each whole 4 KiB of
// its body; a ticket may spend `rateBurst` units at once and earns `ratePerSecond` back. Off by
// default: the embedded service serves one player; lumora-backend turns it on.
struct RequestLimits {
  double ratePerSecond = 0;  // 0: no limit
  double rateBurst = 300;    // at least the cost of the largest body
};

struct ServiceOptions {
  std::string dbPath;                         // SQLite file, created when missing
  std::shared_ptr<const Clock> clock;         // null: the system clock
  bool fullSync = false;                      // see Database: true also survives power loss
  std::shared_ptr<StorePool> pool = nullptr;  // when set, the stores to serve from (dbPath unused)
  RequestLimits limits = {};
  // The deployment's keys that analytics batches must carry (AnalyticsCollector); empty
  // refuses every batch of that destination.
  std::string analyticsKey{};
  std::string attributionKey{};
  GameRules rules = {};  // the game's numbers checked against
  std::shared_ptr<FacebookVerifier> facebookVerifier = nullptr;  // null: links are refused
};

// The game backend: every operation of the HTTP API and of the embedded transport goes through
// Handle. Thread-safe. Each request runs in one store transaction (all or nothing: a failed
// request changes nothing). On SQLite, requests that write run one at a time on the writer
// connection, read-only ones run at the same time on reader connections, each on the last
// commit, and the top-100 leaderboard read is answered from memory (board and verified ticket
// cached) when it can be, without a transaction. On a shared database (PostgreSQL, several
// service processes) every request runs on a pooled connection beside the others, nothing is
// cached in the process, and a transaction that loses a race with another is run again. Every
// read sees every write answered before it began, whichever process answered it. A database
// that cannot be reached answers ServiceUnavailable until it is back.
//
// A Request names an operation and carries its arguments as a JSON object. All operations but
// the login need the session ticket the login returned. Arguments `playFabID`, `playFabId` and
// `currentPlayerId` (in the body or in a function's parameters) must name the caller, or the
// request is refused with OtherPlayerRefused. Bodies above kMaxBodyBytes, text that is not a
// JSON object, nesting deeper than 32 levels and wrongly typed arguments are refused with a
// Response failure; nothing is thrown.
//
// Operations (arguments -> result data); "?" marks an optional argument:
//  "loginWithCustomId" {customId (1..100 bytes), createAccount? (bool, default false)}
//      -> {playerId, newlyCreated, sessionTicket, lastLoginTime (ISO text of the previous
//         login, or null)}. Unknown id without createAccount: AccountNotFound (1001).
//         Tickets are 64 random hex characters, stored only as SHA-256, valid for 7 days; an
//         account keeps its 8 newest tickets.
//  "getAccountInfo" {} -> {playerId, customId (null once unlinked), displayName, created}
//  "updateDisplayName" {displayName (0..64 bytes)} -> {displayName}
//  "executeFunction" {functionName, functionParameter? (object)}
//      -> {functionName, functionResult}; the functions are documented in ServerFunctions.
//  "getPlayerData" {keys? (array of strings; absent: all)}
//      -> {data: {key: {value, lastUpdated (ISO text)}}}; missing keys are left out.
//  "updatePlayerData" {data: {key (1..100 bytes): string value}} -> {}
//  "getTitleData" {keys? (array of strings; absent: all)} -> {data: {key: value}}
//  "updatePlayerStatistics" {statistics: [{statisticName (1..64 bytes), value (32-bit)}]} -> {}
//      Each value is added to the caller's total for the current week (a week starts Monday
//      00:00 UTC); totals saturate at the 32-bit range.
//  "getLeaderboard" {statisticName, startPosition? (default 0), maxResultsCount? (1..100,
//      default 100)} -> {leaderboard: [{Position (0-based), PlayFabId, DisplayName, StatValue}],
//      weekStart ("YYYY-MM-DD")}; the current week, highest total first, ties by player id.
//  "unlinkCustomId" {customId} -> {}; CustomIdNotLinked unless it is the caller's custom id.
//  "collectAnalytics" {api_key, destination, events} -> {stored, repeated}; no ticket: the
//      batch carries the deployment's analytics key instead (AnalyticsCollector).
//  "loadRewardedAd" {adUnitId} -> a house video ad (see AdNetwork); no ticket needed. An
//      unknown ad unit: InvalidArguments; an unfilled request: NoFill (1400).
//
// A ticket of a deleted account gets AccountDeleted (1322); a function needing the player
// record before "createNewUser" gets ProfileDoesNotExist (1298).
class BackendService {
 public:
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;
  // Bounds on what one request may ask for and one player may keep (DataLimitExceeded and
  // StorageQuotaExceeded beyond them).
  static constexpr std::size_t kMaxKeysPerRequest = 100;
  static constexpr std::size_t kMaxValueBytes = 256 * 1024;
  static constexpr std::size_t kMaxStatisticsPerRequest = 32;
  static constexpr std::int64_t kMaxPlayerKeys = 500;
  static constexpr std::int64_t kPlayerDataQuotaBytes = 1 << 20;

  // Opens (or creates) the store. Throws StoreError when the file cannot be used.
  explicit BackendService(ServiceOptions options);

  // Serves one request.
  Response Handle(const Request& request);
  // True when operation `op` never writes (it may then run beside the writer).
  static bool IsReadOnly(const std::string& op);
  // True when `op` may run on the caller's thread beside any other request: reads always,
  // writes too when the store keeps concurrent writers apart itself.
  bool RunsBeside(const std::string& op) const;

  // Title data, for the command line; each call is its own transaction.
  void SetTitleValue(const std::string& key, const std::string& value);
  std::optional<std::string> TitleValue(const std::string& key);

 private:
  struct Context {
    Store& store;          // the writer, or a reader for read-only operations
    std::string playerId;  // the caller; empty for the login
    Clock::TimePoint now;
    // Cache generations noted before a reader's transaction began.
    std::uint64_t boardGeneration = 0;
    std::uint64_t sessionGeneration = 0;
    double cost = 1;  // rate-limit units of this request
  };
  struct BoardQuery {
    std::string name;
    int start = 0;
    int count = 0;
  };
  using Operation = Response (BackendService::*)(const Context&, const nlohmann::json&);
  struct OperationInfo {
    const char* name;
    Operation run;
    bool needsTicket;
    bool writes;
  };

  static const OperationInfo* FindOperation(const std::string& name);
  Response Dispatch(const Request& request);
  Response RunWrite(const OperationInfo& op, const std::string& ticket, const nlohmann::json& args,
                    double cost);
  Response RunRead(const OperationInfo& op, const std::string& ticket, const nlohmann::json& args,
                   double cost);
  // Spends the request's cost from the ticket's budget; throws RateLimited when it is spent.
  void ChargeTicket(const std::string& ticketHash, double cost, Clock::TimePoint now);
  Response Execute(const OperationInfo& op, Context& context, const std::string& ticket,
                   const nlohmann::json& args);
  Response ExecuteOnce(const OperationInfo& op, Context& context, const std::string& ticket,
                       const nlohmann::json& args, bool& conflict);
  Store::Session Authenticate(Context& context, const std::string& ticketHash);
  // The cached-leaderboard read without a transaction; nothing when it needs the store.
  std::optional<Response> CachedBoardRead(const std::string& ticket, const nlohmann::json& args,
                                          Clock::TimePoint now, double cost);
  static BoardQuery ParseBoardQuery(const nlohmann::json& args);
  std::string BoardAnswer(const LeaderboardCache::Board& board, const BoardQuery& query);

  Response Login(const Context& context, const nlohmann::json& args);
  Response GetAccountInfo(const Context& context, const nlohmann::json& args);
  Response UpdateDisplayName(const Context& context, const nlohmann::json& args);
  Response ExecuteFunction(const Context& context, const nlohmann::json& args);
  Response GetPlayerData(const Context& context, const nlohmann::json& args);
  Response UpdatePlayerData(const Context& context, const nlohmann::json& args);
  Response GetTitleData(const Context& context, const nlohmann::json& args);
  Response UpdatePlayerStatistics(const Context& context, const nlohmann::json& args);
  Response GetLeaderboard(const Context& context, const nlohmann::json& args);
  Response UnlinkCustomId(const Context& context, const nlohmann::json& args);
  Response CollectAnalytics(const Context& context, const nlohmann::json& args);
  Response LoadRewardedAd(const Context& context, const nlohmann::json& args);

  std::shared_ptr<const Clock> clock_;
  std::shared_ptr<StorePool> pool_;
  LeaderboardCache board_;
  SessionCache sessions_;
  RateLimiter rates_;
  AnalyticsCollector collector_;
  GameRules rules_;
  std::shared_ptr<FacebookVerifier> facebook_;
  AdNetwork ads_;
};

}  // namespace server
