/*
 * Maps a short data name to a SQLite file or a PostgreSQL schema and hands it out as service
 * options, program arguments, an open store or a URL. The PostgreSQL paths go through Schema,
 * which creates the schema on first use and notes it in schemas_. The destructor walks that list,
 * ends the connections still open and drops the schemas. One string serves as both schema name and
 * application_name, which is how connections are found again on the server.
 */
#include "tests/server/TestStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <pqxx/pqxx>

#include "server/PgPool.h"
#include "server/PgStore.h"
#include "server/SqliteStore.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string BaseUrl() {
  return Env("LUMORA_TEST_PG_URL");
}

std::string WithParameter(const std::string& url, const std::string& parameter) {
  // The first parameter of a plain URL gets "?", later ones "&", so calls can be nested as Url
  // does.
  return url + (url.find('?') == std::string::npos ? "?" : "&") + parameter;
}

}  // namespace

bool TestStore::Postgres() {
  return Env("LUMORA_TEST_STORE") == "pg";
}

std::string TestStore::SkipReason() {
  if (Postgres() && BaseUrl().empty()) {
    return "LUMORA_TEST_PG_URL is not set: run ./test, which starts a PostgreSQL cluster";
  }
  return "";
}

TestStore::TestStore(const TempDir& dir) : dir_(dir) {
  static std::atomic<int> instances = 0;
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  // There is no current test info outside a running test, hence the fallback "t".
  std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "t";
  std::string clean;
  for (char c : name) {
    // The cast matters: std::isalnum is undefined for negative char values.
    clean += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '_';
  }
  // Schema names stay within PostgreSQL's 63 bytes; the pid and a count keep them apart.
  prefix_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(instances++) + "_" +
            clean.substr(0, 28);
}

TestStore::~TestStore() {
  // Without a schema there is nothing to drop, and on SQLite the base URL may be empty.
  if (schemas_.empty()) return;
  try {
    pqxx::connection connection(BaseUrl());
    pqxx::nontransaction drop(connection);
    for (const auto& schema : schemas_) {
      // Sessions go first, because a lock held by an open one would make DROP SCHEMA wait; the
      // session running this loop is spared.
      drop.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = " +
                drop.quote(schema) + " AND pid <> pg_backend_pid()");
      drop.exec("DROP SCHEMA IF EXISTS " + drop.quote_name(schema) + " CASCADE");
    }
  } catch (const std::exception& error) {
    // An exception leaving a destructor would end the whole test program, so it becomes a test
    // failure instead.
    ADD_FAILURE() << "could not drop the test schemas: " << error.what();
  }
}

std::string TestStore::Schema(const std::string& name) {
  std::string schema = prefix_ + "_" + name;
  if (std::find(schemas_.begin(), schemas_.end(), schema) == schemas_.end()) {
    pqxx::connection connection(BaseUrl());
    pqxx::nontransaction create(connection);
    create.exec("CREATE SCHEMA IF NOT EXISTS " + create.quote_name(schema));
    // Noted only after the CREATE succeeded, and once per name.
    schemas_.push_back(schema);
  }
  return schema;
}

std::string TestStore::Url(const std::string& name) {
  std::string schema = Schema(name);
  // %3D is an encoded "=": libpq rejects a second bare "=" within one URL parameter.
  return WithParameter(WithParameter(BaseUrl(), "options=-csearch_path%3D" + schema),
                       "application_name=" + schema);
}

ServiceOptions TestStore::Options(const std::string& name, std::shared_ptr<const Clock> clock) {
  ServiceOptions options{.dbPath = dir_.File(name + ".db"), .clock = std::move(clock)};
  if (Postgres()) options.pool = std::make_shared<PgPool>(Url(name));
  return options;
}

std::vector<std::string> TestStore::BackendArgs(const std::string& name) {
  if (Postgres()) return {"--pg", Url(name)};
  return {"--db", dir_.File(name + ".db")};
}

std::unique_ptr<Store> TestStore::Open(const std::string& name) {
  if (Postgres()) return std::make_unique<PgStore>(Url(name));
  return std::make_unique<SqliteStore>(dir_.File(name + ".db"), Database::Role::Reader);
}

std::int64_t TestStore::QueryInt(const std::string& name, const std::string& sql) {
  pqxx::connection connection(Url(name));
  pqxx::read_transaction read(connection);
  // exec1 throws unless the query yields exactly one row; the first column is the answer.
  return read.exec1(sql)[0].as<std::int64_t>();
}

void TestStore::DropConnections(const std::string& name) {
  std::string schema = Schema(name);
  pqxx::connection connection(BaseUrl());
  pqxx::nontransaction drop(connection);
  drop.exec("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = " +
            drop.quote(schema));
}

}  // namespace server::test
