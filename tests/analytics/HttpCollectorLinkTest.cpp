// The SDKs' road to a lumora-backend over HTTP (the game with --backend): what each answer of
// the collector means to the sender, and events logged by the SDK stored by that backend.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/Platform.h"
#include "game/services/sdk/HttpCollectorLink.h"
#include "game/services/sdk/ProductAnalytics.h"
#include "server/HttpServer.h"
#include "server/ServiceWorker.h"

namespace {

using Game::Sdk::CollectorAnswer;
using Game::Sdk::HttpCollectorLink;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

class HttpCollectorLinkTest : public ::testing::Test {
 protected:
  // Starts a real backend inside the test process, with a folder named after the process id so
  // that parallel runs do not share a database.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-http-collector-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    server::ServiceOptions options;
    options.dbPath = (dir_ / "backend.db").string();
    options.analyticsKey = kKey;
    worker_ = std::make_unique<server::ServiceWorker>(std::move(options));
    http_ = std::make_unique<server::HttpServer>(*worker_);
    // Bound on this thread before the serving thread starts, so port_ is set before a test asks
    // for Url(). Port 0 lets the system pick a free one.
    port_ = http_->Bind(0);
    serving_ = std::thread([this] { http_->Start(); });
  }
  // Takes things down from the sending end: first the SDK, so nothing is still sending, then the
  // server and its thread, then the worker the server refers to. The folder goes last, once the
  // database in it is closed.
  void TearDown() override {
    Game::Sdk::ProductAnalytics::ShutdownInstance();
    engine::Platform::SetDataDir({});
    http_->Stop();
    // Needs a joinable thread, so a test that joins serving_ itself has to put another one in its
    // place.
    serving_.join();
    http_.reset();
    worker_.reset();
    std::filesystem::remove_all(dir_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  static std::string Batch(const std::string& key, const std::string& uuid) {
    return nlohmann::json{{"api_key", key},
                          {"destination", "analytics"},
                          {"events",
                           {{{"uuid", uuid},
                             {"event_type", "login"},
                             {"time", 1767225600000},
                             {"device_id", "device-1"}}}}}
        .dump();
  }
  // Events of `type` in the backend's file.
  int Stored(const std::string& type) const {
    sqlite3* db = nullptr;
    sqlite3_open_v2((dir_ / "backend.db").string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM analytics_events WHERE event_type = ?1", -1,
                       &count, nullptr);
    sqlite3_bind_text(count, 1, type.c_str(), -1, SQLITE_TRANSIENT);
    const int n = sqlite3_step(count) == SQLITE_ROW ? sqlite3_column_int(count, 0) : -1;
    sqlite3_finalize(count);
    sqlite3_close(db);
    return n;
  }

  std::filesystem::path dir_;
  std::unique_ptr<server::ServiceWorker> worker_;
  std::unique_ptr<server::HttpServer> http_;
  std::thread serving_;
  int port_ = 0;
};

// Stored batches leave the queue, refusals wait for a fix (key, form), an unreachable backend
// is tried again later.
TEST_F(HttpCollectorLinkTest, EachAnswerTellsTheSenderWhatToDo) {
  struct Case {
    const char* name;
    std::string batch;
    CollectorAnswer::Kind kind;
  };
  // The order matters: the second case sends the uuid of the first again. The sender must hear
  // Stored for it too, or it would keep an event the backend already has. The malformed batch has
  // the right key but no events.
  const Case cases[] = {
      {"stored", Batch(kKey, "u-1"), CollectorAnswer::Kind::Stored},
      {"a repeat is stored once", Batch(kKey, "u-1"), CollectorAnswer::Kind::Stored},
      {"wrong key", Batch("fedcba9876543210fedcba9876543210", "u-2"),
       CollectorAnswer::Kind::Refused},
      {"malformed", R"({"api_key":"0123456789abcdef0123456789abcdef","destination":"analytics"})",
       CollectorAnswer::Kind::Refused},
  };
  HttpCollectorLink link(Url());
  for (const Case& c : cases) {
    const CollectorAnswer answer = link.Send(c.batch);
    EXPECT_EQ(answer.kind, c.kind) << c.name << ": " << answer.detail;
  }
  // Four batches were sent, but only u-1 was stored, and only once.
  EXPECT_EQ(Stored("login"), 1);

  // From here the port has no listener, so a new link to the same address meets a backend that is
  // down. The answer must be Retry, not Refused, as nothing is wrong with the batch.
  http_->Stop();
  serving_.join();
  // An empty thread that gives TearDown something to join; joining serving_ a second time would
  // throw.
  serving_ = std::thread([] {});
  const CollectorAnswer down = HttpCollectorLink(Url()).Send(Batch(kKey, "u-3"));
  EXPECT_EQ(down.kind, CollectorAnswer::Kind::Retry) << down.detail;
}

TEST_F(HttpCollectorLinkTest, TheSdkSendsItsEventsToTheBackendItIsPointedAt) {
  // Set before the SDK instance is fetched and inside the test's own folder, which TearDown
  // removes.
  engine::Platform::SetDataDir(dir_ / "game");
  auto sdk = Game::Sdk::ProductAnalytics::GetInstance();
  sdk->SetTrackSessionEvents(true);
  sdk->Init(kKey);
  sdk->SetServerUrl(Url());
  sdk->LogEvent("play", {{"status", "started"}});
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Sending happens in the background, so the test waits for the queue to empty, for 30 seconds at
  // most. The expectation after the loop tells success from a timeout.
  while (sdk->Pending() > 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(sdk->Pending(), 0);
  EXPECT_EQ(Stored("play"), 1);
  // The test logs only the play event; this one comes from the SDK itself, because session events
  // were turned on above.
  EXPECT_EQ(Stored("session_start"), 1);
}

}  // namespace
