// What one request may cost, what one player may keep and how fast one ticket may send.
#include <string>

#include "server/Database.h"
#include "server/StoreError.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

json Keys(std::size_t count) {
  json keys = json::array();
  for (std::size_t i = 0; i < count; ++i) keys.push_back("k" + std::to_string(i));
  return keys;
}

json Data(std::size_t count, std::size_t valueBytes, const std::string& prefix = "k") {
  json data = json::object();
  for (std::size_t i = 0; i < count; ++i)
    data[prefix + std::to_string(i)] = std::string(valueBytes, 'v');
  return data;
}

json Statistics(std::size_t count) {
  json list = json::array();
  for (std::size_t i = 0; i < count; ++i) {
    list.push_back({{"statisticName", "s" + std::to_string(i)}, {"value", 1}});
  }
  return list;
}

struct BoundCase {
  const char* name;
  std::string op;
  json args;
  ErrorCode code;  // Ok: within the bound
};

void PrintTo(const BoundCase& c, std::ostream* out) {
  *out << c.name;
}

class RequestBoundTest : public ServiceFixture, public ::testing::WithParamInterface<BoundCase> {};

TEST_P(RequestBoundTest, RefusesWhatCostsTooMuch) {
  const BoundCase& c = GetParam();
  Player player = NewPlayer("bounded");
  Response response = Call(c.op, player.ticket, c.args);
  EXPECT_EQ(response.code, c.code) << response.message;
  if (!response.Ok()) {
    EXPECT_FALSE(response.message.empty());
    // Nothing of a refused write was kept.
    Response data = Call("getPlayerData", player.ticket, json::object());
    EXPECT_TRUE(data.Data()["data"].empty()) << data.Data().dump().substr(0, 200);
  }
}

constexpr std::size_t kKeys = BackendService::kMaxKeysPerRequest;
constexpr std::size_t kValue = BackendService::kMaxValueBytes;

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestBoundTest,
    ::testing::Values(
        BoundCase{"ReadKeysAtTheBound", "getPlayerData", {{"keys", Keys(kKeys)}}, ErrorCode::Ok},
        BoundCase{"ReadKeysAbove",
                  "getPlayerData",
                  {{"keys", Keys(kKeys + 1)}},
                  ErrorCode::DataLimitExceeded},
        BoundCase{
            "TitleKeysAbove", "getTitleData", {{"keys", Keys(1000)}}, ErrorCode::DataLimitExceeded},
        BoundCase{"WriteKeysAbove",
                  "updatePlayerData",
                  {{"data", Data(kKeys + 1, 1)}},
                  ErrorCode::DataLimitExceeded},
        BoundCase{
            "ValueAtTheBound", "updatePlayerData", {{"data", Data(1, kValue)}}, ErrorCode::Ok},
        BoundCase{"ValueAbove",
                  "updatePlayerData",
                  {{"data", Data(2, kValue + 1)}},
                  ErrorCode::DataLimitExceeded},
        BoundCase{"StatisticsAbove",
                  "updatePlayerStatistics",
                  {{"statistics", Statistics(BackendService::kMaxStatisticsPerRequest + 1)}},
                  ErrorCode::DataLimitExceeded}),
    [](const auto& info) { return std::string(info.param.name); });

using QuotaTest = ServiceFixture;

TEST_F(QuotaTest, APlayerKeepsNoMoreThanItsQuotaAndMayStillShrink) {
  Player player = NewPlayer("hoarder");
  constexpr std::size_t kChunk = 250 * 1024;
  // Four values of 250 KiB fit in 1 MiB; a fifth does not, and is refused whole.
  for (int i = 0; i < 4; ++i) {
    Response ok = Call("updatePlayerData", player.ticket,
                       {{"data", Data(1, kChunk, "big" + std::to_string(i))}});
    ASSERT_TRUE(ok.Ok()) << i << ": " << ok.message;
  }
  Response refused = Call("updatePlayerData", player.ticket,
                          {{"data", {{"small", "x"}, {"big9", std::string(kChunk, 'v')}}}});
  EXPECT_EQ(refused.code, ErrorCode::StorageQuotaExceeded);
  Response data = Call("getPlayerData", player.ticket, {{"keys", {"small", "big9"}}});
  EXPECT_TRUE(data.Data()["data"].empty());
  // Overwriting a value with a shorter one is always allowed.
  EXPECT_TRUE(Call("updatePlayerData", player.ticket, {{"data", {{"big00", "short"}}}}).Ok());

  // Another player's quota is its own.
  Player other = NewPlayer("neighbour");
  EXPECT_TRUE(Call("updatePlayerData", other.ticket, {{"data", Data(1, kChunk)}}).Ok());
}

