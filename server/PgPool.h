#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/PgStore.h"
#include "server/StorePool.h"

namespace server {

// The connections of one service process to a PostgreSQL database that other processes share:
// at most `size` open, made on first need, handed to one request at a time. A connection that
// broke (the server restarted, the network dropped) is closed when its request ends and a fresh
// one is made for the next request, so the service recovers without a restart.
class PgPool final : public StorePool {
 public:
  static constexpr std::size_t kDefaultSize = 16;

  // Brings the schema up to date (PgStore::Migrate) and keeps one connection open. Throws
  // StoreError (StoreUnavailable when the database cannot be reached).
  explicit PgPool(std::string url, std::size_t size = kDefaultSize);

  Lease Writer() override { return Acquire(); }
  Lease Reader() override { return Acquire(); }
  bool Shared() const override { return true; }

 private:
  Lease Acquire();
  void Return(std::unique_ptr<PgStore> store);

  const std::string url_;
  const std::size_t size_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<PgStore>> idle_;
  std::size_t open_ = 0;
};

}  // namespace server
