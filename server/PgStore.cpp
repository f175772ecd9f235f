/*
 * Stores the game's data in PostgreSQL through libpqxx, one connection per store object. Migrate
 * brings the schema up to date on a connection of its own, and the constructor then prepares the
 * statements that the data methods call by name. BeginRead or BeginWrite opens a transaction, the
 * data methods go through Run, and Commit or Rollback ends it. The flag `writing_` makes some
 * reads take locks inside a write, so that a value read there can be changed and saved without
 * losing another writer's update. Translate turns libpqxx exceptions into the store's own errors
 * and records a lost connection in `broken_`.
 */
#include "server/PgStore.h"

#include <pqxx/pqxx>

#include <iterator>
#include <limits>
#include <string_view>

#include "server/StoreError.h"

namespace server {
namespace {

// Step i brings a database from version i to i + 1; schema_migrations lists the steps done.
// Never edit a step that has shipped: add one. Text that is ordered or compared for ties is in
// the "C" collation, so that answers match SQLite's byte order whatever the cluster's locale.
constexpr const char* kMigrations[] = {
    R"sql(
CREATE TABLE players (
  id TEXT COLLATE "C" PRIMARY KEY,
  custom_id TEXT UNIQUE,
  display_name TEXT NOT NULL DEFAULT '',
  created_at BIGINT NOT NULL,
  last_login_at BIGINT,
  deleted BOOLEAN NOT NULL DEFAULT FALSE
);
-- seq tells logins within one second apart by the order they came in.
CREATE TABLE sessions (
  ticket_hash TEXT COLLATE "C" PRIMARY KEY,
  player_id TEXT COLLATE "C" NOT NULL REFERENCES players(id),
  created_at BIGINT NOT NULL,
  expires_at BIGINT NOT NULL,
  seq BIGSERIAL NOT NULL
);
CREATE INDEX sessions_by_player ON sessions(player_id, created_at, seq);
CREATE TABLE profiles (
  player_id TEXT COLLATE "C" PRIMARY KEY REFERENCES players(id),
  user_name TEXT NOT NULL,
  email_id TEXT NOT NULL,
  user_code TEXT NOT NULL UNIQUE,
  referral_code TEXT NOT NULL UNIQUE,
  facebook_id TEXT UNIQUE,
  account_created_time TEXT NOT NULL,
  accepted_tnc_version TEXT NOT NULL,
  accepted_privacy_version TEXT NOT NULL,
  accepted_marketing_version TEXT NOT NULL,
  has_opt_in_marketing BOOLEAN NOT NULL,
  days_logged_in_count INTEGER NOT NULL,
  days_logged_in_streak INTEGER NOT NULL,
  current_logged_in_day INTEGER NOT NULL,
  last_login_day BIGINT,
  last_login_date TEXT NOT NULL,
  referral_reward INTEGER NOT NULL,
  referred_by TEXT,
  gc BIGINT NOT NULL
);
CREATE TABLE player_data (
  player_id TEXT COLLATE "C" NOT NULL REFERENCES players(id),
  key TEXT COLLATE "C" NOT NULL,
  value TEXT NOT NULL,
  updated_at BIGINT NOT NULL,
  PRIMARY KEY (player_id, key)
);
CREATE TABLE title_data (
  key TEXT COLLATE "C" PRIMARY KEY,
  value TEXT NOT NULL
);
CREATE TABLE statistics (
  player_id TEXT COLLATE "C" NOT NULL REFERENCES players(id),
  name TEXT COLLATE "C" NOT NULL,
  week BIGINT NOT NULL,
  value BIGINT NOT NULL,
  PRIMARY KEY (player_id, name, week)
);
-- The board reads its top rows straight off this index, highest first, ties by player id.
CREATE INDEX statistics_board ON statistics(name, week, value DESC, player_id);
)sql",
    R"sql(
CREATE TABLE coin_changes (
  seq BIGSERIAL NOT NULL,
  player_id TEXT COLLATE "C" NOT NULL REFERENCES players(id),
  change_id TEXT COLLATE "C" NOT NULL,
  PRIMARY KEY (player_id, change_id)
);
CREATE INDEX coin_changes_by_age ON coin_changes(player_id, seq);
)sql",
    // The analytics events (AnalyticsCollector, AnalyticsReport).
    R"sql(
CREATE TABLE analytics_events (
  id BIGSERIAL PRIMARY KEY,
  uuid TEXT COLLATE "C" NOT NULL UNIQUE,
  destination INTEGER NOT NULL,
  event_type TEXT NOT NULL,
  time_ms BIGINT NOT NULL,
  device_id TEXT NOT NULL,
  player_id TEXT NOT NULL,
  session_id BIGINT NOT NULL,
  label TEXT NOT NULL,
  status TEXT NOT NULL,
  result TEXT NOT NULL,
  amount BIGINT NOT NULL,
  properties TEXT NOT NULL,
  user_properties TEXT NOT NULL,
  received_at BIGINT NOT NULL
);
)sql",
    // Closed leaderboard weeks, each ranked once, and the prizes they gave.
    R"sql(
CREATE TABLE ranked_weeks (
  week BIGINT PRIMARY KEY,
  ranked_at BIGINT NOT NULL
);
CREATE TABLE leaderboard_prizes (
  player_id TEXT COLLATE "C" NOT NULL REFERENCES players(id),
  week BIGINT NOT NULL,
  rank INTEGER NOT NULL,
  amount BIGINT NOT NULL,
  claimed_at BIGINT,
  PRIMARY KEY (player_id, week)
);
)sql",
};

