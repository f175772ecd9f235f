// The product-analytics queue under a kill: a forked child logs events and tells the parent
// each one it was told is queued, then dies by SIGKILL mid-batch; the next run over the same
// data folder sends what is left, and the collector holds every acknowledged event once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "game/backend/BackendConfig.h"
#include "game/frame/constants/DeploymentSettings.h"
#include "game/services/sdk/CollectorLink.h"
#include "game/services/sdk/EmbeddedCollectorLink.h"
#include "game/services/sdk/ProductAnalytics.h"

namespace {

using Game::Sdk::CollectorAnswer;
using Game::Sdk::CollectorLink;
using Game::Sdk::ProductAnalytics;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// Stores the first batch through the real link, then never answers: the batch is in the
// collector but not acknowledged when the kill comes.
class StallingLink : public CollectorLink {
 public:
  StallingLink(std::unique_ptr<CollectorLink> inner, int signalFd)
      : inner_(std::move(inner)), signalFd_(signalFd) {}
  CollectorAnswer Send(const std::string& batch) override {
    inner_->Send(batch);
    char stored = 'S';
    if (::write(signalFd_, &stored, 1) != 1) ::_exit(4);
    for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
  }
  std::string Describe() const override { return "stalling link"; }

 private:
  std::unique_ptr<CollectorLink> inner_;
  int signalFd_;
};

// The child: logs events 0, 1, ... and writes each number to `ackFd` once LogEvent returned.
[[noreturn]] void RunChild(bool stall, int ackFd, int stallFd) {
  if (stall) {
    CollectorLink::SetFactory([stallFd](const std::string& url) -> std::unique_ptr<CollectorLink> {
      return std::make_unique<StallingLink>(CollectorLink::CreateDefault(url), stallFd);
    });
  }
  auto sdk = ProductAnalytics::GetInstance();
  sdk->Init(kKey);
  sdk->SetServerUrl("");
  for (int i = 0;; ++i) {
    sdk->LogEvent("step", {{"i", i}});
    if (::write(ackFd, &i, sizeof i) != sizeof i) ::_exit(3);
    if (i % 50 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// How often each step number is stored in the collector's file.
std::map<int, int> StoredSteps(const std::filesystem::path& db) {
  std::map<int, int> counts;
  sqlite3* handle = nullptr;
  EXPECT_EQ(sqlite3_open_v2(db.string().c_str(), &handle, SQLITE_OPEN_READONLY, nullptr),
            SQLITE_OK);
  sqlite3_stmt* rows = nullptr;
  sqlite3_prepare_v2(handle, "SELECT properties FROM analytics_events WHERE event_type = 'step'",
                     -1, &rows, nullptr);
  while (sqlite3_step(rows) == SQLITE_ROW) {
    auto properties =
        nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0)));
    ++counts[properties["i"].get<int>()];
  }
  sqlite3_finalize(rows);
  sqlite3_close(handle);
  return counts;
}

struct KillCase {
  const char* name;
  bool stall;  // kill while a stored batch waits for its answer
  int acknowledged;
};

class QueueKillTest : public ::testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-queue-kill-" + std::string(GetParam().name) + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Platform::SetDataDir(dir_);
    const auto settings = dir_ / "settings.json";
    ASSERT_TRUE(
        engine::Files::WriteAtomic(settings, nlohmann::json{{"AMPLITUDE_API_KEY", kKey}}.dump()));
    ASSERT_TRUE(Game::GlobalConstants::DeploymentSettings::Load(settings.string()));
  }
  void TearDown() override {
    ProductAnalytics::ShutdownInstance();
    CollectorLink::SetFactory({});
    Game::GlobalConstants::DeploymentSettings::Load();
    engine::Platform::SetDataDir({});
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};

TEST_P(QueueKillTest, EveryAcknowledgedEventIsStoredExactlyOnce) {
  const KillCase& c = GetParam();
  int acks[2];
  int stalls[2];
  ASSERT_EQ(::pipe(acks), 0);
  ASSERT_EQ(::pipe(stalls), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(acks[0]);
    ::close(stalls[0]);
    RunChild(c.stall, acks[1], stalls[1]);
  }
  ::close(acks[1]);
  ::close(stalls[1]);
  int last = -1;
  while (last + 1 < c.acknowledged) {
    int i = -1;
    ASSERT_EQ(::read(acks[0], &i, sizeof i), static_cast<ssize_t>(sizeof i)) << "the child died";
    ASSERT_EQ(i, last + 1);
    last = i;
  }
  if (c.stall) {
    char stored = 0;
    ASSERT_EQ(::read(stalls[0], &stored, 1), 1) << "no batch was stored before the kill";
  }
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Acknowledgements written just before the kill still count.
  int i = -1;
  while (::read(acks[0], &i, sizeof i) == static_cast<ssize_t>(sizeof i)) last = i;
  ::close(acks[0]);
  ::close(stalls[0]);
  ASSERT_TRUE(WIFSIGNALED(status));

  // The next run sends what the killed one left.
  auto sdk = ProductAnalytics::GetInstance();
  sdk->Init(kKey);
  sdk->SetServerUrl("");
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (sdk->Pending() > 0 && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_EQ(sdk->Pending(), 0) << "the queue never emptied";
  ProductAnalytics::ShutdownInstance();

  const std::map<int, int> stored = StoredSteps(dir_ / "backend.db");
  for (int step = 0; step <= last; ++step) {
    auto found = stored.find(step);
    ASSERT_NE(found, stored.end()) << "acknowledged event " << step << " was lost";
    ASSERT_EQ(found->second, 1) << "event " << step << " was stored twice";
  }
  for (const auto& [step, count] : stored) {
    EXPECT_LE(step, last + 1) << "an event the child never logged";
    EXPECT_EQ(count, 1) << "event " << step << " stored twice";
  }
}

INSTANTIATE_TEST_SUITE_P(Kills, QueueKillTest,
                         ::testing::Values(KillCase{"while_sending", false, 600},
                                           KillCase{"stored_not_answered", true, 250}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
