#include "server/Checkpointer.h"

#include <sqlite3.h>

#include "server/StoreError.h"

namespace server {

Checkpointer::Checkpointer(const std::string& path, std::mutex& writerLock)
    : writerLock_(writerLock) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
      SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StoreError("cannot open " + path + " for checkpoints: " + message);
  }
  // A connection learns that the file is in WAL mode on its first read; until then a
  // checkpoint call does nothing.
  if (sqlite3_exec(db_, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) !=
      SQLITE_OK) {
    std::string message = sqlite3_errmsg(db_);
    sqlite3_close(db_);
    throw StoreError("cannot read " + path + ": " + message);
  }
  thread_ = std::thread([this] { Work(); });
}

Checkpointer::~Checkpointer() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
  sqlite3_close(db_);
}

void Checkpointer::Wake() {
  {
    std::lock_guard lock(mutex_);
    if (wanted_) return;
    wanted_ = true;
  }
  wake_.notify_one();
}

void Checkpointer::Work() {
  for (;;) {
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return wanted_ || stopping_; });
      if (stopping_) return;
      wanted_ = false;
    }
    // The bulk of the work (copy, fsyncs) runs beside the writer.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Then the remainder with the writer held back, so that the log can start over. A reader
    // of an older snapshot makes it fail at once (no busy wait); the next round tries again.
    std::lock_guard writer(writerLock_);
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_RESTART, nullptr, nullptr);
  }
}

}  // namespace server
