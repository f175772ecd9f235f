#include "game/services/sdk/EventQueue.h"

#include <sqlite3.h>

#include <stdexcept>

namespace Game::Sdk {
namespace {

// Resets a prepared statement however its scope ends.
struct StatementHandle {
  sqlite3_stmt* stmt = nullptr;
  StatementHandle(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("queue statement failed: ") + sqlite3_errmsg(db));
  }
  ~StatementHandle() { sqlite3_finalize(stmt); }
};

}  // namespace

EventQueue::EventQueue(const std::filesystem::path& file) {
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  if (sqlite3_open_v2(file.string().c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open the event queue " + file.string() + ": " + message);
  }
  try {
    sqlite3_busy_timeout(db_, 5000);
    Exec("PRAGMA journal_mode=WAL");
    // In WAL mode NORMAL puts each commit in the log before it returns: a kill loses nothing.
    Exec("PRAGMA synchronous=NORMAL");
    Exec(
        "CREATE TABLE IF NOT EXISTS queued (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
        "body TEXT NOT NULL)");
  } catch (...) {
    sqlite3_close(db_);
    db_ = nullptr;
    throw;
  }
}

EventQueue::~EventQueue() {
  sqlite3_close(db_);
}

void EventQueue::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string message = error ? error : "unknown error";
    sqlite3_free(error);
    throw std::runtime_error("event queue: " + message);
  }
}

bool EventQueue::Append(const std::string& body) {
  std::lock_guard lock(mutex_);
  try {
    StatementHandle insert(db_, "INSERT INTO queued (body) VALUES (?1)");
    sqlite3_bind_text(insert.stmt, 1, body.data(), static_cast<int>(body.size()), SQLITE_TRANSIENT);
    return sqlite3_step(insert.stmt) == SQLITE_DONE;
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<EventQueue::Entry> EventQueue::Oldest(int limit, std::size_t maxBytes) {
  std::lock_guard lock(mutex_);
  std::vector<Entry> entries;
  StatementHandle select(db_, "SELECT seq, body FROM queued ORDER BY seq LIMIT ?1");
  sqlite3_bind_int(select.stmt, 1, limit);
  std::size_t bytes = 0;
  while (sqlite3_step(select.stmt) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
    const std::size_t size = static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 1));
    if (!entries.empty() && bytes + size > maxBytes) break;
    bytes += size;
    entries.push_back({sqlite3_column_int64(select.stmt, 0), std::string(text, size)});
  }
  return entries;
}

void EventQueue::RemoveThrough(int64_t seq) {
  std::lock_guard lock(mutex_);
  StatementHandle remove(db_, "DELETE FROM queued WHERE seq <= ?1");
  sqlite3_bind_int64(remove.stmt, 1, seq);
  sqlite3_step(remove.stmt);
}

int64_t EventQueue::Count() {
  std::lock_guard lock(mutex_);
  StatementHandle count(db_, "SELECT COUNT(*) FROM queued");
  return sqlite3_step(count.stmt) == SQLITE_ROW ? sqlite3_column_int64(count.stmt, 0) : 0;
}

}  // namespace Game::Sdk
