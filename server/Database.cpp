#include "server/Database.h"

#include <sqlite3.h>

#include "server/Checkpointer.h"
#include "server/StoreError.h"

namespace server {
namespace {

// Log size (pages) at which the background checkpointer is woken.
constexpr int kCheckpointPages = 1000;
// Should the background fall behind (say, a long read holds an old snapshot), the writer
// checkpoints itself past this size.
constexpr int kWriterCheckpointPages = 50000;
constexpr int kBusyTimeoutMs = 5000;
// How often (in virtual machine steps) a running statement checks its deadline.
constexpr int kProgressSteps = 10000;

}  // namespace

Database::Database(const std::string& path, Role role, bool fullSync) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
  if (role == Role::Writer) flags |= SQLITE_OPEN_CREATE;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + path + ": " + message);
  }
  try {
    // A second process (the title command) may write while the server runs.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_progress_handler(db_, kProgressSteps, &Database::OnProgress, this);
    Exec("PRAGMA foreign_keys=ON");
    if (role == Role::Reader) {
      Exec("PRAGMA query_only=1");
      Exec("PRAGMA cache_size=-8192");
    }
    if (role == Role::Writer) {
      Exec("PRAGMA journal_mode=WAL");
      // In WAL mode NORMAL writes each commit into the log before COMMIT returns, so a killed
      // process loses nothing; only a power cut can drop the newest commits. FULL survives that.
      Exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
      Exec("PRAGMA cache_size=-32768");
      auto mode = Query("PRAGMA journal_mode");
      if (!mode->Step() || mode->Text(0) != "wal") {
        throw StoreError("WAL mode unavailable for " + path);
      }
      checkpointer_ = std::make_unique<Checkpointer>(path, writerLock_);
      sqlite3_wal_hook(db_, &Database::OnCommit, this);
    }
  } catch (...) {
    Close();
    throw;
  }
}

Database::~Database() {
  Close();
}

void Database::Close() {
  checkpointer_.reset();  // before the last connection closes and checkpoints for good
  cache_.clear();
  sqlite3_close(db_);
  db_ = nullptr;
}

int Database::OnCommit(void* self, sqlite3* db, const char* name, int walPages) {
  auto* database = static_cast<Database*>(self);
  if (walPages >= kWriterCheckpointPages) {
    // Never wait here: if the background checkpoint or a reader is in the way, the next commit
    // tries again.
    sqlite3_busy_timeout(db, 0);
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
  } else if (walPages >= kCheckpointPages) {
    database->checkpointer_->Wake();
  }
  return SQLITE_OK;
}

int Database::OnProgress(void* self) {
  const auto& deadline = static_cast<Database*>(self)->deadline_;
  return deadline && std::chrono::steady_clock::now() > *deadline ? 1 : 0;
}

void Database::Exec(const char* sql) {
  char* error = nullptr;
  int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
  if (rc != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    if (rc == SQLITE_INTERRUPT) throw StoreTimeout(message + " in: " + sql);
    throw StoreError(message + " in: " + sql);
  }
}

int Database::Changes() const {
  return sqlite3_changes(db_);
}

Statement::Lease Database::Query(std::string_view sql) {
  auto found = cache_.find(std::string(sql));
  if (found == cache_.end()) {
    found = cache_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
  }
  return Statement::Lease(*found->second);
}

}  // namespace server
