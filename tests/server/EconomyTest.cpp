// What the server refuses of the coins a client reports, and how referrals count.
#include <httplib.h>

#include <thread>

#include "server/ApiError.h"
#include "server/FacebookVerifier.h"
#include "server/ServerFunctions.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

class EconomyTest : public ServiceFixture {
 protected:
  void SetUp() override {
    rules_.startingCoins = 1000;
    ServiceFixture::SetUp();
  }

  Response Change(const Player& player, std::int64_t amount, bool subtract,
                  const std::string& changeId = "") {
    json args = {{"amount", amount}, {"isSubstracting", subtract}};
    if (!changeId.empty()) args["changeId"] = changeId;
    return Function(player, "updateGC", args);
  }

  void Report(const Player& player, std::int64_t value) {
    Response response =
        Call("updatePlayerStatistics", player.ticket,
             {{"statistics",
               {{{"statisticName", ServerFunctions::kEarnedStatistic}, {"value", value}}}}});
    ASSERT_TRUE(response.Ok()) << response.message;
  }

  std::int64_t Earned(const Player& player) {
    Response board = Call("getLeaderboard", player.ticket,
                          {{"statisticName", ServerFunctions::kEarnedStatistic}});
    json data = board.Data();
    for (const auto& row : data["leaderboard"]) {
      if (row["PlayFabId"] == player.id) return row["StatValue"];
    }
    return 0;
  }
};

TEST_F(EconomyTest, TheBalanceStartsFromTheStartingCoins) {
  Player player = NewPlayer("starter");
  EXPECT_EQ(AddGC(player, 0), 1000);
  // A record made by the login chain (createNewUser lost) starts there too.
  Player chained = Login("chained");
  FunctionOk(chained, "handleLogin");
  EXPECT_EQ(AddGC(chained, 0), 1000);
}

struct DebitCase {
  const char* name;
  std::int64_t amount;
  bool subtract;
  ErrorCode code;
  std::int64_t balance;  // afterwards
};

void PrintTo(const DebitCase& c, std::ostream* out) {
  *out << c.name;
}

class DebitTest : public EconomyTest, public ::testing::WithParamInterface<DebitCase> {};

TEST_P(DebitTest, NeverTakesTheBalanceBelowZero) {
  const DebitCase& c = GetParam();
  Player player = NewPlayer("spender");
  Response response = Change(player, c.amount, c.subtract, "change-1");
  EXPECT_EQ(response.code, c.code) << response.message;
  EXPECT_EQ(AddGC(player, 0), c.balance);
  if (response.Ok()) return;
  // The refused change was not counted: sent again once the coins are there, it counts.
  AddGC(player, 5000);
  EXPECT_TRUE(Change(player, c.amount, c.subtract, "change-1").Ok());
  EXPECT_EQ(AddGC(player, 0), c.balance + 5000 + (c.subtract ? -c.amount : c.amount));
}

INSTANTIATE_TEST_SUITE_P(Debits, DebitTest,
                         ::testing::Values(DebitCase{"Within", 400, true, ErrorCode::Ok, 600},
                                           DebitCase{"ToZero", 1000, true, ErrorCode::Ok, 0},
                                           DebitCase{"Beyond", 1001, true,
                                                     ErrorCode::InsufficientBalance, 1000},
                                           DebitCase{"NegativeCredit", -1001, false,
                                                     ErrorCode::InsufficientBalance, 1000}),
                         [](const auto& info) { return std::string(info.param.name); });

class LargestWinTest : public EconomyTest {
 protected:
  void SetUp() override {
    rules_.largestWin = 5000;
    EconomyTest::SetUp();
  }
};

TEST_F(LargestWinTest, ACreditBeyondTheLargestWinIsRefusedAndCountsNowhere) {
  struct Case {
    const char* name;
    std::int64_t amount;
    bool subtract;
    ErrorCode code;
  };
  const Case cases[] = {{"AtTheBound", 5000, false, ErrorCode::Ok},
                        {"OneBeyond", 5001, false, ErrorCode::ImplausibleAmount},
                        {"FarBeyond", 2147483647, false, ErrorCode::ImplausibleAmount},
                        {"NegativeDebitBeyond", -5001, true, ErrorCode::ImplausibleAmount},
                        // A stake is bounded by the balance, not by the largest win.
                        {"DebitBeyond", 5001, true, ErrorCode::Ok}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player player = NewPlayer(std::string("bounded-") + c.name);
    AddGC(player, 5000);
    AddGC(player, 1000);
    Report(player, 6000);
    const std::int64_t earned = Earned(player);
    Response response = Change(player, c.amount, c.subtract, "change-1");
    EXPECT_EQ(response.code, c.code) << response.message;
    const std::int64_t moved = c.subtract ? -c.amount : c.amount;
    EXPECT_EQ(AddGC(player, 0), 7000 + (response.Ok() ? moved : 0));
    Report(player, 2147483647);
    EXPECT_EQ(Earned(player), earned + (response.Ok() && moved > 0 ? moved : 0));
    if (response.Ok()) continue;
    // The refused id was not counted: a change the game can pay goes through under it.
    EXPECT_TRUE(Change(player, 10, false, "change-1").Ok());
    EXPECT_EQ(AddGC(player, 0), 7010);
  }
}

