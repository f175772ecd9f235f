/*
 * Computes the login state after a login without touching storage or a clock; the caller supplies
 * the day and keeps the result.
 */
#include "server/LoginStreak.h"

namespace server {

LoginStreak::Outcome LoginStreak::Advance(const State& before, std::int64_t today) {
  Outcome outcome{before, false, false};
  if (before.lastLoginDay && today <= *before.lastLoginDay) return outcome;

  State& after = outcome.state;
  outcome.counted = true;
  after.lastLoginDay = today;
  after.daysLoggedInCount = before.daysLoggedInCount + 1;
  bool nextDay = before.lastLoginDay && today == *before.lastLoginDay + 1;
  after.daysLoggedInStreak = nextDay ? before.daysLoggedInStreak + 1 : 1;
  bool cycleContinues =
      nextDay && before.currentLoggedInDay >= 1 && before.currentLoggedInDay < kCycleDays;
  // Day 7 with a streak of 7, followed by a login the next day, gives cycle day 1, streak 8 and
  // freshCycle.
  if (cycleContinues) {
    after.currentLoggedInDay = before.currentLoggedInDay + 1;
  } else {
    after.currentLoggedInDay = 1;
    outcome.freshCycle = true;
  }
  return outcome;
}

}  // namespace server
