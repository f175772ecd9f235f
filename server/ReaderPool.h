#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Store.h"

namespace server {

// Read-only connections for requests that change nothing; in WAL mode they run beside the
// writer, each on a snapshot of the last commit.
class ReaderPool {
 public:
  static constexpr std::size_t kMaxReaders = 8;

  // Hands a store back to the pool when it goes out of scope.
  class Lease {
   public:
    Lease(ReaderPool& pool, std::unique_ptr<Store> store) : pool_(pool), store_(std::move(store)) {}
    ~Lease() { pool_.Return(std::move(store_)); }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Store& store() const { return *store_; }

   private:
    ReaderPool& pool_;
    std::unique_ptr<Store> store_;
  };

  // `path` must already exist (the writer creates it).
  explicit ReaderPool(std::string path) : path_(std::move(path)) {}

  // A free reader, opened on first need; waits while kMaxReaders are in use.
  Lease Acquire();

 private:
  void Return(std::unique_ptr<Store> store);

  std::string path_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<Store>> idle_;
  std::size_t open_ = 0;
};

}  // namespace server
