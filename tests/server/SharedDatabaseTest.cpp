// Several services on one PostgreSQL database, as several service processes behind a load
// balancer are: each has its own connection pool, and none hears of the others' writes except
// through the database.
#include <pqxx/pqxx>

#include <barrier>
#include <functional>
#include <set>
#include <thread>

#include "server/PgPool.h"
#include "server/StoreError.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

// Like ServiceFixture, but with an array of services over one database: the helpers take the index
// of the service to ask, and a ticket issued by one is used with the others.
class SharedDatabaseTest : public ::testing::Test {
 protected:
  struct Player {
    std::string id;
    std::string ticket;
  };

  void SetUp() override {
    LUMORA_SKIP_WITHOUT_STORE();
    if (!TestStore::Postgres()) GTEST_SKIP() << "a SQLite file is served by one process only";
    // The same store name gives all the services the same data, and the shared clock_ moves time
    // for all of them at once.
    for (auto& service : services_) {
      ServiceOptions options = store_.Options("shared", clock_);
      // Referrals here are about applying codes across processes; they count at once.
      options.rules.referralStakes = 0;
      service = std::make_unique<BackendService>(std::move(options));
    }
  }

  Response Call(int service, const std::string& op, const std::string& ticket, const json& args) {
    // The index wraps, so a race can pass its thread number: with 3 services, threads 0 to 11 put
    // four on each. It must not be negative.
    return services_[service % kServices]->Handle({op, ticket, args.dump()});
  }

  Response Function(int service, const Player& player, const std::string& name,
                    const json& args = json::object()) {
    return Call(service, "executeFunction", player.ticket,
                {{"functionName", name}, {"functionParameter", args}});
  }

  json FunctionOk(int service, const Player& player, const std::string& name,
                  const json& args = json::object()) {
    Response response = Function(service, player, name, args);
    // An expectation and not an assertion, because this also runs on racing threads and must
    // return a value: a failure is recorded and the caller gets a null json.
    EXPECT_TRUE(response.Ok()) << name << ": " << response.message;
    return response.Ok() ? response.Data()["functionResult"] : json();
  }

  // Logs in on `service` and creates the player record.
  Player NewPlayer(int service, const std::string& customId) {
    Response login =
        Call(service, "loginWithCustomId", "", {{"customId", customId}, {"createAccount", true}});
    EXPECT_TRUE(login.Ok()) << login.message;
    Player player{login.Data().value("playerId", ""), login.Data().value("sessionTicket", "")};
    FunctionOk(service, player, "createNewUser");
    return player;
  }

  // Runs body(0) .. body(threads - 1) at once, one thread each, released together.
  static void Race(int threads, const std::function<void(int)>& body) {
    // The barrier holds each thread until all have started; otherwise the first could be finished
    // before the last begins, and nothing would overlap.
    std::barrier start(threads);
    std::vector<std::thread> running;
    for (int i = 0; i < threads; ++i) {
      // i is copied since the loop changes it, while start and body are used by reference, which
      // holds because the joins below come before the return. An exception leaving body would end
      // the process.
      running.emplace_back([&, i] {
        start.arrive_and_wait();
        body(i);
      });
    }
    for (auto& thread : running) thread.join();
  }

  static constexpr int kServices = 3;
  TempDir dir_;
  TestStore store_{dir_};
  std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>(TestStart());
  // Declared last and so destroyed first: the services are gone before the store and the directory
  // they use.
  std::unique_ptr<BackendService> services_[kServices];
};

TEST_F(SharedDatabaseTest, ConcurrentCoinChangesAreAllCounted) {
  Player player = NewPlayer(0, "wallet");
  constexpr int kThreads = 12;
  constexpr int kChanges = 25;
  // One list per thread, created up front, so the threads write without a lock.
  std::vector<std::vector<std::int64_t>> answers(kThreads);
  Race(kThreads, [&](int thread) {
    for (int i = 0; i < kChanges; ++i) {
      json total =
          FunctionOk(thread, player, "updateGC", {{"amount", 1}, {"isSubstracting", false}});
      // A failed call gives null, on which get would throw inside the thread.
      if (total.is_number()) answers[thread].push_back(total.get<std::int64_t>());
    }
  });
  // Every change saw the one before it: the answers are 1 .. N, each once.
  std::set<std::int64_t> seen;
  for (const auto& list : answers) seen.insert(list.begin(), list.end());
  // 12 * 25 = 300 distinct values with 1 as the smallest and 300 as the largest must be exactly 1
  // to 300. Two changes made from the same old balance would answer the same total and leave the
  // set short.
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kThreads * kChanges));
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), kThreads * kChanges);
  EXPECT_EQ(FunctionOk(1, player, "updateGC", {{"amount", 0}, {"isSubstracting", false}}),
            kThreads * kChanges);
}

