#include <algorithm>
#include <atomic>
#include <thread>

#include "server/CalendarTime.h"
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

  // Paging arguments come in through extra. The statistic name is set last, so this always reads
  // the "Earned GC" board.
  json Board(const Player& reader, json extra = json::object()) {
    extra["statisticName"] = "Earned GC";
    Response response = Call("getLeaderboard", reader.ticket, extra);
    EXPECT_TRUE(response.Ok()) << response.message;
    return response.Data();
  }

  // Returns -1 when the player is not on the board. Reported values in these tests are positive,
  // so the two cannot be confused.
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
  // This lands in the last second of the week, so it joins the earlier 25 and makes 30.
  Report(player, 5);
  json sunday = Board(player);
  EXPECT_EQ(ValueOf(sunday, player), 30);
  EXPECT_EQ(sunday["weekStart"], "2025-03-03");

  // One second later it is Monday 00:00:00. The board must be empty before anyone reports in the
  // new week.
  clock_->Advance(1s);
  json monday = Board(player);
  EXPECT_TRUE(monday["leaderboard"].empty());
  EXPECT_EQ(monday["weekStart"], "2025-03-10");
  Report(player, 7);
  EXPECT_EQ(ValueOf(Board(player), player), 7);
}

// Without the cap the sum would be 4294967294. The total stays at the largest signed 32-bit value
// instead.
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
    // 37 and 120 share no factor, so each i from 0 to 119 gives a different value: 0 gives 1, 1
    // gives 38, 4 gives 29.
    Report(players.back(), (i * 37) % 120 + 1);  // distinct values 1..120 in scrambled order
  }
  json board = Board(players[0]);
  const json& rows = board["leaderboard"];
  ASSERT_EQ(rows.size(), 100u);
  // Positions count from 0, so row 0 holds 120 and row 99 holds 21.
  for (int position = 0; position < 100; ++position) {
    EXPECT_EQ(rows[position]["Position"], position);
    EXPECT_EQ(rows[position]["StatValue"], 120 - position);
  }
  // Finds which player leads by looking up the id, then checks it against the formula. Only i =
  // 107 gives 120, since 107 * 37 leaves 119 when divided by 120.
  int top =
      static_cast<int>(std::find_if(players.begin(), players.end(),
                                    [&](const Player& p) { return p.id == rows[0]["PlayFabId"]; }) -
                       players.begin());
  EXPECT_EQ((top * 37) % 120 + 1, 120);
  EXPECT_EQ(rows[0]["DisplayName"], "name-" + std::to_string(top));

  // The first page ended at position 99, so the 20 lowest values remain, 20 down to 1.
  json rest = Board(players[0], {{"startPosition", 100}});
  ASSERT_EQ(rest["leaderboard"].size(), 20u);
  EXPECT_EQ(rest["leaderboard"][0]["Position"], 100);
  EXPECT_EQ(rest["leaderboard"][19]["StatValue"], 1);
  json window = Board(players[0], {{"startPosition", 10}, {"maxResultsCount", 5}});
  ASSERT_EQ(window["leaderboard"].size(), 5u);
  EXPECT_EQ(window["leaderboard"][0]["StatValue"], 110);
}

// Equal values fall back to ascending player id, whatever the order of reporting. The reader has
// reported nothing and so takes no row, which leaves five.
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
  // This read comes before the changes on purpose, so that a board kept from it would show up as
  // stale below.
  json before = Board(first);
  EXPECT_EQ(before["leaderboard"][0]["PlayFabId"], first.id);

  // 5 + 20 = 25 moves the second player past the first, who stays at 10.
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

namespace server::test {
namespace {

// Prizes of 1000, 500 and 250 coins for ranks 1 to 3 of each closed week.
class LeaderboardPrizeTest : public LeaderboardTest {
 protected:
  void SetUp() override {
    LUMORA_SKIP_WITHOUT_STORE();
    rules_.leaderboardPrizes = {{1, 1000}, {2, 500}, {3, 250}};
    Open();
  }
  // The first moment of the next week (Monday 00:00 UTC).
  void ToNextWeek() {
    constexpr std::int64_t kFirstMonday = -3 * 24 * 3600;  // 1969-12-29
    const std::int64_t next = CalendarTime::WeekIndex(clock_->Now()) + 1;
    clock_->Set(CalendarTime::FromUnixSeconds(kFirstMonday + next * 7 * 24 * 3600));
  }
  json Rewards(const Player& player) {
    return FunctionOk(player, "getLeaderboardRewards")["rewards"];
  }
  Response Claim(const Player& player, std::int64_t week) {
    return Function(player, "claimLeaderboardReward", {{"week", week}});
  }
};

TEST_F(LeaderboardPrizeTest, AClosedWeekPaysItsTopRanksOnceEach) {
  std::vector<Player> players;
  for (int i = 0; i < 5; ++i) players.push_back(NewPlayer("prize-" + std::to_string(i)));
  for (int i = 0; i < 4; ++i) Report(players[i], 40 - 10 * i);  // players[4] earns nothing
  // The week is still running: nothing to claim yet.
  EXPECT_TRUE(Rewards(players[0]).empty());

  ToNextWeek();
  const json first = Rewards(players[0]);
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0]["rank"], 1);
  EXPECT_EQ(first[0]["amount"], 1000);
  EXPECT_EQ(first[0]["weekStart"], "2025-03-03");
  const std::int64_t closed = first[0]["week"];
  struct Expected {
    int player;
    int rank;  // 0: no prize
    std::int64_t amount;
  };
  for (const Expected& e :
       {Expected{1, 2, 500}, Expected{2, 3, 250}, Expected{3, 0, 0}, Expected{4, 0, 0}}) {
    const json rewards = Rewards(players[e.player]);
    Response claim = Claim(players[e.player], closed);
    if (e.rank == 0) {
      EXPECT_TRUE(rewards.empty()) << e.player;
      EXPECT_EQ(claim.code, ErrorCode::NothingToClaim) << e.player;
      EXPECT_EQ(claim.message, "No leaderboard prize for that week");
      continue;
    }
    ASSERT_EQ(rewards.size(), 1u) << e.player;
    EXPECT_EQ(rewards[0]["rank"], e.rank);
    ASSERT_TRUE(claim.Ok()) << claim.message;
    EXPECT_EQ(claim.Data()["functionResult"]["amount"], e.amount);
    EXPECT_EQ(claim.Data()["functionResult"]["rank"], e.rank);
  }

