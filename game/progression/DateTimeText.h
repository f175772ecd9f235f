#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Utils {

// The date-time text form of the saved records (the wheel's unlock time): ISO 8601 in UTC to the
// second, "2025-03-03T12:00:00Z". Same on every device, so a record moves between devices.
class DateTimeText {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  // `time` as text (fractions of a second are dropped).
  static std::string Format(TimePoint time);
  // The time in `text`; nullopt when it is not in the form above.
  static std::optional<TimePoint> Parse(std::string_view text);
};

}  // namespace Game::Utils