TEST_F(SharedDatabaseTest, AChangeIdResentToAnotherProcessCountsOnce) {
  Player player = NewPlayer(0, "resender");
  json change = {{"amount", 50}, {"isSubstracting", false}, {"changeId", "c-1"}};
  // Six threads put two resends on each service; the balance ends at 50, not 300.
  Race(6, [&](int thread) { FunctionOk(thread, player, "updateGC", change); });
  EXPECT_EQ(FunctionOk(2, player, "updateGC", {{"amount", 0}, {"isSubstracting", false}}), 50);
}

TEST_F(SharedDatabaseTest, RacingLoginsCountEachDayOnce) {
  Player player = NewPlayer(0, "streaker");
  for (int day = 1; day <= 3; ++day) {
    std::vector<json> records(8);
    Race(8, [&](int thread) { records[thread] = FunctionOk(thread, player, "handleLogin"); });
    for (const auto& record : records) {
      // All eight answers must agree: on day 2 each reads 2, whether its own login counted the day
      // or came after the one that did.
      EXPECT_EQ(record["days_logged_in_count"], day) << "day " << day;
      EXPECT_EQ(record["days_logged_in_streak"], day) << "day " << day;
    }
    clock_->Advance(24h);
  }
}

TEST_F(SharedDatabaseTest, RacingFirstLoginsCreateOneAccount) {
  std::vector<Response> logins(8);
  Race(8, [&](int thread) {
    logins[thread] =
        Call(thread, "loginWithCustomId", "", {{"customId", "twice"}, {"createAccount", true}});
  });
  std::set<std::string> ids;
  int created = 0;
  for (const auto& login : logins) {
    ASSERT_TRUE(login.Ok()) << login.message;
    ids.insert(login.Data()["playerId"].get<std::string>());
    created += login.Data()["newlyCreated"].get<bool>() ? 1 : 0;
  }
  // The losers of the race must get the winner's account and not an error: eight successes, one
  // id, one newlyCreated.
  EXPECT_EQ(ids.size(), 1u);
  EXPECT_EQ(created, 1);
}

TEST_F(SharedDatabaseTest, AReferralIsAppliedOnceAndClaimedOnce) {
  Player first = NewPlayer(0, "referrer-1");
  Player second = NewPlayer(1, "referrer-2");
  Player newcomer = NewPlayer(2, "newcomer");
  auto codeOf = [&](const Player& player) {
    return FunctionOk(0, player, "handleLogin")["referralCode"].get<std::string>();
  };
  std::string codes[] = {codeOf(first), codeOf(second)};
  std::vector<json> answers(6);
  // Three threads try each code for the same newcomer, so repeats of one referral race as well as
  // two competing ones.
  Race(6, [&](int thread) {
    answers[thread] =
        FunctionOk(thread, newcomer, "processReferral", {{"referralCode", codes[thread % 2]}});
  });
  int applied = 0;
  for (const auto& answer : answers) applied += answer["success"].get<bool>() ? 1 : 0;
  EXPECT_EQ(applied, 1);
  int rewards = FunctionOk(0, first, "handleLogin")["referralReward"].get<int>() +
                FunctionOk(0, second, "handleLogin")["referralReward"].get<int>();
  EXPECT_EQ(rewards, 1);

  // Which referrer won depends on the race, so it is looked up. Both branches are named players,
  // so the reference binds to one of them and not to a copy.
  const Player& referrer =
      FunctionOk(0, first, "handleLogin")["referralReward"] == 1 ? first : second;
  std::vector<Response> claims(6);
  // Function and not FunctionOk, as the claims that come too late answer NothingToClaim. The
  // successes must add up to 1, so the reward is paid once.
  Race(6, [&](int thread) { claims[thread] = Function(thread, referrer, "claimReferralRewards"); });
  int claimed = 0;
  for (const auto& claim : claims) {
    if (claim.Ok()) {
      claimed += claim.Data()["functionResult"]["claimed"].get<int>();
    } else {
      EXPECT_EQ(claim.code, ErrorCode::NothingToClaim);
    }
  }
  EXPECT_EQ(claimed, 1);
}