  ASSERT_TRUE(Claim(players[0], closed).Ok());
  Response again = Claim(players[0], closed);
  EXPECT_EQ(again.code, ErrorCode::NothingToClaim);
  EXPECT_EQ(again.message, "This leaderboard prize was already claimed");
  EXPECT_TRUE(Rewards(players[0]).empty());
  // The week now running has not closed, and a week nobody played pays nobody.
  EXPECT_EQ(Claim(players[0], closed + 1).code, ErrorCode::NothingToClaim);
  EXPECT_EQ(Claim(players[0], closed - 1).code, ErrorCode::NothingToClaim);

  // Ranked once: a new week's reports change nothing of the closed one.
  Report(players[4], 999);
  EXPECT_TRUE(Rewards(players[4]).empty());
}

TEST_F(LeaderboardPrizeTest, ReportsAroundMondayMidnightLandInTheirOwnWeek) {
  Player sunday = NewPlayer("sunday");
  Player monday = NewPlayer("monday");
  Report(sunday, 5);
  // Sunday 23:59:59 UTC, still the first week.
  clock_->Advance(6 * 24h + 11h + 59min + 59s);
  Report(sunday, 5);
  clock_->Advance(1s);  // Monday 00:00:00 UTC: the second week
  Report(monday, 100);
  const json won = Rewards(sunday);
  ASSERT_EQ(won.size(), 1u);
  EXPECT_EQ(won[0]["rank"], 1);
  EXPECT_EQ(won[0]["weekStart"], "2025-03-03");
  EXPECT_TRUE(Rewards(monday).empty());

  // Weeks nobody asked about are ranked too, oldest first.
  ToNextWeek();
  sunday = Login("sunday");  // tickets last a week
  monday = Login("monday");
  Report(sunday, 1);
  ToNextWeek();
  sunday = Login("sunday");
  monday = Login("monday");
  const json later = Rewards(sunday);
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0]["weekStart"], "2025-03-03");
  EXPECT_EQ(later[1]["weekStart"], "2025-03-17");
  EXPECT_EQ(later[1]["rank"], 1);
  const json second = Rewards(monday);
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0]["weekStart"], "2025-03-10");
}

// The first requests after a week closed race to rank it; each winner ends with exactly its
// prize, and of many claims of one prize one pays.
TEST_F(LeaderboardPrizeTest, ConcurrentFirstRequestsRankOnceAndOneClaimWins) {
  constexpr int kThreads = 6;
  std::vector<Player> players;
  for (int t = 0; t < kThreads; ++t) {
    players.push_back(NewPlayer("rush-" + std::to_string(t)));
    Report(players.back(), 100 - t);
  }
  ToNextWeek();
  auto call = [&](const Player& p, const char* name, json args) {
    json body = {{"functionName", name}, {"functionParameter", std::move(args)}};
    return service_->Handle({"executeFunction", p.ticket, body.dump()});
  };
  std::vector<Response> answers(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back(
        [&, t] { answers[t] = call(players[t], "getLeaderboardRewards", json::object()); });
  for (auto& thread : threads) thread.join();
  std::int64_t week = -1;
  for (int t = 0; t < kThreads; ++t) {
    ASSERT_TRUE(answers[t].Ok()) << answers[t].message;
    const json rewards = answers[t].Data()["functionResult"]["rewards"];
    ASSERT_EQ(rewards.size(), t < 3 ? 1u : 0u) << t;
    if (t < 3) {
      EXPECT_EQ(rewards[0]["rank"], t + 1);
      week = rewards[0]["week"];
    }
  }

  threads.clear();
  std::atomic<int> paid = 0;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      if (call(players[0], "claimLeaderboardReward", {{"week", week}}).Ok()) ++paid;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(paid.load(), 1);
}

}  // namespace
}  // namespace server::test
