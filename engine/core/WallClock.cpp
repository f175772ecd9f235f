/*
 * Derives the game's time from the system clock plus a movable offset, or from a fixed instant
 * while frozen; one mutex guards both values.
 */
#include "engine/core/WallClock.h"

#include <mutex>
#include <optional>

namespace engine {
namespace {
// Worker threads (backend, ads, analytics) may read the clock, hence the lock.
std::mutex clockMutex;
WallClock::Duration offset{};
std::optional<WallClock::TimePoint> frozenAt;
}  // namespace

WallClock::TimePoint WallClock::Now() {
  std::lock_guard lock(clockMutex);
  if (frozenAt) return *frozenAt;
  return std::chrono::system_clock::now() + offset;
}

void WallClock::Advance(Duration delta) {
  {
    std::lock_guard lock(clockMutex);
    if (frozenAt)
      *frozenAt += delta;
    else
      offset += delta;
  }
  // Raised after the inner block releases the lock: the mutex is not recursive, so a listener
  // calling Now would otherwise deadlock.
  OnMoved.Raise(delta);
}

WallClock::Duration WallClock::Offset() {
  std::lock_guard lock(clockMutex);
  return offset;
}

void WallClock::Freeze(TimePoint at) {
  std::lock_guard lock(clockMutex);
  frozenAt = at;
}

void WallClock::Unfreeze() {
  std::lock_guard lock(clockMutex);
  // Rebases the offset so time runs on without a jump: frozen at 12:00 with the system at 12:05,
  // it becomes minus five minutes.
  if (frozenAt) offset = *frozenAt - std::chrono::system_clock::now();
  frozenAt.reset();
}

bool WallClock::IsFrozen() {
  std::lock_guard lock(clockMutex);
  return frozenAt.has_value();
}

void WallClock::Reset() {
  std::lock_guard lock(clockMutex);
  offset = {};
  frozenAt.reset();
}

}  // namespace engine
