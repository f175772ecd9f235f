/*
 * Converts between time points, day and week numbers and UTC text by plain arithmetic, without
 * state or time zone data.
 */
#include "server/CalendarTime.h"

#include <cstdio>

namespace server {

using namespace std::chrono;

std::int64_t CalendarTime::DayIndex(TimePoint time) {
  // floor rounds towards the past, so one second before the epoch is day -1, not day 0.
  return floor<days>(time).time_since_epoch().count();
}

std::int64_t CalendarTime::WeekIndex(TimePoint time) {
  // 1970-01-01 was a Thursday, so Monday-based weeks start three days before the epoch.
  std::int64_t shifted = DayIndex(time) + 3;
  // Integer division truncates towards zero, so negatives are rounded down by hand: day -4 gives
  // shifted -1 and week -1.
  return shifted >= 0 ? shifted / 7 : -((-shifted + 6) / 7);
}

std::string CalendarTime::WeekStartText(std::int64_t week) {
  // Undoes the shift in WeekIndex: week 0 starts on day -3, which is 1969-12-29.
  return DateText(sys_days(days(week * 7 - 3)));
}

std::string CalendarTime::IsoText(TimePoint time) {
  sys_days day = floor<days>(time);
  hh_mm_ss<seconds> clock(floor<seconds>(time - day));
  char text[16];
  std::snprintf(text, sizeof text, "T%02d:%02d:%02dZ", static_cast<int>(clock.hours().count()),
                static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return DateText(day) + text;
}

std::int64_t CalendarTime::UnixSeconds(TimePoint time) {
  return floor<seconds>(time).time_since_epoch().count();
}

CalendarTime::TimePoint CalendarTime::FromUnixSeconds(std::int64_t value) {
  return TimePoint(seconds(value));
}

std::string CalendarTime::DateText(sys_days day) {
  year_month_day date(day);
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace server
