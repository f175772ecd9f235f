#pragma once
#include <memory>
#include <string>

#include "server/Store.h"

namespace pqxx {
class connection_base;
class transaction_base;
class result;
}  // namespace pqxx

namespace server {

// The store in a PostgreSQL database shared by any number of service processes, over one
// connection. Every query is a prepared statement. Each statement reads the data committed when
// it starts (reads run outside a transaction, writes in a READ COMMITTED one); a write
// transaction locks the rows it reads for a read-modify-write (ProfileOf, Balance, PlayerDatum),
// so concurrent requests on one player take turns. A transaction that loses a race (deadlock,
// a unique key taken meanwhile) throws StoreConflict; a lost connection throws
// StoreUnavailable and leaves the store Broken for good.
class PgStore final : public Store {
 public:
  // Connects to `url` ("postgresql://..." or key=value form). Throws StoreUnavailable.
  explicit PgStore(const std::string& url);
  ~PgStore() override;
  PgStore(const PgStore&) = delete;
  PgStore& operator=(const PgStore&) = delete;

  // Creates or upgrades the schema of `url`'s database: versioned steps, each run once and
  // recorded in schema_migrations. Several processes may start at once: an advisory lock lets
  // one migrate while the others wait and then find the steps done.
  static void Migrate(const std::string& url);

  // The connection broke; the store cannot be used again.
  bool Broken() const;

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
  void DeletePlayer(const std::string& id) override;

  void InsertSession(const std::string& ticketHash, const std::string& playerId,
                     std::int64_t createdAt, std::int64_t expiresAt) override;
  std::optional<Session> SessionByHash(const std::string& ticketHash) override;
  int PruneSessions(const std::string& playerId, int keep) override;

  std::optional<Profile> ProfileOf(const std::string& playerId) override;
  void InsertProfile(const Profile& profile) override;
  void SaveProfile(const Profile& profile) override;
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

  void AddStatistic(const std::string& playerId, const std::string& name, std::int64_t week,
                    std::int64_t delta) override;
  std::int64_t StatisticValue(const std::string& playerId, const std::string& name,
                              std::int64_t week) override;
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
  template <typename... Args>
  pqxx::result Run(const char* statement, Args&&... args);
  // Rethrows the exception being handled as the StoreError it means.
  [[noreturn]] void Translate();

  std::unique_ptr<pqxx::connection_base> connection_;
  std::unique_ptr<pqxx::transaction_base> transaction_;
  bool writing_ = false;
  bool broken_ = false;
};

}  // namespace server
