#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "server/Statement.h"

struct sqlite3;

namespace server {

// An open SQLite file in WAL mode with a cache of prepared statements. Not thread-safe: one
// owner (or one lock) at a time.
class Database {
 public:
  // Opens or creates `path`. `fullSync` makes every commit reach the disk (survives power loss);
  // otherwise commits reach the operating system (survive a kill of the process).
  Database(const std::string& path, bool fullSync);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Runs fixed SQL (schema, pragmas, transaction control); never given outside input.
  void Exec(const char* sql);
  // The cached prepared statement for `sql`, reset when the lease ends.
  Statement::Lease Query(std::string_view sql);
  // Rows changed by the last statement.
  int Changes() const;

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<std::string, std::unique_ptr<Statement>> cache_;
};

}  // namespace server
