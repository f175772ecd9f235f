#pragma once
#include <chrono>

namespace server {

// The service's source of "now"; tests inject a ManualClock to walk across days.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~Clock() = default;
  // The current time. Must be safe to call from any thread.
  virtual TimePoint Now() const = 0;
};

}  // namespace server