// Taken by the migrating process; any 64-bit number the database's other users do not take.
constexpr std::int64_t kMigrationLockKey = 0x4c756d6f72614d69;  // "LumoraMi"

// ReadPlayer takes these columns by position, 0 to 5: a change of order here has to be made there
// too.
constexpr const char* kPlayerColumns =
    "id, custom_id, display_name, created_at, last_login_at, deleted";
// One order serves three places: the SELECTs that ProfileOf reads by position, the INSERT with its
// $1 to $19, and the values that WithProfileValues passes. The UPDATE in save_profile spells out
// the same order by hand, with player_id as $1 in its WHERE clause. A new column has to be added
// to all of them at the same place.
constexpr const char* kProfileColumns =
    "player_id, user_name, email_id, user_code, referral_code, facebook_id, "
    "account_created_time, accepted_tnc_version, accepted_privacy_version, "
    "accepted_marketing_version, has_opt_in_marketing, days_logged_in_count, "
    "days_logged_in_streak, current_logged_in_day, last_login_day, last_login_date, "
    "referral_reward, referred_by, gc";

// The text is a std::string because some statements are put together from the column lists above;
// the name is what Run is given.
struct StatementText {
  const char* name;
  std::string sql;
};

// Built once, on the first call, and shared by every connection. A name that Run uses but this
// list lacks fails only when that statement is executed, not at compile time.
const std::vector<StatementText>& Statements() {
  static const std::vector<StatementText> kStatements = {
      {"player_by_id", std::string("SELECT ") + kPlayerColumns + " FROM players WHERE id = $1"},
      {"player_by_custom_id",
       std::string("SELECT ") + kPlayerColumns + " FROM players WHERE custom_id = $1"},
      {"insert_player",
       "INSERT INTO players (id, custom_id, display_name, created_at, last_login_at, deleted) "
       "VALUES ($1, $2, $3, $4, NULL, FALSE)"},
      {"set_last_login", "UPDATE players SET last_login_at = $2 WHERE id = $1"},
      {"set_display_name", "UPDATE players SET display_name = $2 WHERE id = $1"},
      {"clear_custom_id", "UPDATE players SET custom_id = NULL WHERE id = $1"},
      {"delete_statistics", "DELETE FROM statistics WHERE player_id = $1"},
      {"delete_coin_changes", "DELETE FROM coin_changes WHERE player_id = $1"},
      {"delete_prizes", "DELETE FROM leaderboard_prizes WHERE player_id = $1"},
      {"delete_player_data", "DELETE FROM player_data WHERE player_id = $1"},
      {"delete_profile", "DELETE FROM profiles WHERE player_id = $1"},
      {"tombstone_player",
       "UPDATE players SET custom_id = NULL, display_name = '', deleted = TRUE WHERE id = $1"},
      {"insert_session",
       "INSERT INTO sessions (ticket_hash, player_id, created_at, expires_at) "
       "VALUES ($1, $2, $3, $4)"},
      {"session_by_hash",
       "SELECT s.player_id, s.expires_at, p.deleted FROM sessions s "
       "JOIN players p ON p.id = s.player_id WHERE s.ticket_hash = $1"},
      {"prune_sessions",
       "DELETE FROM sessions WHERE player_id = $1 AND ticket_hash NOT IN ("
       "SELECT ticket_hash FROM sessions WHERE player_id = $1 "
       "ORDER BY created_at DESC, seq DESC LIMIT $2)"},
      {"profile", std::string("SELECT ") + kProfileColumns + " FROM profiles WHERE player_id = $1"},
      {"profile_locked",
       std::string("SELECT ") + kProfileColumns + " FROM profiles WHERE player_id = $1 FOR UPDATE"},
      {"insert_profile", std::string("INSERT INTO profiles (") + kProfileColumns +
                             ") VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, "
                             "$14, $15, $16, $17, $18, $19)"},
      {"save_profile",
       "UPDATE profiles SET user_name = $2, email_id = $3, user_code = $4, referral_code = $5, "
       "facebook_id = $6, account_created_time = $7, accepted_tnc_version = $8, "
       "accepted_privacy_version = $9, accepted_marketing_version = $10, "
       "has_opt_in_marketing = $11, days_logged_in_count = $12, days_logged_in_streak = $13, "
       "current_logged_in_day = $14, last_login_day = $15, last_login_date = $16, "
       "referral_reward = $17, referred_by = $18, gc = $19 WHERE player_id = $1"},
      {"balance", "SELECT gc FROM profiles WHERE player_id = $1"},
      {"balance_locked", "SELECT gc FROM profiles WHERE player_id = $1 FOR UPDATE"},
      {"set_balance", "UPDATE profiles SET gc = $2 WHERE player_id = $1"},
      {"record_coin_change",
       "INSERT INTO coin_changes (player_id, change_id) VALUES ($1, $2) ON CONFLICT DO NOTHING"},
      {"prune_coin_changes",
       "DELETE FROM coin_changes WHERE player_id = $1 AND seq <= (SELECT seq FROM coin_changes "
       "WHERE player_id = $1 ORDER BY seq DESC LIMIT 1 OFFSET $2)"},
      {"user_code_taken", "SELECT 1 FROM profiles WHERE user_code = $1 OR referral_code = $1"},
      {"player_by_referral_code", "SELECT player_id FROM profiles WHERE referral_code = $1"},
      {"player_by_facebook_id", "SELECT player_id FROM profiles WHERE facebook_id = $1"},
      {"all_player_data",
       "SELECT key, value, updated_at FROM player_data WHERE player_id = $1 ORDER BY key"},
      {"player_datum",
       "SELECT value, updated_at FROM player_data WHERE player_id = $1 AND key = $2"},
      {"player_datum_locked",
       "SELECT value, updated_at FROM player_data WHERE player_id = $1 AND key = $2 FOR UPDATE"},
      {"set_player_datum",
       "INSERT INTO player_data (player_id, key, value, updated_at) VALUES ($1, $2, $3, $4) "
       "ON CONFLICT (player_id, key) DO UPDATE SET value = EXCLUDED.value, "
       "updated_at = EXCLUDED.updated_at"},
      {"player_data_usage",
       "SELECT COUNT(*), COALESCE(SUM(octet_length(key) + octet_length(value)), 0) "
       "FROM player_data WHERE player_id = $1"},
      // Held to the end of the transaction: quota checks of one player's writes take turns.
      {"lock_player_data", "SELECT pg_advisory_xact_lock(hashtextextended($1, 1))"},
      {"all_title_data", "SELECT key, value FROM title_data ORDER BY key"},
      {"title_value", "SELECT value FROM title_data WHERE key = $1"},
      {"set_title_value",
       "INSERT INTO title_data (key, value) VALUES ($1, $2) "
       "ON CONFLICT (key) DO UPDATE SET value = EXCLUDED.value"},
      // One statement: concurrent additions to one total queue on its row, none is lost.
      {"add_statistic",
       "INSERT INTO statistics (player_id, name, week, value) "
       "VALUES ($1, $2, $3, LEAST(GREATEST($4::BIGINT, -2147483648), 2147483647)) "
       "ON CONFLICT (player_id, name, week) DO UPDATE SET "
       "value = LEAST(GREATEST(statistics.value + EXCLUDED.value, -2147483648), 2147483647)"},
      {"statistic_value",
       "SELECT value FROM statistics WHERE player_id = $1 AND name = $2 AND week = $3"},
      {"board",
       "SELECT s.player_id, p.display_name, s.value FROM statistics s "
       "JOIN players p ON p.id = s.player_id "
       "WHERE s.name = $1 AND s.week = $2 ORDER BY s.value DESC, s.player_id LIMIT $3 OFFSET $4"},
      {"unranked_weeks",
       "SELECT DISTINCT week FROM statistics WHERE name = $1 AND week < $2 "
       "AND week NOT IN (SELECT week FROM ranked_weeks) ORDER BY week"},
      // A concurrent insert of the same week waits for this transaction, then inserts nothing.
      {"mark_week_ranked",
       "INSERT INTO ranked_weeks (week, ranked_at) VALUES ($1, $2) ON CONFLICT DO NOTHING"},
      {"insert_prize",
       "INSERT INTO leaderboard_prizes (player_id, week, rank, amount, claimed_at) "
       "VALUES ($1, $2, $3, $4, NULL)"},
      {"prizes_of",
       "SELECT week, rank, amount, claimed_at IS NOT NULL FROM leaderboard_prizes "
       "WHERE player_id = $1 ORDER BY week"},
      {"claim_prize",
       "UPDATE leaderboard_prizes SET claimed_at = $3 "
       "WHERE player_id = $1 AND week = $2 AND claimed_at IS NULL"},
      {"insert_analytics_event",
       "INSERT INTO analytics_events (uuid, destination, event_type, time_ms, device_id, "
       "player_id, session_id, label, status, result, amount, properties, user_properties, "
       "received_at) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14) "
       "ON CONFLICT (uuid) DO NOTHING"},
      // Read in pages of rows after the last id seen, so that a large table never sits in memory.
      {"scan_analytics_events",
       "SELECT id, destination, event_type, time_ms, device_id, session_id, label, status, "
       "result, amount FROM analytics_events WHERE time_ms >= $1 AND time_ms < $2 AND id > $3 "
       "ORDER BY id LIMIT 50000"},
      {"count_analytics_events", "SELECT COUNT(*) FROM analytics_events"},
  };
  return kStatements;
}

