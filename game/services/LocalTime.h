#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Services {

// Wall-clock times in the device's time zone (the TZ rules of the C library), for reminders
// that belong to a local hour. Text form "2026-03-08T22:00:00", no zone.
class LocalTime {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  struct Fields {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int weekday = 4;  // 0 = Sunday
  };

  // The local fields of `t`.
  static Fields At(TimePoint t);
  // The instant of the local time `f` (day overflow allowed: day 32 is the next month's 1st).
  // A time skipped by a forward change is moved past the gap; a repeated one takes the first.
  static TimePoint Resolve(const Fields& f);
  // `t` as local text.
  static std::string Format(TimePoint t);
  // The fields in `text`, none when it is not in the local text form.
  static std::optional<Fields> Parse(std::string_view text);
  static std::string Format(const Fields& f);
};

}  // namespace Game::Services
