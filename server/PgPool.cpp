#include "server/PgPool.h"

namespace server {

PgPool::PgPool(std::string url, std::size_t size) : url_(std::move(url)), size_(size ? size : 1) {
  PgStore::Migrate(url_);
  idle_.push_back(std::make_unique<PgStore>(url_));
  open_ = 1;
}

StorePool::Lease PgPool::Acquire() {
  std::unique_ptr<PgStore> store;
  {
    std::unique_lock lock(mutex_);
    returned_.wait(lock, [this] { return !idle_.empty() || open_ < size_; });
    if (!idle_.empty()) {
      store = std::move(idle_.back());
      idle_.pop_back();
    } else {
      ++open_;
    }
  }
  if (!store) {
    try {
      store = std::make_unique<PgStore>(url_);
    } catch (...) {
      {
        std::lock_guard lock(mutex_);
        --open_;
      }
      returned_.notify_one();
      throw;
    }
  }
  PgStore* held = store.release();
  return Lease(*held, [this, held] { Return(std::unique_ptr<PgStore>(held)); });
}

void PgPool::Return(std::unique_ptr<PgStore> store) {
  std::vector<std::unique_ptr<PgStore>> closing;
  {
    std::lock_guard lock(mutex_);
    if (store->Broken()) {
      // The server most likely restarted, and the idle connections died with this one: close
      // them too rather than fail one more request on each.
      closing = std::move(idle_);
      idle_.clear();
      open_ -= closing.size() + 1;
    } else {
      idle_.push_back(std::move(store));
    }
  }
  // Broken stores close outside the lock.
  store.reset();
  closing.clear();
  returned_.notify_all();
}

}  // namespace server
