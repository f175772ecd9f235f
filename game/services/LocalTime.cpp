/*
 * Converts between instants and wall-clock fields in the device's zone with the C library's tm
 * functions, and between those fields and a fixed text form. Both directions call tzset first, so
 * a changed zone setting is picked up at the next conversion.
 */
#include "game/services/LocalTime.h"

#include <cstdio>
#include <ctime>

namespace Game::Services {

namespace {
// tm counts years from 1900 and months from 0. An isdst of -1 leaves the choice of summer time to
// mktime, 1 asks for the summer reading.
std::tm ToTm(const LocalTime::Fields& f, int isdst) {
  std::tm tm{};
  tm.tm_year = f.year - 1900;
  tm.tm_mon = f.month - 1;
  tm.tm_mday = f.day;
  tm.tm_hour = f.hour;
  tm.tm_min = f.minute;
  tm.tm_sec = f.second;
  tm.tm_isdst = isdst;
  return tm;
}
}  // namespace

LocalTime::Fields LocalTime::At(TimePoint t) {
  tzset();
  const std::time_t s = std::chrono::system_clock::to_time_t(t);
  std::tm tm{};
  localtime_r(&s, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
          tm.tm_min,         tm.tm_sec,     tm.tm_wday};
}

LocalTime::TimePoint LocalTime::Resolve(const Fields& f) {
  tzset();
  // First normalise the date alone (noon is never in a gap), then place the hour on that day.
  Fields noon = f;
  noon.hour = 12;
  noon.minute = noon.second = 0;
  std::tm day = ToTm(noon, -1);
  mktime(&day);
  // mktime has rolled any overflow by now: March 32 arrives here as April 1.
  Fields wanted{day.tm_year + 1900, day.tm_mon + 1, day.tm_mday, f.hour, f.minute, f.second, 0};
  std::tm tm = ToTm(wanted, -1);
  std::time_t s = mktime(&tm);
  // mktime may read a repeated hour as its second occurrence; prefer the first when both exist.
  std::tm summer = ToTm(wanted, 1);
  const std::time_t first = mktime(&summer);
  // Where summer time does not apply, mktime shifts the hour or clears the flag, and the reading
  // is rejected.
  if (summer.tm_hour == wanted.hour && summer.tm_min == wanted.minute && summer.tm_isdst == 1 &&
      first < s)
    s = first;
  return std::chrono::system_clock::from_time_t(s);
}

std::string LocalTime::Format(const Fields& f) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", f.year, f.month, f.day, f.hour,
                f.minute, f.second);
  return text;
}

std::string LocalTime::Format(TimePoint t) {
  return Format(At(t));
}

std::optional<LocalTime::Fields> LocalTime::Parse(std::string_view text) {
  Fields f;
  char tail = 0;
  const std::string s(text);
  // Exactly six conversions must succeed; a seventh means text follows the seconds. The weekday is
  // not read and keeps its default.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &f.year, &f.month, &f.day, &f.hour,
                  &f.minute, &f.second, &tail) != 6)
    return std::nullopt;
  if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > 31 || f.hour > 23 || f.minute > 59 ||
      f.second > 60)
    return std::nullopt;
  return f;
}

}  // namespace Game::Services
