#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/AnalyticsEvent.h"

namespace server {

// The service's tables and every query on them, over one connection to one database. Not
// thread-safe: a store serves one request at a time (StorePool hands them out). Every call but
// the transaction control runs inside a transaction. SqliteStore and PgStore give the same
// answers; a write transaction on PgStore locks the rows it reads (see ProfileOf, Balance), so
// read-modify-write requests on one player take turns across processes.
class Store {
 public:
  // An account: one per custom id; kept as a tombstone after deletion so old tickets answer
  // "account deleted".
  struct Player {
    std::string id;
    std::optional<std::string> customId;  // absent after unlink or deletion
    std::string displayName;
    std::int64_t createdAt = 0;               // unix seconds
    std::optional<std::int64_t> lastLoginAt;  // unix seconds of the previous login
    bool deleted = false;
  };

  struct Session {
    std::string playerId;
    std::int64_t expiresAt = 0;  // unix seconds
    bool playerDeleted = false;  // the account is a tombstone
  };

  // The player record that "createNewUser" creates, plus the server-side balance and streak.
  struct Profile {
    std::string playerId;
    std::string userName;
    std::string emailId;
    std::string userCode;
    std::string referralCode;
    std::string facebookId;  // empty when not linked
    std::string accountCreatedTime;
    std::string acceptedTncVersion;
    std::string acceptedPrivacyPolicyVersion;
    std::string acceptedMarketingVersion;
    bool hasOptInToMarketing = false;
    int daysLoggedInCount = 0;
    int daysLoggedInStreak = 0;
    int currentLoggedInDay = 1;
    std::optional<std::int64_t> lastLoginDay;  // UTC day index of the last counted login
    std::string lastLoginDate;
    int referralReward = 0;
    std::optional<std::string> referredBy;
    std::int64_t gc = 0;
  };

  struct DataValue {
    std::string value;
    std::int64_t updatedAt = 0;  // unix seconds
  };

  // How much a player keeps in player data; bytes count keys and values.
  struct DataUsage {
    std::int64_t keys = 0;
    std::int64_t bytes = 0;
  };

  struct BoardRow {
    std::string playerId;
    std::string displayName;
    std::int64_t value = 0;
  };

  // A player's prize from a closed week's leaderboard.
  struct Prize {
    std::int64_t week = 0;
    int rank = 0;  // 1-based
    std::int64_t amount = 0;
    bool claimed = false;
  };

  virtual ~Store() = default;

  // Transaction control. A read transaction sees one consistent state of the database; a write
  // transaction is all or nothing.
  virtual void BeginRead() = 0;
  virtual void BeginWrite() = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;

  virtual std::optional<Player> PlayerById(const std::string& id) = 0;
  virtual std::optional<Player> PlayerByCustomId(const std::string& customId) = 0;
  virtual void InsertPlayer(const Player& player) = 0;
  virtual void SetLastLogin(const std::string& id, std::int64_t at) = 0;
  virtual void SetDisplayName(const std::string& id, const std::string& name) = 0;
  virtual void ClearCustomId(const std::string& id) = 0;
  // Erases everything the player owns and leaves a tombstone.
  virtual void DeletePlayer(const std::string& id) = 0;

  virtual void InsertSession(const std::string& ticketHash, const std::string& playerId,
                             std::int64_t createdAt, std::int64_t expiresAt) = 0;
  // The session and whether its account was deleted, in one lookup (it runs on every request).
  virtual std::optional<Session> SessionByHash(const std::string& ticketHash) = 0;
  // Keeps only the player's `keep` newest sessions; returns how many ended.
  virtual int PruneSessions(const std::string& playerId, int keep) = 0;

