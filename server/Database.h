#pragma once
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/Statement.h"

struct sqlite3;

namespace server {

class Checkpointer;

// An open SQLite file in WAL mode with a cache of prepared statements. Not thread-safe: one
// owner (or one lock) at a time. Any number of readers may work beside the one writer.
class Database {
 public:
  enum class Role {
    Writer,  // creates the file; its commits wake a background checkpointer
    Reader,  // reads only, beside the writer
  };

  // Opens `path` (the writer creates it). `fullSync` makes every commit reach the disk and
  // survive power loss; otherwise commits reach the operating system before COMMIT returns and
  // survive a kill of the process.
  Database(const std::string& path, Role role, bool fullSync = false);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs fixed SQL (schema, pragmas, transaction control); never given outside input.
  void Exec(const char* sql);
  // The cached prepared statement for `sql`, reset when the lease ends.
  Statement::Lease Query(std::string_view sql);
  // Statements running past `deadline` are interrupted and throw StoreTimeout; nothing: no
  // limit.
  void LimitTime(std::optional<std::chrono::steady_clock::time_point> deadline) {
    deadline_ = deadline;
  }
  // Rows changed by the last statement.
  int Changes() const;
  // Held while the writer uses the connection; the checkpointer takes it briefly too.
  std::mutex& WriterLock() { return writerLock_; }

 private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int walPages);
  static int OnProgress(void* self);
  void Close();

  sqlite3* db_ = nullptr;
  std::optional<std::chrono::steady_clock::time_point> deadline_;
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
  std::mutex writerLock_;
  std::unique_ptr<Checkpointer> checkpointer_;
};

}  // namespace server
