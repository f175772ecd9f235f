#pragma once
#include <cstddef>
#include <mutex>
#include <string>
#include <unordered_map>

#include "server/Clock.h"

namespace server {

// A token bucket per key (a session ticket's hash): a key may spend `burst` at once and earns
// `perSecond` back. Thread-safe. Keys whose bucket has filled again are forgotten once many
// keys are held, so that the map stays bounded.
class RateLimiter {
 public:
  // `perSecond` 0 turns the limit off.
  RateLimiter(double perSecond, double burst) : perSecond_(perSecond), burst_(burst) {}

  // Spends `cost` from `key`'s bucket; false (and nothing spent) when the bucket holds less.
  bool Allow(const std::string& key, double cost, Clock::TimePoint now);
  bool Enabled() const { return perSecond_ > 0; }

 private:
  struct Bucket {
    double tokens;
    Clock::TimePoint updated;
  };
  static constexpr std::size_t kForgetAbove = 65536;

  void ForgetFull(Clock::TimePoint now);

  double perSecond_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
};

}  // namespace server
