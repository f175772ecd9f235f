/*
 * Wraps a prepared SQLite statement as a cycle of bind, step, read columns and reset, so the same
 * compiled SQL can run again with new values. Failures to prepare or step become exceptions. A
 * Lease ends the cycle with Reset even when Step throws.
 */
#include "server/Statement.h"

#include <sqlite3.h>

#include "server/StoreError.h"

namespace server {

Statement::Lease::~Lease() {
  statement_->Reset();
}

Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
  if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                         &stmt_, nullptr) != SQLITE_OK) {
    throw StoreError(std::string("prepare failed: ") + sqlite3_errmsg(db) +
                     " in: " + std::string(sql));
  }
}

Statement::~Statement() {
  sqlite3_finalize(stmt_);
}

Statement& Statement::BindInt(int index, std::int64_t value) {
  sqlite3_bind_int64(stmt_, index, value);
  return *this;
}

Statement& Statement::BindText(int index, std::string_view value) {
  // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so `value` need not outlive it.
  sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  return *this;
}

Statement& Statement::BindNull(int index) {
  sqlite3_bind_null(stmt_, index);
  return *this;
}

bool Statement::Step() {
  int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  // An interrupt gets its own exception type, so callers can tell a timeout from a database error.
  if (rc == SQLITE_INTERRUPT) throw StoreTimeout("interrupted: the request took too long");
  throw StoreError(std::string("step failed: ") + sqlite3_errmsg(db_));
}

void Statement::Run() {
  while (Step()) {
  }
}

void Statement::Reset() {
  // sqlite3_reset keeps bound values, so they are cleared separately; otherwise the next use could
  // inherit them.
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

bool Statement::IsNull(int column) const {
  return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
}

std::int64_t Statement::Int(int column) const {
  return sqlite3_column_int64(stmt_, column);
}

std::string Statement::Text(int column) const {
  // Fetch the text before its byte count, as the fetch may convert the value. NULL reads as an
  // empty string; IsNull tells them apart.
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string(text, sqlite3_column_bytes(stmt_, column)) : std::string();
}

std::string_view Statement::TextView(int column) const {
  auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  return text ? std::string_view(text, sqlite3_column_bytes(stmt_, column)) : std::string_view();
}

}  // namespace server
