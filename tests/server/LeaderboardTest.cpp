#include <algorithm>
#include <atomic>
#include <thread>

#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

class LeaderboardTest : public ServiceFixture {
 protected:
  // Reports `value`; an "Earned GC" report follows the coins it counts, as the game's do.
  void Report(const Player& player, std::int64_t value, const char* name = "Earned GC") {
    if (std::string(name) == "Earned GC" && value > 0) AddGC(player, value);
    Response response = Call("updatePlayerStatistics", player.ticket,
                             {{"statistics", {{{"statisticName", name}, {"value", value}}}}});
    ASSERT_TRUE(response.Ok()) << response.message;
  }

  json Board(const Player& reader, json extra = json::object()) {
    extra["statisticName"] = "Earned GC";
    Response response = Call("getLeaderboard", reader.ticket, extra);
    EXPECT_TRUE(response.Ok()) << response.message;
    return response.Data();
  }

  static std::int64_t ValueOf(const json& board, const Player& player) {
    for (const auto& entry : board["leaderboard"]) {
      if (entry["PlayFabId"] == player.id) return entry["StatValue"];
    }
    return -1;
  }
};

TEST_F(LeaderboardTest, ReportsSumWithinTheWeekAndStartAgainOnMonday) {
  Player player = NewPlayer("earner");
  Report(player, 10);
  Report(player, 15);
  EXPECT_EQ(ValueOf(Board(player), player), 25);

  // Monday 12:00 -> Sunday 23:59:59 is the same week.
  clock_->Advance(6 * 24h + 11h + 59min + 59s);
  Report(player, 5);
  json sunday = Board(player);
  EXPECT_EQ(ValueOf(sunday, player), 30);
  EXPECT_EQ(sunday["weekStart"], "2025-03-03");

  clock_->Advance(1s);
  json monday = Board(player);
  EXPECT_TRUE(monday["leaderboard"].empty());
  EXPECT_EQ(monday["weekStart"], "2025-03-10");
  Report(player, 7);
  EXPECT_EQ(ValueOf(Board(player), player), 7);
}

TEST_F(LeaderboardTest, TotalsSaturateAtThe32BitRange) {
  Player player = NewPlayer("whale");
  Report(player, 2147483647);
  Report(player, 2147483647);
  EXPECT_EQ(ValueOf(Board(player), player), 2147483647);
}

TEST_F(LeaderboardTest, StatisticsAreKeptApartByName) {
  Player player = NewPlayer("two-stats");
  Report(player, 9, "Other");
  EXPECT_TRUE(Board(player)["leaderboard"].empty());
}

TEST_F(LeaderboardTest, HighestFirstCappedAtOneHundredWithNames) {
  std::vector<Player> players;
  for (int i = 0; i < 120; ++i) {
    players.push_back(NewPlayer("ranked-" + std::to_string(i)));
    ASSERT_TRUE(Call("updateDisplayName", players.back().ticket,
                     {{"displayName", "name-" + std::to_string(i)}})
                    .Ok());
    Report(players.back(), (i * 37) % 120 + 1);  // distinct values 1..120 in scrambled order
  }
  json board = Board(players[0]);
  const json& rows = board["leaderboard"];
  ASSERT_EQ(rows.size(), 100u);
  for (int position = 0; position < 100; ++position) {
    EXPECT_EQ(rows[position]["Position"], position);
    EXPECT_EQ(rows[position]["StatValue"], 120 - position);
  }
  int top =
      static_cast<int>(std::find_if(players.begin(), players.end(),
                                    [&](const Player& p) { return p.id == rows[0]["PlayFabId"]; }) -
                       players.begin());
  EXPECT_EQ((top * 37) % 120 + 1, 120);
  EXPECT_EQ(rows[0]["DisplayName"], "name-" + std::to_string(top));

  json rest = Board(players[0], {{"startPosition", 100}});
  ASSERT_EQ(rest["leaderboard"].size(), 20u);
  EXPECT_EQ(rest["leaderboard"][0]["Position"], 100);
  EXPECT_EQ(rest["leaderboard"][19]["StatValue"], 1);
  json window = Board(players[0], {{"startPosition", 10}, {"maxResultsCount", 5}});
  ASSERT_EQ(window["leaderboard"].size(), 5u);
  EXPECT_EQ(window["leaderboard"][0]["StatValue"], 110);
}

TEST_F(LeaderboardTest, TiesAreOrderedByPlayerId) {
  std::vector<std::string> ids;
  for (int i = 0; i < 5; ++i) {
    Player player = NewPlayer("tied-" + std::to_string(i));
    Report(player, 50);
    ids.push_back(player.id);
  }
  std::sort(ids.begin(), ids.end());
  json rows = Board(NewPlayer("reader"))["leaderboard"];
  ASSERT_EQ(rows.size(), 5u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(rows[i]["PlayFabId"], ids[i]);
}

TEST_F(LeaderboardTest, ReadsSeeEveryChangeSinceThePreviousRead) {
  Player first = NewPlayer("first");
  Player second = NewPlayer("second");
  Report(first, 10);
  Report(second, 5);
  json before = Board(first);
  EXPECT_EQ(before["leaderboard"][0]["PlayFabId"], first.id);

  Report(second, 20);
  ASSERT_TRUE(Call("updateDisplayName", first.ticket, {{"displayName", "Renamed"}}).Ok());
  json after = Board(first);
  EXPECT_EQ(after["leaderboard"][0]["PlayFabId"], second.id);
  EXPECT_EQ(after["leaderboard"][0]["StatValue"], 25);
  EXPECT_EQ(after["leaderboard"][1]["DisplayName"], "Renamed");
}

// Readers run beside the writer and share one cached board; a client that got the answer to
// its report must find the report in its next read.
TEST_F(LeaderboardTest, ConcurrentReadersSeeTheirOwnAnsweredReports) {
  constexpr int kThreads = 6;
  constexpr int kRounds = 40;
  std::vector<Player> players;
  for (int t = 0; t < kThreads; ++t) {
    players.push_back(NewPlayer("racer-" + std::to_string(t)));
    AddGC(players.back(), kRounds);  // the coins the reports count
  }
  std::atomic<int> stale = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const Player& me = players[t];
      json report = {{"statistics", {{{"statisticName", "Earned GC"}, {"value", 1}}}}};
      for (int round = 1; round <= kRounds; ++round) {
        if (!service_->Handle({"updatePlayerStatistics", me.ticket, report.dump()}).Ok()) {
          ++stale;
        }
        Response board =
            service_->Handle({"getLeaderboard", me.ticket, R"({"statisticName":"Earned GC"})"});
        if (ValueOf(board.Data(), me) != round) ++stale;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(stale.load(), 0);
}

}  // namespace
}  // namespace server::test
