/*
 * Reads monotonic time as fractional seconds from an arbitrary start, so only differences between
 * readings mean anything, and blocks the calling thread for positive sleeps.
 */
#include "game/frame/SystemFrameTiming.h"

#include <chrono>
#include <thread>

namespace Game::Utility {

double SystemFrameTiming::Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SystemFrameTiming::SleepMilliseconds(int milliseconds) {
  if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace Game::Utility