  // In a write transaction ProfileOf and Balance lock the row until the transaction ends, so a
  // read-modify-write of one player cannot lose another process's concurrent one.
  virtual std::optional<Profile> ProfileOf(const std::string& playerId) = 0;
  virtual void InsertProfile(const Profile& profile) = 0;
  // Writes every mutable field of `profile` back.
  virtual void SaveProfile(const Profile& profile) = 0;
  // The server-side coin balance; nothing when the player has no profile.
  virtual std::optional<std::int64_t> Balance(const std::string& playerId) = 0;
  virtual void SetBalance(const std::string& playerId, std::int64_t gc) = 0;
  // Notes that the player's coin change `changeId` is counted; false when it already was. The
  // newest kKeptCoinChanges ids per player are remembered.
  virtual bool RecordCoinChange(const std::string& playerId, const std::string& changeId) = 0;
  static constexpr int kKeptCoinChanges = 1000;
  virtual bool UserCodeTaken(const std::string& code) = 0;
  virtual std::optional<std::string> PlayerByReferralCode(const std::string& code) = 0;
  virtual std::optional<std::string> PlayerByFacebookId(const std::string& facebookId) = 0;

  virtual std::vector<std::pair<std::string, DataValue>> AllPlayerData(
      const std::string& playerId) = 0;
  virtual std::optional<DataValue> PlayerDatum(const std::string& playerId,
                                               const std::string& key) = 0;
  virtual void SetPlayerDatum(const std::string& playerId, const std::string& key,
                              const std::string& value, std::int64_t updatedAt) = 0;
  virtual DataUsage PlayerDataUsage(const std::string& playerId) = 0;

  virtual std::vector<std::pair<std::string, std::string>> AllTitleData() = 0;
  virtual std::optional<std::string> TitleValue(const std::string& key) = 0;
  virtual void SetTitleValue(const std::string& key, const std::string& value) = 0;

  // Adds `delta` to the player's total of `name` in `week`, saturating at the 32-bit range.
  virtual void AddStatistic(const std::string& playerId, const std::string& name, std::int64_t week,
                            std::int64_t delta) = 0;
  // The player's total of `name` in `week` (0 when none).
  virtual std::int64_t StatisticValue(const std::string& playerId, const std::string& name,
                                      std::int64_t week) = 0;
  // Rows `offset` .. `offset + limit - 1` of the week's board, highest first, ties by player id.
  virtual std::vector<BoardRow> Board(const std::string& name, std::int64_t week, int offset,
                                      int limit) = 0;

  // Closed weeks with a board of `name` (weeks before `beforeWeek`) not ranked yet, oldest
  // first.
  virtual std::vector<std::int64_t> UnrankedWeeks(const std::string& name,
                                                  std::int64_t beforeWeek) = 0;
  // Notes that `week` is ranked; false when it already was. On PgStore a second transaction
  // waits here for the first to end, so a week is ranked by one request only.
  virtual bool MarkWeekRanked(std::int64_t week, std::int64_t at) = 0;
  virtual void InsertPrize(const std::string& playerId, const Prize& prize) = 0;
  // The player's prizes, oldest week first.
  virtual std::vector<Prize> PrizesOf(const std::string& playerId) = 0;
  // Marks the player's prize of `week` claimed; false when there is none or it already was
  // (one statement: of two concurrent claims one wins).
  virtual bool ClaimPrize(const std::string& playerId, std::int64_t week, std::int64_t at) = 0;

  // Analytics events: each stored once by its uuid; false when one with that uuid already is.
  virtual bool InsertAnalyticsEvent(const AnalyticsEvent& event, std::int64_t receivedAt) = 0;
  // Every event with from <= time < to (ms), in the order stored. The scan and the count are
  // the operator's (reports over millions of events), not a request's: the transaction's time
  // limit no longer applies once they start.
  virtual void ScanAnalyticsEvents(std::optional<std::int64_t> fromMs,
                                   std::optional<std::int64_t> toMs,
                                   const std::function<void(const AnalyticsRow&)>& visit) = 0;
  virtual std::int64_t CountAnalyticsEvents() = 0;
};

}  // namespace server
