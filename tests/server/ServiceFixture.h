#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/BackendService.h"
#include "server/ManualClock.h"
#include "tests/server/TestStore.h"

namespace server::test {

using nlohmann::json;
using namespace std::chrono_literals;

// A unique empty directory for one test, removed afterwards.
class TempDir {
 public:
  TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("lumora-server-") + info->test_suite_name() + "-" +
                       info->name() + "-" + std::to_string(::getpid());
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// Monday 2025-03-03 12:00 UTC.
inline Clock::TimePoint TestStart() {
  return std::chrono::sys_days(std::chrono::year(2025) / 3 / 3) + 12h;
}

// Skips the test when the store the suite runs on is not available (see TestStore).
#define LUMORA_SKIP_WITHOUT_STORE()                                      \
  do {                                                                   \
    if (std::string reason = TestStore::SkipReason(); !reason.empty()) { \
      GTEST_SKIP() << reason;                                            \
    }                                                                    \
  } while (false)

// A service over a fresh store with a manual clock, and helpers to drive it as a client would.
class ServiceFixture : public ::testing::Test {
 protected:
  struct Player {
    std::string id;
    std::string ticket;
  };

  void SetUp() override {
    LUMORA_SKIP_WITHOUT_STORE();
    Open();
  }

  void Open() {
    ServiceOptions options = store_.Options("backend", clock_);
    options.limits = limits_;
    options.rules = rules_;
    options.facebookVerifier = facebook_;
    service_ = std::make_unique<BackendService>(std::move(options));
  }
  void Reopen() {
    service_.reset();
    Open();
  }

  Response Call(const std::string& op, const std::string& ticket, const json& args) {
    return service_->Handle({op, ticket, args.dump()});
  }

  // Logs in with `customId`, creating the account; fails the test on error.
  Player Login(const std::string& customId) {
    Response response =
        Call("loginWithCustomId", "", {{"customId", customId}, {"createAccount", true}});
    EXPECT_TRUE(response.Ok()) << response.message;
    return {response.Data().value("playerId", ""), response.Data().value("sessionTicket", "")};
  }

  // Logs in and creates the player record, as a new client does.
  Player NewPlayer(const std::string& customId) {
    Player player = Login(customId);
    FunctionOk(player, "createNewUser", {{"userName", "GuestUser"}, {"playFabID", player.id}});
    return player;
  }

  Response Function(const Player& player, const std::string& name, const json& args = nullptr) {
    json body = {{"functionName", name}};
    if (!args.is_null()) body["functionParameter"] = args;
    return Call("executeFunction", player.ticket, body);
  }

  // The function's result; fails the test when the call fails.
  json FunctionOk(const Player& player, const std::string& name, const json& args = nullptr) {
    Response response = Function(player, name, args);
    EXPECT_TRUE(response.Ok()) << name << ": " << response.message;
    return response.Ok() ? response.Data()["functionResult"] : json();
  }

  std::int64_t AddGC(const Player& player, std::int64_t amount, bool subtract = false) {
    return FunctionOk(player, "updateGC",
                      {{"amount", amount}, {"isSubstracting", subtract}, {"playFabID", player.id}})
        .get<std::int64_t>();
  }

  TempDir dir_;
  TestStore store_{dir_};
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(TestStart());
  // Set before Open (or Reopen) to serve with other limits, rules or a Facebook verifier.
  RequestLimits limits_;
  GameRules rules_;
  std::shared_ptr<FacebookVerifier> facebook_;
  std::unique_ptr<BackendService> service_;
};

}  // namespace server::test
