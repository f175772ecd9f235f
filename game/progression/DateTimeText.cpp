/*
 * Writes and reads UTC times as fixed 20-character text. Parse accepts what Format produces for
 * four-digit years, giving back the time without its fraction of a second.
 */
#include "game/progression/DateTimeText.h"

#include <cstdio>

namespace Game::Utils {

std::string DateTimeText::Format(TimePoint time) {
  using namespace std::chrono;
  // floor rounds towards the past, so times before 1970 still get a clock part between 00:00:00
  // and 23:59:59.
  const auto seconds = floor<std::chrono::seconds>(time);
  const auto days = floor<std::chrono::days>(seconds);
  const year_month_day date(days);
  const hh_mm_ss clock(seconds - days);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return text;
}

std::optional<DateTimeText::TimePoint> DateTimeText::Parse(std::string_view text) {
  using namespace std::chrono;
  if (text.size() != 20) return std::nullopt;
  int y = 0;
  unsigned mo = 0, d = 0;
  int h = 0, mi = 0, s = 0;
  char tail = 0;
  const std::string copy(text);
  // The seventh conversion captures the character after the seconds, so text that ends early or
  // lacks the Z fails.
  if (std::sscanf(copy.c_str(), "%4d-%2u-%2uT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
          7 ||
      tail != 'Z')
    return std::nullopt;
  const year_month_day date{year(y), month(mo), day(d)};
  // date.ok() rejects days the month lacks, such as February 30; a leap second of 60 is refused
  // too.
  if (!date.ok() || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return std::nullopt;
  return sys_days(date) + hours(h) + minutes(mi) + seconds(s);
}

}  // namespace Game::Utils
