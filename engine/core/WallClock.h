#pragma once
#include <chrono>

#include "engine/core/Event.h"

namespace engine {

// The calendar time the game reads (UTC). Every timer that outlives a frame — replenish,
// daily streak, wheel lock, reminders — asks this clock, never the system directly, so tests
// can freeze it and developers can move it.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  using Duration = std::chrono::system_clock::duration;

  // Now: the frozen time when frozen, else system time plus the offset.
  static TimePoint Now();
  // Moves the clock by `delta` (negative moves it back); adds to a frozen time as well, and
  // raises OnMoved afterwards on the calling (main) thread.
  static void Advance(Duration delta);
  // The clock was moved by the given amount. Timers that count in game time between their
  // wall-clock checkpoints (the replenish countdown) listen so a moved clock reaches them at once.
  static inline Event<Duration> OnMoved;
  // Current shift from system time (zero unless moved).
  static Duration Offset();
  // Stops the clock at `at` until Unfreeze or Reset (tests).
  static void Freeze(TimePoint at);
  // Lets a frozen clock run on from where it stands.
  static void Unfreeze();
  static bool IsFrozen();
  // Back to system time, unfrozen (engine reset).
  static void Reset();
};

}  // namespace engine
