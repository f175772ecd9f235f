#pragma once
#include <functional>
#include <utility>

#include "server/Store.h"

namespace server {

// Where BackendService gets a store for each request: SqlitePool (one file, this process only)
// or PgPool (one PostgreSQL database shared by many service processes).
class StorePool {
 public:
  // A store held for one request; handed back when the lease ends.
  class Lease {
   public:
    Lease(Store& store, std::function<void()> release)
        : store_(&store), release_(std::move(release)) {}
    ~Lease() {
      if (release_) release_();
    }
    Lease(Lease&& other) noexcept : store_(other.store_), release_(std::move(other.release_)) {
      other.release_ = nullptr;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Lease& operator=(Lease&&) = delete;

    Store& store() const { return *store_; }

   private:
    Store* store_;
    std::function<void()> release_;
  };

  virtual ~StorePool() = default;

  // A store for a request that writes. Throws StoreError when none can be had.
  virtual Lease Writer() = 0;
  // A store for a request that only reads.
  virtual Lease Reader() = 0;
  // True when other processes change the same database. Per-process caches of what it holds
  // must then stay off (nothing tells this process about their writes), and writes may run
  // side by side: the database itself keeps them apart.
  virtual bool Shared() const = 0;
};

}  // namespace server
