/*
 * Lends the one writer under its mutex and pooled readers, with a callback in each lease that
 * gives them back.
 */
#include "server/SqlitePool.h"

namespace server {

SqlitePool::SqlitePool(const std::string& path, bool fullSync)
    : writer_(path, Database::Role::Writer, fullSync), readers_(path) {}

StorePool::Lease SqlitePool::Writer() {
  std::mutex& lock = writer_.WriterLock();
  lock.lock();
  return Lease(writer_, [&lock]() { lock.unlock(); });
}

StorePool::Lease SqlitePool::Reader() {
  // Ownership passes to the callback, which wraps the raw pointer again.
  SqliteStore* reader = readers_.Take().release();
  return Lease(*reader,
               [this, reader]() { readers_.Return(std::unique_ptr<SqliteStore>(reader)); });
}

}  // namespace server