// PostgreSQL text cannot hold NUL, and libpq would cut the value there: refuse instead of
// storing something else than was sent.
void CheckValue(const std::string& text) {
  // The search covers the whole std::string, including what lies behind a first NUL, which a C
  // string function would not see.
  if (text.find('\0') != std::string::npos) {
    throw StoreError("text with a NUL character cannot be stored");
  }
}
// Arguments of other types than std::string, such as numbers and flags, end up here and pass, so
// Run can check a mixed list of parameters with one expression.
template <typename T>
void CheckValue(const T&) {}

// A nullable parameter: null, or the text of the value.
class Nullable {
 public:
  // Explicit, as is the one below, so that a value becomes a nullable parameter only where the
  // caller says so.
  explicit Nullable(const std::optional<std::string>& value) : value_(value) {}
  // The number travels as decimal text, 19000 as "19000"; PostgreSQL converts it to the type that
  // the prepared statement gives the parameter.
  explicit Nullable(const std::optional<std::int64_t>& value) {
    if (value) value_ = std::to_string(*value);
  }
  // A null pointer is sent as SQL NULL. Any other pointer refers to the text held by this object,
  // so the Nullable has to outlive the Run call that uses it; that is why callers give it a name
  // first.
  const char* get() const { return value_ ? value_->c_str() : nullptr; }

