#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "server/BackendService.h"
#include "server/ManualClock.h"

namespace lumora::test {

// Another client of the test's backend database, as other players' games are: makes accounts
// with their coins and weekly earnings, on its own clock, before the game under test signs in.
class BackendSeeder {
 public:
  struct Player {
    std::string id;
    std::string ticket;
  };

  BackendSeeder(const std::string& dbPath, server::Clock::TimePoint now)
      : clock_(std::make_shared<server::ManualClock>(now)) {
    server::ServiceOptions options;
    options.dbPath = dbPath;
    options.clock = clock_;
    options.rules.startingCoins = 1000;
    service_ = std::make_unique<server::BackendService>(std::move(options));
  }

  // An account for `customId` with its record; named `displayName` unless empty, and with
  // `earned` coins won and reported this week.
  Player Add(const std::string& customId, const std::string& displayName = "", int earned = 0) {
    const nlohmann::json login =
        Ok(Call("loginWithCustomId", "", {{"customId", customId}, {"createAccount", true}}));
    Player player{login.value("playerId", ""), login.value("sessionTicket", "")};
    Function(player, "createNewUser", {{"userName", displayName}});
    if (!displayName.empty())
      Ok(Call("updateDisplayName", player.ticket, {{"displayName", displayName}}));
    if (earned > 0) Earn(player, earned);
    return player;
  }
  // Wins `coins` and reports them to the week's "Earned GC".
  void Earn(const Player& player, int coins) {
    Function(player, "updateGC", {{"amount", coins}, {"isSubstracting", false}});
    Ok(Call("updatePlayerStatistics", player.ticket,
            {{"statistics", {{{"statisticName", "Earned GC"}, {"value", coins}}}}}));
  }
  // The function's result; fails the test when it fails.
  nlohmann::json Function(const Player& player, const std::string& name, nlohmann::json args) {
    return Ok(Call("executeFunction", player.ticket,
                   {{"functionName", name}, {"functionParameter", std::move(args)}}))
        .value("functionResult", nlohmann::json());
  }
  server::ManualClock& Clock() { return *clock_; }

 private:
  server::Response Call(const std::string& op, const std::string& ticket,
                        const nlohmann::json& args) {
    return service_->Handle({op, ticket, args.dump()});
  }
  static nlohmann::json Ok(const server::Response& response) {
    EXPECT_TRUE(response.Ok()) << response.message;
    return response.Data();
  }

  std::shared_ptr<server::ManualClock> clock_;
  std::unique_ptr<server::BackendService> service_;
};

}  // namespace lumora::test
