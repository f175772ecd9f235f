#include "server/Database.h"

#include <sqlite3.h>

#include "server/StoreError.h"

namespace server {

Database::Database(const std::string& path, bool fullSync) {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + path + ": " + message);
  }
  try {
    // A second process (the title command) may write while the server runs.
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL writes every commit into the log before COMMIT returns, so a killed
    // process loses nothing; only a power cut can drop the last commits. FULL also survives that.
    Exec(fullSync ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL");
    Exec("PRAGMA foreign_keys=ON");
    auto mode = Query("PRAGMA journal_mode");
    if (!mode->Step() || mode->Text(0) != "wal") throw StoreError("WAL mode unavailable for " + path);
  } catch (...) {
    cache_.clear();
    sqlite3_close(db_);
    throw;
  }
}

Database::~Database() {
  cache_.clear();
  sqlite3_close(db_);
}

void Database::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw StoreError(message + " in: " + sql);
  }
}

Statement::Lease Database::Query(std::string_view sql) {
  auto found = cache_.find(std::string(sql));
  if (found == cache_.end()) {
    found = cache_.emplace(std::string(sql), std::make_unique<Statement>(db_, sql)).first;
  }
  return Statement::Lease(*found->second);
}

int Database::Changes() const { return sqlite3_changes(db_); }

}  // namespace server
