#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "server/AnalyticsEvent.h"
#include "server/Database.h"

namespace server {

// The analytics_events table of a SQLite store and every query on it. Used inside the owning
// SqliteStore's transactions.
class SqliteAnalyticsTable {
 public:
  // The table, one migration step of SqliteStore.
  static constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS analytics_events (
  id INTEGER PRIMARY KEY,
  uuid TEXT NOT NULL UNIQUE,
  destination INTEGER NOT NULL,
  event_type TEXT NOT NULL,
  time_ms INTEGER NOT NULL,
  device_id TEXT NOT NULL,
  player_id TEXT NOT NULL,
  session_id INTEGER NOT NULL,
  label TEXT NOT NULL,
  status TEXT NOT NULL,
  result TEXT NOT NULL,
  amount INTEGER NOT NULL,
  properties TEXT NOT NULL,
  user_properties TEXT NOT NULL,
  received_at INTEGER NOT NULL
);
)sql";

  explicit SqliteAnalyticsTable(Database& db) : db_(db) {}

  bool Insert(const AnalyticsEvent& event, std::int64_t receivedAt);
  void Scan(std::optional<std::int64_t> fromMs, std::optional<std::int64_t> toMs,
            const std::function<void(const AnalyticsRow&)>& visit);
  std::int64_t Count();

 private:
  Database& db_;
};

}  // namespace server
