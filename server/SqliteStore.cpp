/*
 * Keeps players, sessions, profiles, player data, statistics and prizes in one SQLite file. A
 * store opened as the writer first brings the schema up to date. Callers then bracket their work
 * with BeginRead or BeginWrite and Commit or Rollback. The data methods open no transaction of
 * their own, so steps that belong together, such as recording a coin change and setting the
 * balance, hold together only inside the caller's bracket. Several writes use the count of changed
 * rows to tell the caller whether they took effect or found the work already done.
 */
#include "server/SqliteStore.h"

#include <iterator>
#include <string>

#include "server/StoreError.h"

namespace server {
namespace {

// Step i brings a file from version i to i + 1; the file keeps its version in user_version.
// Never edit a step that has shipped: add one.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE IF NOT EXISTS players (
  id TEXT PRIMARY KEY,
  custom_id TEXT UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  created_at INTEGER NOT NULL,
  last_login_at INTEGER,
  deleted INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(id),
  created_at INTEGER NOT NULL,
  expires_at INTEGER NOT NULL
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions(player_id, created_at);
CREATE TABLE IF NOT EXISTS profiles (
  player_id TEXT PRIMARY KEY REFERENCES players(id),
  user_name TEXT NOT NULL,
  email_id TEXT NOT NULL,
  user_code TEXT NOT NULL UNIQUE,
  referral_code TEXT NOT NULL UNIQUE,
  facebook_id TEXT UNIQUE,
  account_created_time TEXT NOT NULL,
  accepted_tnc_version TEXT NOT NULL,
  accepted_privacy_version TEXT NOT NULL,
  accepted_marketing_version TEXT NOT NULL,
  has_opt_in_marketing INTEGER NOT NULL,
  days_logged_in_count INTEGER NOT NULL,
  days_logged_in_streak INTEGER NOT NULL,
  current_logged_in_day INTEGER NOT NULL,
  last_login_day INTEGER,
  last_login_date TEXT NOT NULL,
  referral_reward INTEGER NOT NULL,
  referred_by TEXT,
  gc INTEGER NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS player_data (
  player_id TEXT NOT NULL REFERENCES players(id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  updated_at INTEGER NOT NULL,
  PRIMARY KEY (player_id, key)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS title_data (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS statistics (
  player_id TEXT NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  week INTEGER NOT NULL,
  value INTEGER NOT NULL,
  PRIMARY KEY (player_id, name, week)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS statistics_board ON statistics(name, week, value DESC, player_id);
)sql",
    R"sql(
CREATE TABLE IF NOT EXISTS coin_changes (
  player_id TEXT NOT NULL REFERENCES players(id),
  change_id TEXT NOT NULL,
  PRIMARY KEY (player_id, change_id)
);
)sql",
    // Logins within one second are told apart by the order they came in.
    R"sql(
ALTER TABLE sessions ADD COLUMN seq INTEGER NOT NULL DEFAULT 0;
DROP INDEX IF EXISTS sessions_by_player;
CREATE INDEX sessions_by_player ON sessions(player_id, created_at, seq);
)sql",
    SqliteAnalyticsTable::kSchema,
    // Closed leaderboard weeks, each ranked once, and the prizes they gave.
    R"sql(
CREATE TABLE IF NOT EXISTS ranked_weeks (
  week INTEGER PRIMARY KEY,
  ranked_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS leaderboard_prizes (
  player_id TEXT NOT NULL REFERENCES players(id),
  week INTEGER NOT NULL,
  rank INTEGER NOT NULL,
  amount INTEGER NOT NULL,
  claimed_at INTEGER,
  PRIMARY KEY (player_id, week)
) WITHOUT ROWID;
)sql",
};

// The order is a contract: ProfileOf reads these columns by position from 0, and BindProfile binds
// them from 1, so facebook_id is column 5 when read and parameter 6 when written. A new column has
// to be added here, in both of those, in the VALUES list of InsertProfile and in the SET list of
// SaveProfile.
constexpr const char* kProfileColumns =
    "player_id, user_name, email_id, user_code, referral_code, facebook_id, "
    "account_created_time, accepted_tnc_version, accepted_privacy_version, "
    "accepted_marketing_version, has_opt_in_marketing, days_logged_in_count, "
    "days_logged_in_streak, current_logged_in_day, last_login_day, last_login_date, "
    "referral_reward, referred_by, gc";

// Keeps NULL apart from an empty text, which a plain Text read would leave to the caller to sort
// out.
std::optional<std::string> OptionalText(Statement* row, int column) {
  if (row->IsNull(column)) return std::nullopt;
  return row->Text(column);
}

// Keeps NULL apart from 0, which is a valid value for a time or a day number.
std::optional<std::int64_t> OptionalInt(Statement* row, int column) {
  if (row->IsNull(column)) return std::nullopt;
  return row->Int(column);
}

// Expects the six columns in the order that PlayerById and PlayerByCustomId select them; both
// queries must change together with this.
Store::Player ReadPlayer(Statement* row) {
  Store::Player player;
  player.id = row->Text(0);
  player.customId = OptionalText(row, 1);
  player.displayName = row->Text(2);
  player.createdAt = row->Int(3);
  player.lastLoginAt = OptionalInt(row, 4);
  player.deleted = row->Int(5) != 0;
  return player;
}

// Binds the profile's fields in kProfileColumns order, starting at parameter 1.
void BindProfile(Statement* statement, const Store::Profile& p) {
  statement->BindText(1, p.playerId).BindText(2, p.userName).BindText(3, p.emailId);
  statement->BindText(4, p.userCode).BindText(5, p.referralCode);
  // In a Profile an empty id means that no account is linked. It is stored as NULL because a
  // UNIQUE column accepts many NULLs but only one empty string, so a second unlinked player could
  // not be saved otherwise.
  if (p.facebookId.empty()) {
    statement->BindNull(6);
  } else {
    statement->BindText(6, p.facebookId);
  }
  statement->BindText(7, p.accountCreatedTime).BindText(8, p.acceptedTncVersion);
  statement->BindText(9, p.acceptedPrivacyPolicyVersion).BindText(10, p.acceptedMarketingVersion);
  statement->BindInt(11, p.hasOptInToMarketing ? 1 : 0).BindInt(12, p.daysLoggedInCount);
  statement->BindInt(13, p.daysLoggedInStreak).BindInt(14, p.currentLoggedInDay);
  // NULL stands for a player who has no login day yet, which day 0 could not express.
  if (p.lastLoginDay) {
    statement->BindInt(15, *p.lastLoginDay);
  } else {
    statement->BindNull(15);
  }
  statement->BindText(16, p.lastLoginDate).BindInt(17, p.referralReward);
  if (p.referredBy) {
    statement->BindText(18, *p.referredBy);
  } else {
    statement->BindNull(18);
  }
  statement->BindInt(19, p.gc);
}

}  // namespace

SqliteStore::SqliteStore(const std::string& path, Database::Role role, bool fullSync)
    : db_(path, role, fullSync) {
  // Only the writer changes the schema; a store in another role relies on the writer having opened
  // the file before it.
  if (role == Database::Role::Writer) Migrate();
}

// Runs the steps the file still lacks, all in one transaction. A file at version 2 with five steps
// known runs kMigrations[2], [3] and [4] and ends at version 5; a new file starts at 0 and runs
// them all; a current file runs none.
void SqliteStore::Migrate() {
  // The immediate transaction makes a second process that opens the file wait, then find the
  // steps done.
  db_.Exec("BEGIN IMMEDIATE");
  try {
    std::int64_t version = 0;
    {
      // The inner block lets go of this statement before the schema steps and the COMMIT run.
      auto row = db_.Query("PRAGMA user_version");
      if (row->Step()) version = row->Int(0);
    }
    constexpr auto kLatest = static_cast<std::int64_t>(std::size(kMigrations));
    // A file with more steps than this program knows may have tables it would misread, so it is
    // refused before anything is written.
    if (version > kLatest) {
      throw StoreError("the database was written by a newer version (schema " +
                       std::to_string(version) + ")");
    }
    for (; version < kLatest; ++version) db_.Exec(kMigrations[version]);
    db_.Exec(("PRAGMA user_version = " + std::to_string(kLatest)).c_str());
    db_.Exec("COMMIT");
  } catch (...) {
    // Undoes the steps already run, so the next opening starts again from the old version. The
    // rethrow leaves the constructor, and no store comes into being.
    db_.Exec("ROLLBACK");
    throw;
  }
}

// A plain BEGIN takes no lock yet; SQLite fixes the snapshot at the first read, and later reads in
// the transaction see that same state.
void SqliteStore::BeginRead() {
  db_.Exec("BEGIN");
  db_.LimitTime(std::chrono::steady_clock::now() + kTransactionTimeLimit);
}
// IMMEDIATE takes the write lock at the start, so a request that reads first and writes later
// cannot find halfway that another writer got in between. The time limit is set after that, so
// waiting for the lock does not use it up.
void SqliteStore::BeginWrite() {
  db_.Exec("BEGIN IMMEDIATE");
  db_.LimitTime(std::chrono::steady_clock::now() + kTransactionTimeLimit);
}
void SqliteStore::Commit() {
  db_.LimitTime(std::nullopt);  // a commit is never cut off half way
  db_.Exec("COMMIT");
}
// The limit is lifted first so that a transaction that ran out of time can still be undone.
void SqliteStore::Rollback() {
  db_.LimitTime(std::nullopt);
  db_.Exec("ROLLBACK");
}

// Finds deleted players too, since their row stays; callers must look at the deleted flag.
std::optional<Store::Player> SqliteStore::PlayerById(const std::string& id) {
  auto row = db_.Query(
      "SELECT id, custom_id, display_name, created_at, last_login_at, deleted FROM players "
      "WHERE id = ?1");
  row->BindText(1, id);
  if (!row->Step()) return std::nullopt;
  return ReadPlayer(row.get());
}

// DeletePlayer and ClearCustomId set the column to NULL, so an id they released finds nobody and
// is free for a new player.
std::optional<Store::Player> SqliteStore::PlayerByCustomId(const std::string& customId) {
  auto row = db_.Query(
      "SELECT id, custom_id, display_name, created_at, last_login_at, deleted FROM players "
      "WHERE custom_id = ?1");
  row->BindText(1, customId);
  if (!row->Step()) return std::nullopt;
  return ReadPlayer(row.get());
}

// A new player starts without a last login and not deleted, whatever the argument holds in those
// two fields.
void SqliteStore::InsertPlayer(const Player& player) {
  auto insert = db_.Query(
      "INSERT INTO players (id, custom_id, display_name, created_at, last_login_at, deleted) "
      "VALUES (?1, ?2, ?3, ?4, NULL, 0)");
  insert->BindText(1, player.id);
  // An absent id must be NULL, because the column is UNIQUE and many players may have none.
  if (player.customId) {
    insert->BindText(2, *player.customId);
  } else {
    insert->BindNull(2);
  }
  insert->BindText(3, player.displayName).BindInt(4, player.createdAt);
  insert->Run();
}

// An unknown id changes no row and is not reported; the same holds for the other plain updates
// here.
void SqliteStore::SetLastLogin(const std::string& id, std::int64_t at) {
  auto update = db_.Query("UPDATE players SET last_login_at = ?2 WHERE id = ?1");
  update->BindText(1, id).BindInt(2, at);
  update->Run();
}

void SqliteStore::SetDisplayName(const std::string& id, const std::string& name) {
  auto update = db_.Query("UPDATE players SET display_name = ?2 WHERE id = ?1");
  update->BindText(1, id).BindText(2, name);
  update->Run();
}

void SqliteStore::ClearCustomId(const std::string& id) {
  auto update = db_.Query("UPDATE players SET custom_id = NULL WHERE id = ?1");
  update->BindText(1, id);
  update->Run();
}

// Empties the tables that hold the player's data but keeps the players row as a tombstone.
// Sessions stay as well: they refer to that row, and SessionByHash joins it to report the deleted
// flag, which is how an old ticket can be told from an unknown one. Clearing custom_id lets the
// same id start a new account. The statements depend on each other only through the caller's
// transaction.
void SqliteStore::DeletePlayer(const std::string& id) {
  for (const char* sql :
       {"DELETE FROM statistics WHERE player_id = ?1",
        "DELETE FROM coin_changes WHERE player_id = ?1",
        "DELETE FROM leaderboard_prizes WHERE player_id = ?1",
        "DELETE FROM player_data WHERE player_id = ?1", "DELETE FROM profiles WHERE player_id = ?1",
        "UPDATE players SET custom_id = NULL, display_name = '', deleted = 1 "
        "WHERE id = ?1"}) {
    auto statement = db_.Query(sql);
    statement->BindText(1, id);
    statement->Run();
  }
}

// Gives the session the next seq of its player: 1 for the first, otherwise the highest still
// stored plus one. Two logins in the same second might get 3 and 4, and PruneSessions then knows
// that 4 is the newer.
void SqliteStore::InsertSession(const std::string& ticketHash, const std::string& playerId,
                                std::int64_t createdAt, std::int64_t expiresAt) {
  auto insert = db_.Query(
      "INSERT INTO sessions (ticket_hash, player_id, created_at, expires_at, seq) "
      "VALUES (?1, ?2, ?3, ?4, "
      "(SELECT COALESCE(MAX(seq), 0) + 1 FROM sessions WHERE player_id = ?2))");
  insert->BindText(1, ticketHash).BindText(2, playerId).BindInt(3, createdAt);
  insert->BindInt(4, expiresAt);
  insert->Run();
}

// Returns expired sessions as well; the caller compares expiresAt with its own time. The join
// brings the deleted flag along, so one query settles both questions.
std::optional<Store::Session> SqliteStore::SessionByHash(const std::string& ticketHash) {
  auto row = db_.Query(
      "SELECT s.player_id, s.expires_at, p.deleted FROM sessions s "
      "JOIN players p ON p.id = s.player_id WHERE s.ticket_hash = ?1");
  row->BindText(1, ticketHash);
  if (!row->Step()) return std::nullopt;
  return Session{row->Text(0), row->Int(1), row->Int(2) != 0};
}

// Deletes all but the newest `keep` sessions and returns how many went: with 7 stored and keep 5,
// the two oldest go and the result is 2. Expired sessions count among those kept. A keep of 0 ends
// them all. A caller that caches sessions needs the count to know whether any ended.
int SqliteStore::PruneSessions(const std::string& playerId, int keep) {
  auto prune = db_.Query(
      "DELETE FROM sessions WHERE player_id = ?1 AND ticket_hash NOT IN ("
      "SELECT ticket_hash FROM sessions WHERE player_id = ?1 "
      "ORDER BY created_at DESC, seq DESC LIMIT ?2)");
  prune->BindText(1, playerId).BindInt(2, keep);
  prune->Run();
  return db_.Changes();
}

std::optional<Store::Profile> SqliteStore::ProfileOf(const std::string& playerId) {
  // Built once, at the first call, and reused after that.
  static const std::string sql =
      std::string("SELECT ") + kProfileColumns + " FROM profiles WHERE player_id = ?1";
  auto row = db_.Query(sql);
  row->BindText(1, playerId);
  if (!row->Step()) return std::nullopt;
  Profile p;
  p.playerId = row->Text(0);
  p.userName = row->Text(1);
  p.emailId = row->Text(2);
  p.userCode = row->Text(3);
  p.referralCode = row->Text(4);
  p.facebookId = row->Text(5);
  p.accountCreatedTime = row->Text(6);
  p.acceptedTncVersion = row->Text(7);
  p.acceptedPrivacyPolicyVersion = row->Text(8);
  p.acceptedMarketingVersion = row->Text(9);
  p.hasOptInToMarketing = row->Int(10) != 0;
  p.daysLoggedInCount = static_cast<int>(row->Int(11));
  p.daysLoggedInStreak = static_cast<int>(row->Int(12));
  p.currentLoggedInDay = static_cast<int>(row->Int(13));
  p.lastLoginDay = OptionalInt(row.get(), 14);
  p.lastLoginDate = row->Text(15);
  p.referralReward = static_cast<int>(row->Int(16));
  p.referredBy = OptionalText(row.get(), 17);
  p.gc = row->Int(18);
  return p;
}

// Needs the player's row to exist, and one player has one profile. Both codes and a linked
// Facebook id must be unused, as their columns are UNIQUE.
void SqliteStore::InsertProfile(const Profile& profile) {
  static const std::string sql = std::string("INSERT INTO profiles (") + kProfileColumns +
                                 ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, "
                                 "?13, ?14, ?15, ?16, ?17, ?18, ?19)";
  auto insert = db_.Query(sql);
  BindProfile(insert.get(), profile);
  insert->Run();
}

// Writes every column, gc included, so the profile must have been read in the same write
// transaction and after any SetBalance. If it was read with gc 500 and SetBalance then stored 450,
// saving it would put 500 back.
void SqliteStore::SaveProfile(const Profile& profile) {
  auto update = db_.Query(
      "UPDATE profiles SET user_name = ?2, email_id = ?3, user_code = ?4, referral_code = ?5, "
      "facebook_id = ?6, account_created_time = ?7, accepted_tnc_version = ?8, "
      "accepted_privacy_version = ?9, accepted_marketing_version = ?10, "
      "has_opt_in_marketing = ?11, days_logged_in_count = ?12, days_logged_in_streak = ?13, "
      "current_logged_in_day = ?14, last_login_day = ?15, last_login_date = ?16, "
      "referral_reward = ?17, referred_by = ?18, gc = ?19 WHERE player_id = ?1");
  // Parameter 1 is the player id, which is inserted as a value in InsertProfile but selects the
  // row here, so the same binding serves both.
  BindProfile(update.get(), profile);
  update->Run();
}

// Reads one column instead of the whole profile. An empty result means there is no profile, which
// differs from a balance of 0.
std::optional<std::int64_t> SqliteStore::Balance(const std::string& playerId) {
  auto row = db_.Query("SELECT gc FROM profiles WHERE player_id = ?1");
  row->BindText(1, playerId);
  if (!row->Step()) return std::nullopt;
  return row->Int(0);
}

// Stores the given amount as it is; adding, limits and refusal are up to the caller, who should
// read Balance in the same transaction.
void SqliteStore::SetBalance(const std::string& playerId, std::int64_t gc) {
  auto update = db_.Query("UPDATE profiles SET gc = ?2 WHERE player_id = ?1");
  update->BindText(1, playerId).BindInt(2, gc);
  update->Run();
}

// Answers true the first time a player sends a change id and false for a repeat, so the caller can
// skip a change already counted. It has to share a transaction with the balance update, or a
// failure between the two would lose the change or count it twice.
bool SqliteStore::RecordCoinChange(const std::string& playerId, const std::string& changeId) {
  auto insert =
      db_.Query("INSERT OR IGNORE INTO coin_changes (player_id, change_id) VALUES (?1, ?2)");
  insert->BindText(1, playerId).BindText(2, changeId);
  insert->Run();
  if (db_.Changes() == 0) return false;
  // A client resends only what it has not seen acknowledged, so old ids can go.
  auto prune = db_.Query(
      "DELETE FROM coin_changes WHERE player_id = ?1 AND rowid <= "
      "(SELECT rowid FROM coin_changes WHERE player_id = ?1 ORDER BY rowid DESC LIMIT 1 OFFSET "
      "?2)");
  // OFFSET skips the newest kKeptCoinChanges rows and lands on the next older one, which goes
  // along with everything before it. If three were kept and the player had rowids 11 to 14, the
  // subquery would give 11 and only that row would go. With no such row it gives NULL, and nothing
  // is deleted. The table must keep its rowid, as that is the only record of the order.
  prune->BindText(1, playerId).BindInt(2, kKeptCoinChanges);
  prune->Run();
  return true;
}

// Looks in both columns, so a code given out in one role is not given out again in the other.
bool SqliteStore::UserCodeTaken(const std::string& code) {
  auto row = db_.Query("SELECT 1 FROM profiles WHERE user_code = ?1 OR referral_code = ?1");
  row->BindText(1, code);
  return row->Step();
}

// The comparison is exact, case included, so the caller must bring the code into its stored form
// first.
std::optional<std::string> SqliteStore::PlayerByReferralCode(const std::string& code) {
  auto row = db_.Query("SELECT player_id FROM profiles WHERE referral_code = ?1");
  row->BindText(1, code);
  if (!row->Step()) return std::nullopt;
  return row->Text(0);
}

// Unlinked profiles hold NULL, which equals nothing in SQL, so they are never found here.
std::optional<std::string> SqliteStore::PlayerByFacebookId(const std::string& facebookId) {
  auto row = db_.Query("SELECT player_id FROM profiles WHERE facebook_id = ?1");
  row->BindText(1, facebookId);
  if (!row->Step()) return std::nullopt;
  return row->Text(0);
}

std::vector<std::pair<std::string, Store::DataValue>> SqliteStore::AllPlayerData(
    const std::string& playerId) {
  auto rows =
      db_.Query("SELECT key, value, updated_at FROM player_data WHERE player_id = ?1 ORDER BY key");
  rows->BindText(1, playerId);
  std::vector<std::pair<std::string, DataValue>> data;
  while (rows->Step()) data.emplace_back(rows->Text(0), DataValue{rows->Text(1), rows->Int(2)});
  return data;
}

std::optional<Store::DataValue> SqliteStore::PlayerDatum(const std::string& playerId,
                                                         const std::string& key) {
  auto row =
      db_.Query("SELECT value, updated_at FROM player_data WHERE player_id = ?1 AND key = ?2");
  row->BindText(1, playerId).BindText(2, key);
  if (!row->Step()) return std::nullopt;
  return DataValue{row->Text(0), row->Int(1)};
}

// Inserts the key or, when the player already has it, replaces its value and time. `excluded`
// names the row that could not be inserted.
void SqliteStore::SetPlayerDatum(const std::string& playerId, const std::string& key,
                                 const std::string& value, std::int64_t updatedAt) {
  auto upsert = db_.Query(
      "INSERT INTO player_data (player_id, key, value, updated_at) VALUES (?1, ?2, ?3, ?4) "
      "ON CONFLICT (player_id, key) DO UPDATE SET value = excluded.value, "
      "updated_at = excluded.updated_at");
  upsert->BindText(1, playerId).BindText(2, key).BindText(3, value).BindInt(4, updatedAt);
  upsert->Run();
}

// Counts keys and measures their size in bytes. LENGTH of a text counts characters, hence the
// casts: a value of "é" in UTF-8 counts 2, not 1. Without rows SUM is NULL, which COALESCE turns
// into 0.
Store::DataUsage SqliteStore::PlayerDataUsage(const std::string& playerId) {
  auto row = db_.Query(
      "SELECT COUNT(*), COALESCE(SUM(LENGTH(CAST(key AS BLOB)) + LENGTH(CAST(value AS BLOB))), 0) "
      "FROM player_data WHERE player_id = ?1");
  row->BindText(1, playerId);
  // An aggregate without GROUP BY gives exactly one row, even for a player with no data.
  row->Step();
  return DataUsage{row->Int(0), row->Int(1)};
}

std::vector<std::pair<std::string, std::string>> SqliteStore::AllTitleData() {
  auto rows = db_.Query("SELECT key, value FROM title_data ORDER BY key");
  std::vector<std::pair<std::string, std::string>> data;
  while (rows->Step()) data.emplace_back(rows->Text(0), rows->Text(1));
  return data;
}

std::optional<std::string> SqliteStore::TitleValue(const std::string& key) {
  auto row = db_.Query("SELECT value FROM title_data WHERE key = ?1");
  row->BindText(1, key);
  if (!row->Step()) return std::nullopt;
  return row->Text(0);
}

void SqliteStore::SetTitleValue(const std::string& key, const std::string& value) {
  auto upsert = db_.Query(
      "INSERT INTO title_data (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value");
  upsert->BindText(1, key).BindText(2, value);
  upsert->Run();
}

// Adds delta to the total, starting from it when there is none. The delta is clamped before the
// sum, so adding two 32-bit values cannot overflow the 64-bit arithmetic. With -100 stored and a
// delta of 3000000000, the delta becomes 2147483647 and the total 2147483547.
void SqliteStore::AddStatistic(const std::string& playerId, const std::string& name,
                               std::int64_t week, std::int64_t delta) {
  // Totals stay inside the 32-bit range that clients read them into.
  auto upsert = db_.Query(
      "INSERT INTO statistics (player_id, name, week, value) "
      "VALUES (?1, ?2, ?3, MIN(MAX(?4, -2147483648), 2147483647)) "
      "ON CONFLICT (player_id, name, week) DO UPDATE SET "
      "value = MIN(MAX(value + excluded.value, -2147483648), 2147483647)");
  upsert->BindText(1, playerId).BindText(2, name).BindInt(3, week).BindInt(4, delta);
  upsert->Run();
}

// A statistic never reported reads as 0, the same as one that stands at 0.
std::int64_t SqliteStore::StatisticValue(const std::string& playerId, const std::string& name,
                                         std::int64_t week) {
  auto row =
      db_.Query("SELECT value FROM statistics WHERE player_id = ?1 AND name = ?2 AND week = ?3");
  row->BindText(1, playerId).BindText(2, name).BindInt(3, week);
  return row->Step() ? row->Int(0) : 0;
}

// Players with equal values are ordered by id, so the order is fixed and pages read from the same
// state neither repeat nor skip a player. Offset 20 with limit 10 gives places 21 to 30. The
// statistics_board index has the same order, which spares sorting the whole board.
std::vector<Store::BoardRow> SqliteStore::Board(const std::string& name, std::int64_t week,
                                                int offset, int limit) {
  auto rows = db_.Query(
      "SELECT s.player_id, p.display_name, s.value FROM statistics s "
      "JOIN players p ON p.id = s.player_id "
      "WHERE s.name = ?1 AND s.week = ?2 ORDER BY s.value DESC, s.player_id LIMIT ?3 OFFSET ?4");
  // The SQL takes the limit before the offset, the reverse of this method's parameters.
  rows->BindText(1, name).BindInt(2, week).BindInt(3, limit).BindInt(4, offset);
  std::vector<BoardRow> board;
  while (rows->Step()) board.push_back({rows->Text(0), rows->Text(1), rows->Int(2)});
  return board;
}

// Lists weeks strictly before `beforeWeek`, oldest first. A week in which nobody has the statistic
// does not appear, so it is never marked as ranked either.
std::vector<std::int64_t> SqliteStore::UnrankedWeeks(const std::string& name,
                                                     std::int64_t beforeWeek) {
  auto rows = db_.Query(
      "SELECT DISTINCT week FROM statistics WHERE name = ?1 AND week < ?2 "
      "AND week NOT IN (SELECT week FROM ranked_weeks) ORDER BY week");
  rows->BindText(1, name).BindInt(2, beforeWeek);
  std::vector<std::int64_t> weeks;
  while (rows->Step()) weeks.push_back(rows->Int(0));
  return weeks;
}

// True only for the call that adds the week, so prizes given on true are given once. The mark and
// the prizes belong in one transaction; a mark alone would leave the week without prizes for good.
bool SqliteStore::MarkWeekRanked(std::int64_t week, std::int64_t at) {
  auto insert = db_.Query("INSERT OR IGNORE INTO ranked_weeks (week, ranked_at) VALUES (?1, ?2)");
  insert->BindInt(1, week).BindInt(2, at);
  insert->Run();
  return db_.Changes() > 0;
}

// The primary key allows one prize per player and week. NULL in claimed_at means not yet claimed,
// which ClaimPrize relies on.
void SqliteStore::InsertPrize(const std::string& playerId, const Prize& prize) {
  auto insert = db_.Query(
      "INSERT INTO leaderboard_prizes (player_id, week, rank, amount, claimed_at) "
      "VALUES (?1, ?2, ?3, ?4, NULL)");
  insert->BindText(1, playerId).BindInt(2, prize.week).BindInt(3, prize.rank);
  insert->BindInt(4, prize.amount);
  insert->Run();
}

// Returns claimed prizes too, oldest week first; the caller filters by the flag, which only says
// whether a claim time is stored.
std::vector<Store::Prize> SqliteStore::PrizesOf(const std::string& playerId) {
  auto rows = db_.Query(
      "SELECT week, rank, amount, claimed_at IS NOT NULL FROM leaderboard_prizes "
      "WHERE player_id = ?1 ORDER BY week");
  rows->BindText(1, playerId);
  std::vector<Prize> prizes;
  while (rows->Step()) {
    prizes.push_back(
        {rows->Int(0), static_cast<int>(rows->Int(1)), rows->Int(2), rows->Int(3) != 0});
  }
  return prizes;
}

// The test for NULL is part of the update itself, so a second claim changes no row and keeps the
// first claim's time. False covers both a prize already claimed and a week without one.
bool SqliteStore::ClaimPrize(const std::string& playerId, std::int64_t week, std::int64_t at) {
  auto update = db_.Query(
      "UPDATE leaderboard_prizes SET claimed_at = ?3 "
      "WHERE player_id = ?1 AND week = ?2 AND claimed_at IS NULL");
  update->BindText(1, playerId).BindInt(2, week).BindInt(3, at);
  update->Run();
  return db_.Changes() > 0;
}

bool SqliteStore::InsertAnalyticsEvent(const AnalyticsEvent& event, std::int64_t receivedAt) {
  return analytics_.Insert(event, receivedAt);
}

void SqliteStore::ScanAnalyticsEvents(std::optional<std::int64_t> fromMs,
                                      std::optional<std::int64_t> toMs,
                                      const std::function<void(const AnalyticsRow&)>& visit) {
  // The operator's report reads millions of events in one pass: no request's time limit.
  db_.LimitTime(std::nullopt);
  // The limit stays off for the rest of the transaction; the next BeginRead or BeginWrite sets a
  // new one.
  analytics_.Scan(fromMs, toMs, visit);
}

std::int64_t SqliteStore::CountAnalyticsEvents() {
  // COUNT(*) walks the whole table, so its time grows with the number of events.
  db_.LimitTime(std::nullopt);
  return analytics_.Count();
}

}  // namespace server