 private:
  std::optional<std::string> value_;
};

// The test for null comes first because converting a null field to std::string throws. An empty
// string stays an empty string and is not mistaken for null.
std::optional<std::string> OptionalText(const pqxx::field& field) {
  if (field.is_null()) return std::nullopt;
  return field.as<std::string>();
}

std::optional<std::int64_t> OptionalInt(const pqxx::field& field) {
  if (field.is_null()) return std::nullopt;
  return field.as<std::int64_t>();
}

// Expects a row selected with kPlayerColumns. Columns 1 and 4, the custom id and the last login,
// may be null and stay optional.
Store::Player ReadPlayer(const pqxx::row& row) {
  Store::Player player;
  player.id = row[0].as<std::string>();
  player.customId = OptionalText(row[1]);
  player.displayName = row[2].as<std::string>();
  player.createdAt = row[3].as<std::int64_t>();
  player.lastLoginAt = OptionalInt(row[4]);
  player.deleted = row[5].as<bool>();
  return player;
}

// Compares only the start of the SQLSTATE, since `rfind(prefix, 0) == 0` means "begins with".
// "57P01" (shut down by an administrator) counts as a loss, while "57014" (a cancelled query)
// shares only "57" and does not, so the connection stays in use.
bool IsConnectionLoss(const pqxx::sql_error& error) {
  // 08: connection exception; 57P: the server is shutting down or restarting.
  const std::string& state = error.sqlstate();
  return state.rfind("08", 0) == 0 || state.rfind("57P", 0) == 0;
}

}  // namespace

// Needs a migrated database: PostgreSQL looks up the tables of a statement when it prepares it. A
// failed preparation is therefore reported as StoreUnavailable too, just like a failed connect.
PgStore::PgStore(const std::string& url) {
  try {
    connection_ = std::make_unique<pqxx::connection>(url);
    for (const auto& statement : Statements()) connection_->prepare(statement.name, statement.sql);
  } catch (const std::exception& error) {
    throw StoreUnavailable(std::string("cannot connect to PostgreSQL: ") + error.what());
  }
}

// The transaction refers to the connection and has to go first. One that is still open is rolled
// back by its destructor.
PgStore::~PgStore() {
  transaction_.reset();
  connection_.reset();
}

// Works in a fixed order: take the lock, make sure the version table exists, read the version, run
// the missing steps, unlock. The blocks end each transaction object before the next begins, since
// a libpqxx connection allows only one at a time. The advisory lock belongs to the session, so it
// outlasts those transactions. If a step throws, closing the connection releases the lock.
void PgStore::Migrate(const std::string& url) {
  try {
    pqxx::connection connection(url);
    {
      pqxx::nontransaction lock(connection);
      // Held by this session until it unlocks or disconnects: a process killed mid-migration
      // leaves nothing locked, and its unfinished step rolled back.
      lock.exec_params("SELECT pg_advisory_lock($1)", kMigrationLockKey);
      lock.exec(
          "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY, "
          "applied_at TIMESTAMPTZ NOT NULL DEFAULT now())");
    }
    // Read only after the lock is held: a process that had to wait for another one sees the steps
    // that one finished and does not run them again.
    int done = 0;
    {
      pqxx::read_transaction read(connection);
      done = read.exec1("SELECT COALESCE(MAX(version), 0) FROM schema_migrations")[0].as<int>();
    }
    // The schema version this program knows equals the number of steps in kMigrations.
    constexpr int kLatest = static_cast<int>(std::size(kMigrations));
    // Stops before touching a schema that has more steps than this program knows.
    if (done > kLatest) {
      throw StoreError("the database was written by a newer version (schema " +
                       std::to_string(done) + ")");
    }
    // With `done` at 2 and four steps, the loop runs kMigrations[2] and kMigrations[3] and records
    // versions 3 and 4.
    for (int version = done; version < kLatest; ++version) {
      // A step and its version row commit together, so a failure leaves neither behind, and the
      // next start repeats just that step. Steps that committed earlier stay.
      pqxx::work step(connection);
      step.exec(kMigrations[version]);
      step.exec_params("INSERT INTO schema_migrations (version) VALUES ($1)", version + 1);
      step.commit();
    }
    pqxx::nontransaction unlock(connection);
    unlock.exec_params("SELECT pg_advisory_unlock($1)", kMigrationLockKey);
  } catch (const pqxx::broken_connection& error) {
    throw StoreUnavailable(std::string("cannot reach PostgreSQL: ") + error.what());
  } catch (const StoreError&) {
    // Lets the error about a newer schema through with its own text, which the handler below would
    // otherwise wrap as a failed migration.
    throw;
  } catch (const std::exception& error) {
    throw StoreError(std::string("schema migration failed: ") + error.what());
  }
}

// Two sources are needed: `broken_` remembers a loss that the server announced in an error,
// perhaps while the connection still looks open, and `is_open` shows one that libpqxx noticed.
// PgPool asks this when a lease ends, to choose between keeping the store and closing it.
bool PgStore::Broken() const {
  return broken_ || !connection_->is_open();
}

