#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/Database.h"

namespace server {

// The service's tables and every query on them. Not thread-safe: BackendService serialises.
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

  struct BoardRow {
    std::string playerId;
    std::string displayName;
    std::int64_t value = 0;
  };

  // Opens `path`. A writer creates the file and its tables; readers come after it.
  Store(const std::string& path, Database::Role role, bool fullSync = false);

  // Held by whoever writes through this store.
  std::mutex& WriterLock() { return db_.WriterLock(); }
  // Transaction control; a write transaction takes the write lock at once.
  void BeginRead();
  void BeginWrite();
  void Commit();
  void Rollback();

  std::optional<Player> PlayerById(const std::string& id);
  std::optional<Player> PlayerByCustomId(const std::string& customId);
  void InsertPlayer(const Player& player);
  void SetLastLogin(const std::string& id, std::int64_t at);
  void SetDisplayName(const std::string& id, const std::string& name);
  void ClearCustomId(const std::string& id);
  // Erases everything the player owns and leaves a tombstone.
  void DeletePlayer(const std::string& id);

  void InsertSession(const std::string& ticketHash, const std::string& playerId,
                     std::int64_t createdAt, std::int64_t expiresAt);
  std::optional<Session> SessionByHash(const std::string& ticketHash);
  // Keeps only the player's `keep` newest sessions; returns how many ended.
  int PruneSessions(const std::string& playerId, int keep);

  std::optional<Profile> ProfileOf(const std::string& playerId);
  void InsertProfile(const Profile& profile);
  // Writes every mutable field of `profile` back.
  void SaveProfile(const Profile& profile);
  // The server-side coin balance; nothing when the player has no profile.
  std::optional<std::int64_t> Balance(const std::string& playerId);
  void SetBalance(const std::string& playerId, std::int64_t gc);
  // Notes that the player's coin change `changeId` is counted; false when it already was. The
  // newest kKeptCoinChanges ids per player are remembered.
  bool RecordCoinChange(const std::string& playerId, const std::string& changeId);
  static constexpr int kKeptCoinChanges = 1000;
  bool UserCodeTaken(const std::string& code);
  std::optional<std::string> PlayerByReferralCode(const std::string& code);
  std::optional<std::string> PlayerByFacebookId(const std::string& facebookId);

  std::vector<std::pair<std::string, DataValue>> AllPlayerData(const std::string& playerId);
  std::optional<DataValue> PlayerDatum(const std::string& playerId, const std::string& key);
  void SetPlayerDatum(const std::string& playerId, const std::string& key, const std::string& value,
                      std::int64_t updatedAt);

  std::vector<std::pair<std::string, std::string>> AllTitleData();
  std::optional<std::string> TitleValue(const std::string& key);
  void SetTitleValue(const std::string& key, const std::string& value);

  // Adds `delta` to the player's total of `name` in `week`, saturating at the 32-bit range.
  void AddStatistic(const std::string& playerId, const std::string& name, std::int64_t week,
                    std::int64_t delta);
  // Rows `offset` .. `offset + limit - 1` of the week's board, highest first, ties by player id.
  std::vector<BoardRow> Board(const std::string& name, std::int64_t week, int offset, int limit);

 private:
  Database db_;
};

}  // namespace server
