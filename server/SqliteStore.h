#pragma once
#include <chrono>
#include <mutex>
#include <string>

#include "server/Database.h"
#include "server/SqliteAnalyticsTable.h"
#include "server/Store.h"

namespace server {

// The store in one SQLite file (WAL). One writer connection per file and any number of readers
// beside it; writes are serialised by WriterLock.
class SqliteStore final : public Store {
 public:
  // Opens `path`. A writer creates the file and brings its tables up to date; readers come
  // after it.
  SqliteStore(const std::string& path, Database::Role role, bool fullSync = false);

  // Statements of one transaction stop (StoreTimeout) once it has run this long: no request
  // holds the writer or a reader longer, and a stop never waits for one.
  static constexpr std::chrono::milliseconds kTransactionTimeLimit{2000};

  // Held by whoever writes through this store.
  std::mutex& WriterLock() { return db_.WriterLock(); }

  void BeginRead() override;
  void BeginWrite() override;
  void Commit() override;
  void Rollback() override;

  std::optional<Player> PlayerById(const std::string& id) override;
  std::optional<Player> PlayerByCustomId(const std::string& customId) override;
  void InsertPlayer(const Player& player) override;
  void SetLastLogin(const std::string& id, std::int64_t at) override;
  void SetDisplayName(const std::string& id, const std::string& name) override;
  void ClearCustomId(const std::string& id) override;
  // Erases everything the player owns and leaves a tombstone.
  void DeletePlayer(const std::string& id) override;

  void InsertSession(const std::string& ticketHash, const std::string& playerId,
                     std::int64_t createdAt, std::int64_t expiresAt) override;
  std::optional<Session> SessionByHash(const std::string& ticketHash) override;
  // Keeps only the player's `keep` newest sessions; returns how many ended.
  int PruneSessions(const std::string& playerId, int keep) override;

  // In a write transaction ProfileOf and Balance lock the row until the transaction ends, so a
  // read-modify-write of one player cannot lose another process's concurrent one.
  std::optional<Profile> ProfileOf(const std::string& playerId) override;
  void InsertProfile(const Profile& profile) override;
  // Writes every mutable field of `profile` back.
  void SaveProfile(const Profile& profile) override;
  // The server-side coin balance; nothing when the player has no profile.
  std::optional<std::int64_t> Balance(const std::string& playerId) override;
  void SetBalance(const std::string& playerId, std::int64_t gc) override;
  bool RecordCoinChange(const std::string& playerId, const std::string& changeId) override;
  bool UserCodeTaken(const std::string& code) override;
  std::optional<std::string> PlayerByReferralCode(const std::string& code) override;
  std::optional<std::string> PlayerByFacebookId(const std::string& facebookId) override;

  std::vector<std::pair<std::string, DataValue>> AllPlayerData(
      const std::string& playerId) override;
  std::optional<DataValue> PlayerDatum(const std::string& playerId,
                                       const std::string& key) override;
  void SetPlayerDatum(const std::string& playerId, const std::string& key, const std::string& value,
                      std::int64_t updatedAt) override;
  DataUsage PlayerDataUsage(const std::string& playerId) override;

  std::vector<std::pair<std::string, std::string>> AllTitleData() override;
  std::optional<std::string> TitleValue(const std::string& key) override;
  void SetTitleValue(const std::string& key, const std::string& value) override;

  // Adds `delta` to the player's total of `name` in `week`, saturating at the 32-bit range.
  void AddStatistic(const std::string& playerId, const std::string& name, std::int64_t week,
                    std::int64_t delta) override;
  std::int64_t StatisticValue(const std::string& playerId, const std::string& name,
                              std::int64_t week) override;
  // Rows `offset` .. `offset + limit - 1` of the week's board, highest first, ties by player id.
  std::vector<BoardRow> Board(const std::string& name, std::int64_t week, int offset,
                              int limit) override;

  std::vector<std::int64_t> UnrankedWeeks(const std::string& name,
                                          std::int64_t beforeWeek) override;
  bool MarkWeekRanked(std::int64_t week, std::int64_t at) override;
  void InsertPrize(const std::string& playerId, const Prize& prize) override;
  std::vector<Prize> PrizesOf(const std::string& playerId) override;
  bool ClaimPrize(const std::string& playerId, std::int64_t week, std::int64_t at) override;

  bool InsertAnalyticsEvent(const AnalyticsEvent& event, std::int64_t receivedAt) override;
  void ScanAnalyticsEvents(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs,
                           const std::function<void(const AnalyticsRow&)>& visit) override;
  std::int64_t CountAnalyticsEvents() override;

 private:
  void Migrate();

  Database db_;
  SqliteAnalyticsTable analytics_{db_};
};

}  // namespace server