// Call it only from inside a catch block: the bare `throw` picks up the exception being handled,
// and without one the program would terminate. It never returns normally, which is why Run needs
// no return after it. The handlers go from special to general, because the rollback and unique
// violation errors are kinds of sql_error and would be swallowed by it if that came first.
void PgStore::Translate() {
  try {
    throw;
  } catch (const StoreError&) {
    throw;
  } catch (const pqxx::broken_connection& error) {
    broken_ = true;
    throw StoreUnavailable(std::string("lost the PostgreSQL connection: ") + error.what());
  } catch (const pqxx::in_doubt_error& error) {
    // The connection died while COMMIT was under way, so the changes may or may not have been
    // kept. A caller that repeats the work has to allow for both.
    broken_ = true;
    throw StoreUnavailable(std::string("lost the PostgreSQL connection during COMMIT: ") +
                           error.what());
  } catch (const pqxx::transaction_rollback& error) {
    // PostgreSQL gave the transaction up, for instance to resolve a deadlock. Nothing of it was
    // kept, and the connection itself is still usable, so `broken_` stays as it is.
    throw StoreConflict(error.what());
  } catch (const pqxx::unique_violation& error) {
    // A second row with the same unique value, such as a custom id that another request has just
    // inserted, is also reported as a conflict.
    throw StoreConflict(error.what());
  } catch (const pqxx::sql_error& error) {
    if (IsConnectionLoss(error)) {
      broken_ = true;
      throw StoreUnavailable(std::string("PostgreSQL went away: ") + error.what());
    }
    throw StoreError(error.what());
  } catch (const std::exception& error) {
    // Some failures arrive as a general exception, so the state of the connection decides whether
    // this was a loss or an ordinary error.
    if (!connection_->is_open()) {
      broken_ = true;
      throw StoreUnavailable(std::string("lost the PostgreSQL connection: ") + error.what());
    }
    throw StoreError(error.what());
  }
}

// Binds the arguments to $1, $2 and so on in the order given, so each caller follows the numbering
// in the SQL and not necessarily its own parameter order. After a failed statement in a write,
// PostgreSQL refuses further ones until the transaction is rolled back.
template <typename... Args>
pqxx::result PgStore::Run(const char* statement, Args&&... args) {
  if (!transaction_) throw StoreError("no transaction is open");
  (CheckValue(args), ...);
  try {
    return transaction_->exec_prepared(statement, std::forward<Args>(args)...);
  } catch (...) {
    Translate();
  }
}

// The previous transaction has to be ended first: the new object is built before the old one is
// replaced, and libpqxx refuses a second one on the same connection. Several changes made under
// this call would each take effect on their own, so anything that must succeed or fail as a whole
// needs BeginWrite.
void PgStore::BeginRead() {
  if (broken_) throw StoreUnavailable("the PostgreSQL connection is lost");
  try {
    // Under READ COMMITTED every statement reads its own snapshot, in a transaction or not, so
    // a read saves the round trips of BEGIN and COMMIT and sees the same.
    transaction_ = std::make_unique<pqxx::nontransaction>(*connection_);
    writing_ = false;
  } catch (...) {
    Translate();
  }
}

void PgStore::BeginWrite() {
  if (broken_) throw StoreUnavailable("the PostgreSQL connection is lost");
  try {
    transaction_ = std::make_unique<pqxx::work>(*connection_);
    // From here on ProfileOf, Balance and PlayerDatum lock the row they read, and PlayerDataUsage
    // takes the player's lock. These locks last until Commit or Rollback.
    writing_ = true;
  } catch (...) {
    Translate();
  }
}

void PgStore::Commit() {
  if (!transaction_) throw StoreError("no transaction is open");
  // Taken out of the member first, so no transaction counts as open afterwards, whether the commit
  // succeeds or throws. A Rollback that follows a failed Commit then finds nothing to do.
  std::unique_ptr<pqxx::transaction_base> ending = std::move(transaction_);
  try {
    ending->commit();
  } catch (...) {
    Translate();
  }
}

// May be called with nothing open, and does not pass on a libpqxx error, so it can be used while
// another error is being handled.
void PgStore::Rollback() {
  std::unique_ptr<pqxx::transaction_base> ending = std::move(transaction_);
  if (!ending) return;
  try {
    ending->abort();
  } catch (const std::exception&) {
    // A connection that broke has rolled back on the server already.
    if (!connection_->is_open()) broken_ = true;
  }
}

// Finds deleted players as well, with `deleted` set, since DeletePlayer keeps their row. The
// caller has to look at the flag.
std::optional<Store::Player> PgStore::PlayerById(const std::string& id) {
  pqxx::result rows = Run("player_by_id", id);
  if (rows.empty()) return std::nullopt;
  return ReadPlayer(rows[0]);
}

// Does not find a deleted player, because deletion sets the custom id to NULL and an equality test
// never matches NULL.
std::optional<Store::Player> PgStore::PlayerByCustomId(const std::string& customId) {
  pqxx::result rows = Run("player_by_custom_id", customId);
  if (rows.empty()) return std::nullopt;
  return ReadPlayer(rows[0]);
}

