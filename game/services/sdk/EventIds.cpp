#include "game/services/sdk/EventIds.h"

#include <chrono>
#include <cstdio>
#include <mutex>
#include <random>

#include "engine/core/WallClock.h"

namespace Game::Sdk {

std::string EventIds::NewUuid() {
  static std::mutex mutex;
  static std::mt19937_64 bits{
      std::random_device{}() ^
      static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
  uint64_t high = 0;
  uint64_t low = 0;
  {
    std::lock_guard lock(mutex);
    high = bits();
    low = bits();
  }
  high = (high & ~0xF000ull) | 0x4000ull;                       // version 4
  low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // variant 10
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(high >> 32),
                static_cast<unsigned>((high >> 16) & 0xFFFF), static_cast<unsigned>(high & 0xFFFF),
                static_cast<unsigned>(low >> 48),
                static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
  return text;
}

int64_t EventIds::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             engine::WallClock::Now().time_since_epoch())
      .count();
}

}  // namespace Game::Sdk
