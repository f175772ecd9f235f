#pragma once
#include <memory>
#include <string>
#include <vector>

#include "server/BackendService.h"
#include "server/Store.h"

namespace server::test {

class TempDir;

// The store the backend suite runs on: SQLite files in the test's folder by default; with
// LUMORA_TEST_STORE=pg, one fresh PostgreSQL schema per name on the cluster LUMORA_TEST_PG_URL
// names (./test starts a throwaway one), dropped when the test ends.
class TestStore {
 public:
  static bool Postgres();
  // Why the suite cannot run on the chosen store here (empty: it can).
  static std::string SkipReason();

  explicit TestStore(const TempDir& dir);
  ~TestStore();
  TestStore(const TestStore&) = delete;
  TestStore& operator=(const TestStore&) = delete;

  // Service options on the data called `name`; the same name reaches the same data.
  ServiceOptions Options(const std::string& name, std::shared_ptr<const Clock> clock = nullptr);
  // lumora-backend's arguments for that data: {"--db", FILE} or {"--pg", URL}.
  std::vector<std::string> BackendArgs(const std::string& name);
  // A store on that data, for looking at what the service wrote.
  std::unique_ptr<Store> Open(const std::string& name);

  // PostgreSQL only: the URL of the data called `name` (its schema first in the search path,
  // its connections tagged with the schema's name).
  std::string Url(const std::string& name);
  // PostgreSQL only: the integer answer of fixed `sql` run on `name`'s schema.
  std::int64_t QueryInt(const std::string& name, const std::string& sql);
  // PostgreSQL only: ends every server connection of `name`'s services, as a restart does.
  void DropConnections(const std::string& name);

 private:
  std::string Schema(const std::string& name);

  const TempDir& dir_;
  std::string prefix_;
  std::vector<std::string> schemas_;
};

}  // namespace server::test