// The last login and the deleted flag are fixed in the statement as NULL and FALSE; whatever
// `player` holds for them is ignored. A taken id or custom id ends in StoreConflict.
void PgStore::InsertPlayer(const Player& player) {
  Nullable customId(player.customId);
  Run("insert_player", player.id, customId.get(), player.displayName, player.createdAt);
}

// An unknown id changes no row and raises no error; the same goes for the two setters below.
void PgStore::SetLastLogin(const std::string& id, std::int64_t at) {
  Run("set_last_login", id, at);
}

void PgStore::SetDisplayName(const std::string& id, const std::string& name) {
  Run("set_display_name", id, name);
}

void PgStore::ClearCustomId(const std::string& id) {
  Run("clear_custom_id", id);
}

// The player's row stays as an emptied tombstone because sessions still refer to it through a
// foreign key, and SessionByHash reads its deleted flag to report such a session. The statements
// belong together, so call this inside a write: a failure halfway is then undone as a whole.
void PgStore::DeletePlayer(const std::string& id) {
  for (const char* statement : {"delete_statistics", "delete_coin_changes", "delete_prizes",
                                "delete_player_data", "delete_profile", "tombstone_player"}) {
    Run(statement, id);
  }
}

void PgStore::InsertSession(const std::string& ticketHash, const std::string& playerId,
                            std::int64_t createdAt, std::int64_t expiresAt) {
  Run("insert_session", ticketHash, playerId, createdAt, expiresAt);
}

// An expired session is returned like any other; the caller compares the expiry time and checks
// the deleted flag.
std::optional<Store::Session> PgStore::SessionByHash(const std::string& ticketHash) {
  pqxx::result rows = Run("session_by_hash", ticketHash);
  if (rows.empty()) return std::nullopt;
  return Session{rows[0][0].as<std::string>(), rows[0][1].as<std::int64_t>(),
                 rows[0][2].as<bool>()};
}

// Keeps the newest `keep` sessions and returns how many were removed. Equal times are settled by
// seq: of two sessions created at 100 with seq 7 and 8, a `keep` of 1 leaves seq 8. A `keep` of 0
// removes them all.
int PgStore::PruneSessions(const std::string& playerId, int keep) {
  return static_cast<int>(Run("prune_sessions", playerId, keep).affected_rows());
}

std::optional<Store::Profile> PgStore::ProfileOf(const std::string& playerId) {
  // Inside a write the row is locked until the transaction ends. A second writer waits here and
  // then reads what the first one saved, so SaveProfile, which overwrites every field, does not
  // bring back old values.
  pqxx::result rows = Run(writing_ ? "profile_locked" : "profile", playerId);
  if (rows.empty()) return std::nullopt;
  const pqxx::row& row = rows[0];
  Profile p;
  p.playerId = row[0].as<std::string>();
  p.userName = row[1].as<std::string>();
  p.emailId = row[2].as<std::string>();
  p.userCode = row[3].as<std::string>();
  p.referralCode = row[4].as<std::string>();
  // Null and empty are the same to callers; WithProfileValues makes the opposite change when
  // saving.
  p.facebookId = OptionalText(row[5]).value_or("");
  p.accountCreatedTime = row[6].as<std::string>();
  p.acceptedTncVersion = row[7].as<std::string>();
  p.acceptedPrivacyPolicyVersion = row[8].as<std::string>();
  p.acceptedMarketingVersion = row[9].as<std::string>();
  p.hasOptInToMarketing = row[10].as<bool>();
  p.daysLoggedInCount = row[11].as<int>();
  p.daysLoggedInStreak = row[12].as<int>();
  p.currentLoggedInDay = row[13].as<int>();
  p.lastLoginDay = OptionalInt(row[14]);
  p.lastLoginDate = row[15].as<std::string>();
  p.referralReward = row[16].as<int>();
  p.referredBy = OptionalText(row[17]);
  p.gc = row[18].as<std::int64_t>();
  return p;
}

namespace {

// Runs `run` with the profile's fields in kProfileColumns order.
template <typename Run>
void WithProfileValues(const Store::Profile& p, Run&& run) {
  // An empty id is stored as NULL because the column is UNIQUE: many rows may hold NULL, but a
  // second empty string would be refused as a duplicate.
  Nullable facebookId(p.facebookId.empty() ? std::nullopt
                                           : std::optional<std::string>(p.facebookId));
  Nullable lastLoginDay(p.lastLoginDay);
  Nullable referredBy(p.referredBy);
  // The Nullable objects above live until `run` returns, which keeps the pointers from `get` valid
  // during the statement.
  run(p.playerId, p.userName, p.emailId, p.userCode, p.referralCode, facebookId.get(),
      p.accountCreatedTime, p.acceptedTncVersion, p.acceptedPrivacyPolicyVersion,
      p.acceptedMarketingVersion, p.hasOptInToMarketing, p.daysLoggedInCount, p.daysLoggedInStreak,
      p.currentLoggedInDay, lastLoginDay.get(), p.lastLoginDate, p.referralReward, referredBy.get(),
      p.gc);
}

}  // namespace

void PgStore::InsertProfile(const Profile& profile) {
  WithProfileValues(profile, [this](const auto&... values) { Run("insert_profile", values...); });
}

// Can share the value order with the insert because player_id comes first in both, here as the key
// of the row to update. A player without a profile changes nothing and is not reported.
void PgStore::SaveProfile(const Profile& profile) {
  WithProfileValues(profile, [this](const auto&... values) { Run("save_profile", values...); });
}

