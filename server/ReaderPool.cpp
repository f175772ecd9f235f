/*
 * Lends out store connections, reusing idle ones and opening new ones up to the cap; open_ counts
 * lent and idle together.
 */
#include "server/ReaderPool.h"

namespace server {

std::unique_ptr<SqliteStore> ReaderPool::Take() {
  std::unique_lock lock(mutex_);
  returned_.wait(lock, [this] { return !idle_.empty() || open_ < kMaxReaders; });
  if (!idle_.empty()) {
    std::unique_ptr<SqliteStore> store = std::move(idle_.back());
    idle_.pop_back();
    return store;
  }
  // Reserved before unlocking, so the open runs outside the mutex yet cannot exceed kMaxReaders.
  ++open_;
  lock.unlock();
  try {
    return std::make_unique<SqliteStore>(path_, Database::Role::Reader);
  } catch (...) {
    std::lock_guard relock(mutex_);
    --open_;
    returned_.notify_one();
    throw;
  }
}

void ReaderPool::Return(std::unique_ptr<SqliteStore> store) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(store));
  }
  returned_.notify_one();
}

}  // namespace server