TEST_F(SharedDatabaseTest, PlayersReferringEachOtherAtOnceBothSucceed) {
  // Each request locks its own record, then the other's: the database breaks the deadlock and
  // the loser runs again.
  for (int round = 0; round < 5; ++round) {
    // Whether the locks collide depends on timing, hence several rounds; new names give each round
    // players who have not yet been referred.
    Player a = NewPlayer(0, "mutual-a-" + std::to_string(round));
    Player b = NewPlayer(1, "mutual-b-" + std::to_string(round));
    std::string codeA = FunctionOk(0, a, "handleLogin")["referralCode"];
    std::string codeB = FunctionOk(0, b, "handleLogin")["referralCode"];
    std::vector<json> answers(2);
    Race(2, [&](int thread) {
      answers[thread] = thread == 0
                            ? FunctionOk(0, a, "processReferral", {{"referralCode", codeB}})
                            : FunctionOk(1, b, "processReferral", {{"referralCode", codeA}});
    });
    EXPECT_EQ(answers[0]["success"], true) << answers[0];
    EXPECT_EQ(answers[1]["success"], true) << answers[1];
    EXPECT_EQ(FunctionOk(2, a, "handleLogin")["referralReward"], 1);
    EXPECT_EQ(FunctionOk(2, b, "handleLogin")["referralReward"], 1);
  }
}

TEST_F(SharedDatabaseTest, TheWeeksStatisticIsSummedExactly) {
  std::vector<Player> players = {NewPlayer(0, "scorer-a"), NewPlayer(1, "scorer-b")};
  constexpr int kThreads = 8;
  constexpr int kReports = 20;
  Race(kThreads, [&](int thread) {
    // The player alternates by 2 and the service by 3, so each player's four threads reach all
    // three services between them.
    const Player& player = players[thread % 2];
    for (int i = 0; i < kReports; ++i) {
      Response report = Call(thread, "updatePlayerStatistics", player.ticket,
                             {{"statistics", {{{"statisticName", "Earned GC"}, {"value", 3}}}}});
      EXPECT_TRUE(report.Ok()) << report.message;
    }
  });
  Response board = Call(2, "getLeaderboard", players[0].ticket, {{"statisticName", "Earned GC"}});
  ASSERT_TRUE(board.Ok()) << board.message;
  ASSERT_EQ(board.Data()["leaderboard"].size(), 2u);
  for (const auto& row : board.Data()["leaderboard"]) {
    // 8 / 2 threads * 20 reports * 3 = 240 for each player; a lost update would show as a smaller
    // sum.
    EXPECT_EQ(row["StatValue"], kThreads / 2 * kReports * 3);
  }
}

// What one process ends, every other refuses on the very next request, the leaderboard read
// (cached in memory on SQLite) included.
TEST_F(SharedDatabaseTest, EndedTicketsAreRefusedByEveryProcessAtOnce) {
  auto readBoard = [&](int service, const Player& player) {
    return Call(service, "getLeaderboard", player.ticket, {{"statisticName", "Earned GC"}});
  };
  Player doomed = NewPlayer(0, "doomed");
  ASSERT_TRUE(readBoard(1, doomed).Ok());
  // Read twice through service 1 before the deletion, so that anything this process remembers
  // about the ticket is in place when service 0 ends it.
  ASSERT_TRUE(readBoard(1, doomed).Ok());
  FunctionOk(0, doomed, "deleteUserAccount");
  EXPECT_EQ(readBoard(1, doomed).code, ErrorCode::AccountDeleted);
  EXPECT_EQ(Call(2, "getAccountInfo", doomed.ticket, json::object()).code,
            ErrorCode::AccountDeleted);

  Player pruned = NewPlayer(0, "pruned");
  ASSERT_TRUE(readBoard(1, pruned).Ok());
  // Eight more logins to the same account issue newer tickets, which push out the first one. The
  // clock moves before each, so that first ticket is strictly the oldest. It ends as InvalidTicket
  // and not AccountDeleted, since the account itself still exists.
  for (int i = 0; i < 8; ++i) {
    clock_->Advance(1s);
    ASSERT_TRUE(Call(0, "loginWithCustomId", "", {{"customId", "pruned"}}).Ok());
  }
  EXPECT_EQ(readBoard(1, pruned).code, ErrorCode::InvalidTicket);
}