// No value means the player has no profile, which differs from a balance of 0. In a write the row
// is locked, so two additions of 50 to a balance of 100 take turns: the second waits, reads 150
// and sets 200.
std::optional<std::int64_t> PgStore::Balance(const std::string& playerId) {
  pqxx::result rows = Run(writing_ ? "balance_locked" : "balance", playerId);
  if (rows.empty()) return std::nullopt;
  return rows[0][0].as<std::int64_t>();
}

void PgStore::SetBalance(const std::string& playerId, std::int64_t gc) {
  Run("set_balance", playerId, gc);
}

// Returns false when the change id is already recorded, which tells the caller that this change
// was counted before. It belongs in the same write as SetBalance, so that the record and the new
// balance are kept or dropped together.
bool PgStore::RecordCoinChange(const std::string& playerId, const std::string& changeId) {
  if (Run("record_coin_change", playerId, changeId).affected_rows() == 0) return false;
  // The statement finds the newest row beyond the limit and deletes it with all older ones. With a
  // limit of 3 and seq 1 to 5 that row is 2, and 3, 4 and 5 remain. With no row beyond the limit
  // the subquery yields NULL and nothing is deleted. An id that was pruned counts as new if it
  // comes again.
  Run("prune_coin_changes", playerId, kKeptCoinChanges);
  return true;
}

// One code is looked up in both columns, so a user code also avoids the referral codes. The check
// reserves nothing: if another request stores the same code in the same column first, the UNIQUE
// constraint makes the later save fail with StoreConflict.
bool PgStore::UserCodeTaken(const std::string& code) {
  return !Run("user_code_taken", code).empty();
}

std::optional<std::string> PgStore::PlayerByReferralCode(const std::string& code) {
  pqxx::result rows = Run("player_by_referral_code", code);
  if (rows.empty()) return std::nullopt;
  return rows[0][0].as<std::string>();
}

std::optional<std::string> PgStore::PlayerByFacebookId(const std::string& facebookId) {
  pqxx::result rows = Run("player_by_facebook_id", facebookId);
  if (rows.empty()) return std::nullopt;
  return rows[0][0].as<std::string>();
}

// Keys come in byte order through the "C" collation, so "B" sorts before "a".
std::vector<std::pair<std::string, Store::DataValue>> PgStore::AllPlayerData(
    const std::string& playerId) {
  std::vector<std::pair<std::string, DataValue>> data;
  for (const auto& row : Run("all_player_data", playerId)) {
    data.emplace_back(row[0].as<std::string>(),
                      DataValue{row[1].as<std::string>(), row[2].as<std::int64_t>()});
  }
  return data;
}

std::optional<Store::DataValue> PgStore::PlayerDatum(const std::string& playerId,
                                                     const std::string& key) {
  // The lock covers an existing row only; for a missing key there is no row to hold.
  pqxx::result rows = Run(writing_ ? "player_datum_locked" : "player_datum", playerId, key);
  if (rows.empty()) return std::nullopt;
  return DataValue{rows[0][0].as<std::string>(), rows[0][1].as<std::int64_t>()};
}

// Inserts the key or replaces both its value and its time, so the caller need not know whether it
// existed.
void PgStore::SetPlayerDatum(const std::string& playerId, const std::string& key,
                             const std::string& value, std::int64_t updatedAt) {
  Run("set_player_datum", playerId, key, value, updatedAt);
}

Store::DataUsage PgStore::PlayerDataUsage(const std::string& playerId) {
  // The lock is a statement of its own, ahead of the count. Each statement sees what was committed
  // when it began, so the count includes what the previous holder of the lock wrote. A plain read
  // skips the wait.
  if (writing_) Run("lock_player_data", playerId);
  pqxx::result rows = Run("player_data_usage", playerId);
  // An aggregate query gives one row even for a player without data, here 0 and 0, so the index
  // needs no check. The size is in bytes and includes the keys: key "ab" with value "xyz" adds 5.
  return DataUsage{rows[0][0].as<std::int64_t>(), rows[0][1].as<std::int64_t>()};
}

std::vector<std::pair<std::string, std::string>> PgStore::AllTitleData() {
  std::vector<std::pair<std::string, std::string>> data;
  for (const auto& row : Run("all_title_data")) {
    data.emplace_back(row[0].as<std::string>(), row[1].as<std::string>());
  }
  return data;
}

std::optional<std::string> PgStore::TitleValue(const std::string& key) {
  pqxx::result rows = Run("title_value", key);
  if (rows.empty()) return std::nullopt;
  return rows[0][0].as<std::string>();
}

void PgStore::SetTitleValue(const std::string& key, const std::string& value) {
  Run("set_title_value", key, value);
}

// Adds to the total, or starts it at `delta`, and holds the result within the 32-bit range:
// 2147483000 plus 1000 becomes 2147483647. The delta itself is clamped first, so a delta of
// 3000000000 on a total of -100 gives 2147483547, and the sum cannot overflow the BIGINT.
void PgStore::AddStatistic(const std::string& playerId, const std::string& name, std::int64_t week,
                           std::int64_t delta) {
  Run("add_statistic", playerId, name, week, delta);
}

