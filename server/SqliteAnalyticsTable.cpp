/*
 * Stores analytics events in one table, at most one row for a uuid, and streams them back by time
 * range, one row at a time instead of as a list.
 */
#include "server/SqliteAnalyticsTable.h"

#include <limits>

namespace server {

bool SqliteAnalyticsTable::Insert(const AnalyticsEvent& e, std::int64_t receivedAt) {
  auto insert = db_.Query(
      "INSERT OR IGNORE INTO analytics_events (uuid, destination, event_type, time_ms, device_id, "
      "player_id, session_id, label, status, result, amount, properties, user_properties, "
      "received_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
  insert->BindText(1, e.uuid).BindInt(2, static_cast<int>(e.destination));
  insert->BindText(3, e.eventType).BindInt(4, e.timeMs).BindText(5, e.deviceId);
  insert->BindText(6, e.playerId).BindInt(7, e.sessionId).BindText(8, e.label);
  insert->BindText(9, e.status).BindText(10, e.result).BindInt(11, e.amount);
  insert->BindText(12, e.properties).BindText(13, e.userProperties).BindInt(14, receivedAt);
  insert->Run();
  // The count is 0 when OR IGNORE skipped the row, as it does for a uuid already stored, so a
  // resent event answers false.
  return db_.Changes() > 0;
}

void SqliteAnalyticsTable::Scan(std::optional<std::int64_t> fromMs,
                                std::optional<std::int64_t> toMs,
                                const std::function<void(const AnalyticsRow&)>& visit) {
  auto rows = db_.Query(
      "SELECT destination, event_type, time_ms, device_id, session_id, label, status, result, "
      "amount FROM analytics_events WHERE time_ms >= ?1 AND time_ms < ?2 ORDER BY id");
  // A missing bound becomes the smallest or largest 64-bit value, so one statement serves every
  // case. The range is half open: 1000 to 2000 takes in 1000 and leaves out 2000.
  rows->BindInt(1, fromMs.value_or(std::numeric_limits<std::int64_t>::min()));
  rows->BindInt(2, toMs.value_or(std::numeric_limits<std::int64_t>::max()));
  while (rows->Step()) {
    // The texts are views of the current row, which SQLite keeps only until the next Step; visit
    // must copy what it wants to keep.
    AnalyticsRow row{static_cast<AnalyticsDestination>(rows->Int(0)),
                     rows->TextView(1),
                     rows->Int(2),
                     rows->TextView(3),
                     rows->Int(4),
                     rows->TextView(5),
                     rows->TextView(6),
                     rows->TextView(7),
                     rows->Int(8)};
    visit(row);
  }
}

std::int64_t SqliteAnalyticsTable::Count() {
  auto count = db_.Query("SELECT COUNT(*) FROM analytics_events");
  return count->Step() ? count->Int(0) : 0;
}

}  // namespace server
