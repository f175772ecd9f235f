#pragma once
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

// Live sessions seen by readers, so that the hot read (the cached leaderboard) can check its
// ticket without a SQLite transaction. Read-through: readers offer what they verified, with
// the generation they noted before their transaction began; the writer drops everything when
// it ends sessions (pruning, account deletion), publishing after COMMIT. An off cache (the
// database is shared with other processes, which end sessions unheard) keeps nothing.
class SessionCache {
 public:
  static constexpr std::size_t kMaxEntries = 200000;

  explicit SessionCache(bool enabled = true) : enabled_(enabled) {}

  // The player of the live session `ticketHash` at `now` (unix seconds), if cached.
  std::optional<std::string> Find(const std::string& ticketHash, std::int64_t now) const;
  std::uint64_t Generation() const;
  // Keeps a verified session unless sessions ended after `generation`.
  void Offer(const std::string& ticketHash, const std::string& playerId, std::int64_t expiresAt,
             std::uint64_t generation);

  // Writer, inside its transaction: some sessions end.
  void MarkChanged() { changed_ = enabled_; }
  // Writer, after COMMIT / after a rollback.
  void Publish();
  void Discard() { changed_ = false; }

 private:
  struct Entry {
    std::string playerId;
    std::int64_t expiresAt = 0;
  };
  const bool enabled_;
  mutable std::mutex mutex_;
  std::uint64_t generation_ = 0;
  std::unordered_map<std::string, Entry> entries_;
  bool changed_ = false;  // writer only
};

}  // namespace server
