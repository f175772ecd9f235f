#pragma once
#include <chrono>
#include <cstdint>
#include <string>

namespace server {

// Calendar rules of the service. All of them use UTC: a "day" runs from 00:00 to 24:00 UTC and
// a leaderboard week from Monday 00:00 UTC to the next Monday 00:00 UTC.
class CalendarTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // Days since 1970-01-01 (UTC); negative before it.
  static std::int64_t DayIndex(TimePoint time);
  // Weeks since the Monday 1969-12-29; a new week starts each Monday 00:00 UTC.
  static std::int64_t WeekIndex(TimePoint time);
  // The Monday that starts `week`, as "YYYY-MM-DD".
  static std::string WeekStartText(std::int64_t week);
  // ISO 8601 text in UTC with seconds, e.g. "2025-03-04T05:06:07Z".
  static std::string IsoText(TimePoint time);
  // Whole seconds since the epoch.
  static std::int64_t UnixSeconds(TimePoint time);
  // The time point of `seconds` since the epoch.
  static TimePoint FromUnixSeconds(std::int64_t seconds);

 private:
  static std::string DateText(std::chrono::sys_days day);
};

}  // namespace server
