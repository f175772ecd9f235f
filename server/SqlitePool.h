#pragma once
#include <string>

#include "server/ReaderPool.h"
#include "server/SqliteStore.h"
#include "server/StorePool.h"

namespace server {

// The stores of one SQLite file used by this process alone: the one writer, held by one request
// at a time, and read-only connections beside it.
class SqlitePool final : public StorePool {
 public:
  // Opens (or creates) `path`. Throws StoreError when the file cannot be used.
  explicit SqlitePool(const std::string& path, bool fullSync = false);

  Lease Writer() override;
  Lease Reader() override;
  bool Shared() const override { return false; }

 private:
  SqliteStore writer_;
  ReaderPool readers_;
};

}  // namespace server
