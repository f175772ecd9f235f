#pragma once
#include <cstdint>
#include <optional>

namespace server {

// The seven-day login cycle, counted in UTC calendar days.
//  - The first login, a login after a missed day, and the day after day 7 start a fresh cycle
//    at day 1 (fresh claim and ad lists).
//  - A login on the next calendar day advances the cycle day 1 -> 7.
//  - Further logins on the same day, or on an earlier day (clock set back), change nothing.
// `daysLoggedInCount` counts every distinct login day; `daysLoggedInStreak` counts consecutive
// days and is not cut by the wrap after day 7, only by a missed day.
class LoginStreak {
 public:
  static constexpr int kCycleDays = 7;

  struct State {
    std::optional<std::int64_t> lastLoginDay;  // day index of the last counted login
    int currentLoggedInDay = 1;
    int daysLoggedInCount = 0;
    int daysLoggedInStreak = 0;
  };

  struct Outcome {
    State state;
    bool counted = false;     // today was a new login day
    bool freshCycle = false;  // the cycle restarted at day 1
  };

  // The state after a login on day `today`.
  static Outcome Advance(const State& before, std::int64_t today);
};

}  // namespace server