TEST_F(EconomyTest, EarnedCoinsNeverExceedTheCoinsWonThatWeek) {
  Player player = NewPlayer("earner");
  Player other = NewPlayer("other-earner");
  AddGC(player, 300);
  AddGC(player, 100, true);  // a stake is not a win
  Report(player, 2147483647);
  EXPECT_EQ(Earned(player), 300);
  Report(player, 50);  // nothing more was won
  EXPECT_EQ(Earned(player), 300);
  AddGC(player, 40);
  Report(player, 25);
  Report(player, 25);
  EXPECT_EQ(Earned(player), 340);
  // Another player's wins are not this one's.
  AddGC(other, 7);
  Report(other, 100);
  EXPECT_EQ(Earned(other), 7);

  // A new week (Monday 00:00 UTC) starts from nothing won.
  clock_->Advance(6 * 24h + 12h);
  Report(player, 10);
  EXPECT_EQ(Earned(player), 0);
  AddGC(player, 10);
  Report(player, 10);
  EXPECT_EQ(Earned(player), 10);
}

TEST_F(EconomyTest, TheServersOwnCountersAreNeitherWrittenNorShown) {
  Player player = NewPlayer("peeker");
  for (const char* name : {ServerFunctions::kWonStatistic, ServerFunctions::kStakesStatistic}) {
    Response write = Call("updatePlayerStatistics", player.ticket,
                          {{"statistics", {{{"statisticName", name}, {"value", 1000}}}}});
    EXPECT_EQ(write.code, ErrorCode::InvalidArguments) << name;
    EXPECT_EQ(Call("getLeaderboard", player.ticket, {{"statisticName", name}}).code,
              ErrorCode::InvalidArguments)
        << name;
  }
}

class ReferralCountTest : public EconomyTest {
 protected:
  void SetUp() override {
    rules_.referralStakes = 3;
    rules_.referralsPerWeek = 2;
    EconomyTest::SetUp();
    if (IsSkipped()) return;
    owner_ = NewPlayer("code-owner");
    code_ = FunctionOk(owner_, "handleLogin")["referralCode"];
  }

  Player Referred(const std::string& name) {
    Player player = NewPlayer(name);
    EXPECT_EQ(FunctionOk(player, "processReferral", {{"referralCode", code_}})["success"], true);
    return player;
  }
  void Spin(const Player& player, int spins) {
    for (int i = 0; i < spins; ++i) AddGC(player, 10, true);
  }
  int Waiting() { return FunctionOk(owner_, "handleLogin")["referralReward"]; }

  Player owner_;
  std::string code_;
};

TEST_F(ReferralCountTest, CountsOnlyOnceTheReferredPlayerHasPlayed) {
  Player fresh = Referred("fresh");
  EXPECT_EQ(Waiting(), 0);
  AddGC(fresh, 500);  // wins are not play
  Spin(fresh, 2);
  EXPECT_EQ(Waiting(), 0);
  Spin(fresh, 1);
  EXPECT_EQ(Waiting(), 1);
  Spin(fresh, 5);  // counted once
  EXPECT_EQ(Waiting(), 1);

  // A player who had already played counts when the code is applied.
  Player veteran = NewPlayer("veteran");
  Spin(veteran, 3);
  EXPECT_EQ(FunctionOk(veteran, "processReferral", {{"referralCode", code_}})["success"], true);
  EXPECT_EQ(Waiting(), 2);
}

TEST_F(ReferralCountTest, ACodeCountsAtMostItsWeeklyCapAndTheRestLater) {
  std::vector<Player> farmed;
  for (int i = 0; i < 4; ++i) {
    farmed.push_back(Referred("farm-" + std::to_string(i)));
    Spin(farmed.back(), 3);
  }
  EXPECT_EQ(Waiting(), 2);
  EXPECT_EQ(FunctionOk(owner_, "claimReferralRewards")["claimed"], 2);
  Spin(farmed[2], 1);  // still this week: waits
  EXPECT_EQ(Waiting(), 0);

  clock_->Advance(6 * 24h + 12h);  // next Monday 00:00 UTC
  Spin(farmed[2], 1);
  Spin(farmed[3], 1);
  Spin(farmed[0], 1);  // already counted
  EXPECT_EQ(Waiting(), 2);
}

// A verifier service on loopback, as --facebook-verifier would name one.
TEST(FacebookVerifierTest, AsksTheConfiguredServiceOverHttp) {
  httplib::Server verifier;
  verifier.Post("/verify", [](const httplib::Request& request, httplib::Response& response) {
    json body = json::parse(request.body, nullptr, false);
    if (body.is_object() && body.value("token", "") == "good-token") {
      response.set_content(R"({"id":"fb-1001"})", "application/json");
    } else {
      response.status = 401;
    }
  });
  int port = verifier.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { verifier.listen_after_bind(); });
  while (!verifier.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  auto client = FacebookVerifier::OverHttp("http://127.0.0.1:" + std::to_string(port) + "/verify");
  EXPECT_EQ(client->UserIdFor("good-token"), "fb-1001");
  EXPECT_EQ(client->UserIdFor("forged"), std::nullopt);
  verifier.stop();
  serving.join();
  // Nobody answers: the link cannot be decided, which is not a refusal of the token.
  try {
    client->UserIdFor("good-token");
    ADD_FAILURE() << "no error without a verifier";
  } catch (const ApiError& error) {
    EXPECT_EQ(error.code(), ErrorCode::ServiceUnavailable);
  }

  for (const char* url : {"http://192.168.1.2:80/verify", "ftp://127.0.0.1:21/", "verify"}) {
    EXPECT_THROW(FacebookVerifier::OverHttp(url), std::invalid_argument) << url;
  }
  EXPECT_NO_THROW(FacebookVerifier::OverHttp("https://verifier.example/check"));
}

}  // namespace
}  // namespace server::test
