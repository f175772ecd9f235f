#pragma once
#include <atomic>
#include <chrono>

#include "server/Clock.h"

namespace server {

// A clock that only moves when told to; for tests of day- and week-based rules.
class ManualClock : public Clock {
 public:
  explicit ManualClock(TimePoint start) : ticks_(start.time_since_epoch().count()) {}

  TimePoint Now() const override { return TimePoint(TimePoint::duration(ticks_.load())); }
  // Jumps to `time`.
  void Set(TimePoint time) { ticks_ = time.time_since_epoch().count(); }
  // Moves forward by `step`.
  void Advance(std::chrono::system_clock::duration step) { ticks_ += step.count(); }

 private:
  std::atomic<TimePoint::rep> ticks_;
};

}  // namespace server
