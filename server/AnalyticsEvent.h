#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

// Which SDK sent an analytics event.
enum class AnalyticsDestination : int { Analytics = 0, Attribution = 1 };

// One stored analytics event: kept whole (its property objects as JSON text) beside the few
// fields the operator's report reads, taken out when it is stored so that a report never parses
// JSON (AnalyticsCollector).
struct AnalyticsEvent {
  std::string uuid;  // unique per event: a repeat of a stored one is dropped
  AnalyticsDestination destination = AnalyticsDestination::Analytics;
  std::string eventType;
  std::int64_t timeMs = 0;
  std::string deviceId;  // the attribution id for attribution events
  std::string playerId;  // user property player_id, "" before login
  std::int64_t sessionId = -1;
  // Report fields: label is the game name, token source, ad unit, notification or login type;
  // status the play or login status or the token reason; result the play's result; amount the
  // token amount.
  std::string label;
  std::string status;
  std::string result;
  std::int64_t amount = 0;
  std::string properties = "{}";
  std::string userProperties = "{}";
};

// A stored event as the report reads it; the views last until the visitor returns.
struct AnalyticsRow {
  AnalyticsDestination destination;
  std::string_view eventType;
  std::int64_t timeMs;
  std::string_view deviceId;
  std::int64_t sessionId;
  std::string_view label;
  std::string_view status;
  std::string_view result;
  std::int64_t amount;
};

}  // namespace server
