/*
 * Answers ticket lookups from memory under one mutex, and uses a generation number to keep out
 * sessions that were verified before others were ended.
 */
#include "server/SessionCache.h"

namespace server {

std::optional<std::string> SessionCache::Find(const std::string& ticketHash,
                                              std::int64_t now) const {
  if (!enabled_) return std::nullopt;
  std::lock_guard lock(mutex_);
  auto found = entries_.find(ticketHash);
  if (found == entries_.end() || found->second.expiresAt <= now) return std::nullopt;
  return found->second.playerId;
}

std::uint64_t SessionCache::Generation() const {
  std::lock_guard lock(mutex_);
  return generation_;
}

void SessionCache::Offer(const std::string& ticketHash, const std::string& playerId,
                         std::int64_t expiresAt, std::uint64_t generation) {
  std::lock_guard lock(mutex_);
  // A reader that noted generation 4 and offers after Publish moved it to 5 may hold a session
  // that has just ended, so its entry is dropped.
  if (generation != generation_) return;
  if (entries_.size() >= kMaxEntries) entries_.clear();
  entries_[ticketHash] = Entry{playerId, expiresAt};
}

void SessionCache::Publish() {
  if (!changed_) return;
  changed_ = false;
  std::lock_guard lock(mutex_);
  ++generation_;
  entries_.clear();
}

}  // namespace server