std::int64_t PgStore::StatisticValue(const std::string& playerId, const std::string& name,
                                     std::int64_t week) {
  pqxx::result rows = Run("statistic_value", playerId, name, week);
  // A player with no entry for the week reads as 0, the same as one whose total is 0.
  return rows.empty() ? 0 : rows[0][0].as<std::int64_t>();
}

std::vector<Store::BoardRow> PgStore::Board(const std::string& name, std::int64_t week, int offset,
                                            int limit) {
  std::vector<BoardRow> board;
  // The limit goes before the offset, as $3 and $4 in the SQL, the reverse of this method's
  // parameters. Both are ints, so swapping them would compile without complaint.
  for (const auto& row : Run("board", name, week, limit, offset)) {
    board.push_back(
        {row[0].as<std::string>(), row[1].as<std::string>(), row[2].as<std::int64_t>()});
  }
  return board;
}

// Lists, oldest first, the weeks before `beforeWeek` that have totals under `name` and are not yet
// marked as ranked. `beforeWeek` itself is left out.
std::vector<std::int64_t> PgStore::UnrankedWeeks(const std::string& name, std::int64_t beforeWeek) {
  std::vector<std::int64_t> weeks;
  for (const auto& row : Run("unranked_weeks", name, beforeWeek))
    weeks.push_back(row[0].as<std::int64_t>());
  return weeks;
}

// True only for the transaction that inserted the week, so just one of several processes goes on
// to rank it. Insert the prizes in the same transaction: a rollback then frees the week for
// another attempt.
bool PgStore::MarkWeekRanked(std::int64_t week, std::int64_t at) {
  return Run("mark_week_ranked", week, at).affected_rows() > 0;
}

// The prize starts unclaimed whatever `prize` says about that. A second one for the same player
// and week breaks the primary key and ends in StoreConflict.
void PgStore::InsertPrize(const std::string& playerId, const Prize& prize) {
  Run("insert_prize", playerId, prize.week, prize.rank, prize.amount);
}

std::vector<Store::Prize> PgStore::PrizesOf(const std::string& playerId) {
  std::vector<Prize> prizes;
  for (const auto& row : Run("prizes_of", playerId)) {
    prizes.push_back({row[0].as<std::int64_t>(), row[1].as<int>(), row[2].as<std::int64_t>(),
                      row[3].as<bool>()});
  }
  return prizes;
}

// The test and the change are one UPDATE, so a prize is claimed once even when two requests arrive
// together: the second waits for the row, finds `claimed_at` set and gets false. False also means
// that there is no such prize.
bool PgStore::ClaimPrize(const std::string& playerId, std::int64_t week, std::int64_t at) {
  return Run("claim_prize", playerId, week, at).affected_rows() > 0;
}

// Returns false for a uuid already stored, so a client may send an event again without it being
// counted twice. The destination is stored as its number and cast back in ScanAnalyticsEvents, so
// the enum's existing values must not be renumbered.
bool PgStore::InsertAnalyticsEvent(const AnalyticsEvent& e, std::int64_t receivedAt) {
  return Run("insert_analytics_event", e.uuid, static_cast<int>(e.destination), e.eventType,
             e.timeMs, e.deviceId, e.playerId, e.sessionId, e.label, e.status, e.result, e.amount,
             e.properties, e.userProperties, receivedAt)
             .affected_rows() > 0;
}

// Visits the events from `fromMs` up to but not including `toMs`, in id order; a missing bound
// leaves that side open. Each page continues after the last id seen, so 120000 matching events
// take three pages, of 50000, 50000 and 20000.
void PgStore::ScanAnalyticsEvents(std::optional<std::int64_t> fromMs,
                                  std::optional<std::int64_t> toMs,
                                  const std::function<void(const AnalyticsRow&)>& visit) {
  const std::int64_t from = fromMs.value_or(std::numeric_limits<std::int64_t>::min());
  const std::int64_t to = toMs.value_or(std::numeric_limits<std::int64_t>::max());
  // Ids come from a BIGSERIAL, which starts at 1, so 0 lies before the first row.
  std::int64_t after = 0;
  for (;;) {
    pqxx::result rows = Run("scan_analytics_events", from, to, after);
    for (const auto& row : rows) {
      after = row[0].as<std::int64_t>();
      // The text fields are views into `rows` and not copies, which spares an allocation per
      // field. They are valid only during the `visit` call, so a visitor that keeps text has to
      // copy it.
      AnalyticsRow r{static_cast<AnalyticsDestination>(row[1].as<int>()),
                     std::string_view(row[2].c_str(), row[2].size()),
                     row[3].as<std::int64_t>(),
                     std::string_view(row[4].c_str(), row[4].size()),
                     row[5].as<std::int64_t>(),
                     std::string_view(row[6].c_str(), row[6].size()),
                     std::string_view(row[7].c_str(), row[7].size()),
                     std::string_view(row[8].c_str(), row[8].size()),
                     row[9].as<std::int64_t>()};
      visit(r);
    }
    // A short page is the last one; exactly 100000 events cost a third, empty page. The number has
    // to equal the LIMIT in scan_analytics_events: with a smaller LIMIT the scan would end after
    // its first page.
    if (rows.size() < 50000) return;
  }
}

std::int64_t PgStore::CountAnalyticsEvents() {
  return Run("count_analytics_events")[0][0].as<std::int64_t>();
}

}  // namespace server
