/*
 * Refills a key's bucket from the time since its last call, then spends from it, all under one
 * mutex; a disabled limiter returns before locking.
 */
#include "server/RateLimiter.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace server {

bool RateLimiter::Allow(const std::string& key, double cost, Clock::TimePoint now) {
  if (!Enabled()) return true;
  std::lock_guard lock(mutex_);
  auto [found, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& bucket = found->second;
  if (!fresh && now > bucket.updated) {
    double earned = std::chrono::duration<double>(now - bucket.updated).count() * perSecond_;
    bucket.tokens = std::min(burst_, bucket.tokens + earned);
  }
  // Never moves back, so a caller whose `now` is older than another's cannot make the same
  // interval earn tokens twice.
  bucket.updated = std::max(bucket.updated, now);
  if (bucket.tokens < cost) return false;
  bucket.tokens -= cost;
  if (fresh && buckets_.size() > kForgetAbove) ForgetFull(now);
  return true;
}

void RateLimiter::ForgetFull(Clock::TimePoint now) {
  std::erase_if(buckets_, [&](const auto& entry) {
    double idle = std::chrono::duration<double>(now - entry.second.updated).count();
    return entry.second.tokens + idle * perSecond_ >= burst_;
  });
}

}  // namespace server
