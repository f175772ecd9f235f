#pragma once
#include "server/Clock.h"

namespace server {

// The real wall clock.
class SystemClock : public Clock {
 public:
  TimePoint Now() const override { return std::chrono::system_clock::now(); }
};

}  // namespace server