TEST_F(SharedDatabaseTest, ChangesMadeByOneProcessAreReadByTheOthers) {
  Player player = NewPlayer(0, "reader");
  Response board = Call(1, "getLeaderboard", player.ticket, {{"statisticName", "Earned GC"}});
  ASSERT_TRUE(board.Ok());
  // Read by service 1 before the writes, so a board it kept in memory would still be empty on the
  // second read below.
  EXPECT_TRUE(board.Data()["leaderboard"].empty());
  FunctionOk(0, player, "updateGC", {{"amount", 9}, {"isSubstracting", false}});  // the coins won
  ASSERT_TRUE(Call(0, "updatePlayerStatistics", player.ticket,
                   {{"statistics", {{{"statisticName", "Earned GC"}, {"value", 9}}}}})
                  .Ok());
  ASSERT_TRUE(Call(0, "updateDisplayName", player.ticket, {{"displayName", "Nine"}}).Ok());
  board = Call(1, "getLeaderboard", player.ticket, {{"statisticName", "Earned GC"}});
  ASSERT_EQ(board.Data()["leaderboard"].size(), 1u);
  EXPECT_EQ(board.Data()["leaderboard"][0]["StatValue"], 9);
  EXPECT_EQ(board.Data()["leaderboard"][0]["DisplayName"], "Nine");
}

TEST_F(SharedDatabaseTest, ProcessesStartingTogetherMigrateOnce) {
  std::vector<std::string> failures(6);
  std::string url = store_.Url("fresh");  // an empty schema
  Race(6, [&](int thread) {
    try {
      PgPool pool(url);
    } catch (const std::exception& error) {
      // The exception is kept as text because one that left the thread would end the process; a
      // slot left untouched means the pool opened.
      failures[thread] = error.what();
    }
  });
  for (const auto& failure : failures) EXPECT_EQ(failure, "");
  std::int64_t steps = store_.QueryInt("fresh", "SELECT count(*) FROM schema_migrations");
  EXPECT_GE(steps, 2);
  EXPECT_EQ(store_.QueryInt("fresh", "SELECT count(DISTINCT version) FROM schema_migrations"),
            steps);
  // With versions numbered from 1, equal values for the count, the distinct count and the highest
  // version, for example 3, 3 and 3, mean that 1 to 3 were each recorded once, with no gap.
  EXPECT_EQ(store_.QueryInt("fresh", "SELECT max(version) FROM schema_migrations"), steps);
  // Started again, there is nothing left to do.
  PgPool again(url);
  EXPECT_EQ(store_.QueryInt("fresh", "SELECT count(*) FROM schema_migrations"), steps);
}

TEST_F(SharedDatabaseTest, ALostDatabaseConnectionFailsClearlyAndRecovers) {
  Player player = NewPlayer(0, "survivor");
  ASSERT_EQ(FunctionOk(0, player, "updateGC", {{"amount", 10}, {"isSubstracting", false}}), 10);
  ASSERT_EQ(FunctionOk(1, player, "updateGC", {{"amount", 0}, {"isSubstracting", false}}), 10);
  store_.DropConnections("shared");  // what a restart of the server does to every connection

  // Each service notices its dead connection on the next request, answers it with a clear error
  // (changing nothing), and serves the one after on a fresh connection.
  int expected = 10;
  for (int service : {0, 1}) {
    int unavailable = 0;
    std::optional<json> served;
    for (int attempt = 0; attempt < 5 && !served; ++attempt) {
      Response response =
          Function(service, player, "updateGC", {{"amount", 5}, {"isSubstracting", false}});
      if (response.Ok()) {
        served = response.Data()["functionResult"];
      } else {
        EXPECT_EQ(response.code, ErrorCode::ServiceUnavailable) << response.message;
        ++unavailable;
      }
    }
    ASSERT_TRUE(served) << "service " << service << " did not recover";
    // Exactly one failure, then a success. Service 0 goes from 10 to 15 and service 1 from 15 to
    // 20; had the failed attempt been applied too, the first total would already be 20.
    EXPECT_EQ(unavailable, 1) << "service " << service;
    expected += 5;
    EXPECT_EQ(*served, expected) << "service " << service;
  }
}

}  // namespace
}  // namespace server::test