TEST_F(QuotaTest, CountsKeysToo) {
  Player player = NewPlayer("many-keys");
  for (int batch = 0; batch < 5; ++batch) {
    ASSERT_TRUE(Call("updatePlayerData", player.ticket,
                     {{"data", Data(100, 1, "b" + std::to_string(batch) + "-")}})
                    .Ok());
  }
  EXPECT_EQ(Call("updatePlayerData", player.ticket, {{"data", {{"one-more", "x"}}}}).code,
            ErrorCode::StorageQuotaExceeded);
  EXPECT_TRUE(Call("updatePlayerData", player.ticket, {{"data", {{"b0-0", "y"}}}}).Ok());
}

class RateLimitTest : public ServiceFixture {
 protected:
  void SetUp() override {
    limits_ = {.ratePerSecond = 10, .rateBurst = 20};
    ServiceFixture::SetUp();
  }
};

TEST_F(RateLimitTest, ATicketThatFloodsWaitsWhileOthersGoOn) {
  Player flooder = NewPlayer("flooder");  // the login is not charged; createNewUser is
  Player calm = NewPlayer("calm");
  int served = 0;
  for (int i = 0; i < 40; ++i)
    served += Call("getAccountInfo", flooder.ticket, json::object()).Ok();
  EXPECT_EQ(served, 19);  // the burst less createNewUser
  Response refused = Call("getAccountInfo", flooder.ticket, json::object());
  EXPECT_EQ(refused.code, ErrorCode::RateLimited);
  EXPECT_EQ(refused.HttpStatus(), 429);
  // Leaderboard reads answered from memory are charged as well.
  EXPECT_EQ(Call("getLeaderboard", flooder.ticket, {{"statisticName", "Earned GC"}}).code,
            ErrorCode::RateLimited);

  EXPECT_TRUE(Call("getAccountInfo", calm.ticket, json::object()).Ok());
  // A new login gets a ticket of its own.
  Player again = Login("flooder");
  EXPECT_TRUE(Call("getAccountInfo", again.ticket, json::object()).Ok());

  clock_->Advance(1s);  // earns 10 units back
  served = 0;
  for (int i = 0; i < 20; ++i)
    served += Call("getAccountInfo", flooder.ticket, json::object()).Ok();
  EXPECT_EQ(served, 10);
}

TEST_F(RateLimitTest, LargeBodiesCostMore) {
  Player writer = NewPlayer("writer");
  // 1 + 15 units for just under 64 KiB: the first fits in the 19 left, the second does not.
  json body = {{"data", {{"blob", std::string(64 * 1024 - 40, 'x')}}}};
  EXPECT_TRUE(Call("updatePlayerData", writer.ticket, body).Ok());
  EXPECT_EQ(Call("updatePlayerData", writer.ticket, body).code, ErrorCode::RateLimited);
}

// A transaction past its time is cut off, whatever statement it runs, and the connection serves
// the next one.
TEST(DatabaseTimeLimitTest, InterruptsAStatementPastItsDeadline) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("lumora-time-limit-" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  {
    Database db(path.string(), Database::Role::Writer);
    const char* kLong =
        "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 1000000) "
        "SELECT count(*) FROM c";
    db.LimitTime(std::chrono::steady_clock::now() - std::chrono::milliseconds(1));
    EXPECT_THROW(db.Query(kLong)->Step(), StoreTimeout);
    EXPECT_THROW(db.Exec(kLong), StoreTimeout);
    db.LimitTime(std::nullopt);
    auto count = db.Query(kLong);
    ASSERT_TRUE(count->Step());
    EXPECT_EQ(count->Int(0), 1000000);
  }
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + suffix);
}

}  // namespace
}  // namespace server::test
