#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/SqliteStore.h"

namespace server {

// Read-only connections for requests that change nothing; in WAL mode they run beside the
// writer, each on a snapshot of the last commit.
class ReaderPool {
 public:
  static constexpr std::size_t kMaxReaders = 8;

  // `path` must already exist (the writer creates it).
  explicit ReaderPool(std::string path) : path_(std::move(path)) {}

  // A free reader, opened on first need; waits while kMaxReaders are in use. Give it back with
  // Return.
  std::unique_ptr<SqliteStore> Take();
  void Return(std::unique_ptr<SqliteStore> store);

 private:
  std::string path_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::vector<std::unique_ptr<SqliteStore>> idle_;
  std::size_t open_ = 0;
};

}  // namespace server
