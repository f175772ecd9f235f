/*
 * Sends malformed, oversized and wrongly typed requests straight to the service and checks the
 * error code of each refusal. A few helpers build the bodies that are too long or too awkward to
 * write out, and a table pairs each body with its operation and expected code. Each case runs with
 * a logged-in player and ends with a normal wallet call, to show that the service still works. Two
 * separate tests cover bad login arguments and a request that is only partly valid.
 */
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

struct BadRequestCase {
  const char* name;
  const char* op;
  std::string body;  // "$ME" is replaced by the caller's player id
  ErrorCode expected;
};

void PrintTo(const BadRequestCase& c, std::ostream* out) {
  *out << c.name;
}

// Nested(2) puts [[]] in the parameter. The brackets balance, so the text is well-formed JSON and
// the depth is what must get it refused as InvalidRequest.
std::string Nested(int depth) {
  return "{\"functionName\":\"updateGC\",\"functionParameter\":" + std::string(depth, '[') +
         std::string(depth, ']') + "}";
}

// The filler alone is as long as the limit, so the text around it takes the body over. It is
// otherwise a well-formed update.
std::string Oversized() {
  return "{\"data\":{\"userProgress\":\"" + std::string(BackendService::kMaxBodyBytes, 'x') +
         "\"}}";
}

// Both arguments are pasted in as raw JSON, so the caller chooses the type: Gc("5") sends a
// number, Gc("\"5\"") a string, and Gc("5", "1") a number where the flag belongs.
std::string Gc(const std::string& amount, const std::string& isSubstracting = "false") {
  return R"({"functionName":"updateGC","functionParameter":{"amount":)" + amount +
         R"(,"isSubstracting":)" + isSubstracting + "}}";
}

// Bodies that cannot be read as a JSON object expect InvalidRequest, while readable objects with
// missing or wrong fields expect InvalidArguments. Several values sit just past a limit:
// 2147483648 is one more than a signed 32-bit integer holds, and 101 rows is one more than a full
// leaderboard page. 18446744073709551615 is the largest unsigned 64-bit value and would turn into
// -1 if it were narrowed to a signed type.
const BadRequestCase kBadRequests[] = {
    {"NotJson", "executeFunction", "{functionName: updateGC}", ErrorCode::InvalidRequest},
    {"Truncated", "executeFunction", R"({"functionName":"upd)", ErrorCode::InvalidRequest},
    {"ArrayBody", "executeFunction", "[1,2,3]", ErrorCode::InvalidRequest},
    {"StringBody", "getTitleData", "\"keys\"", ErrorCode::InvalidRequest},
    {"TooDeep", "executeFunction", Nested(200000), ErrorCode::InvalidRequest},
    {"InvalidUtf8", "updateDisplayName", "{\"displayName\":\"\xff\xfe\"}",
     ErrorCode::InvalidRequest},
    {"Oversized", "updatePlayerData", Oversized(), ErrorCode::RequestTooLarge},
    {"UnknownOperation", "dropTables", "{}", ErrorCode::UnknownOperation},
    {"UnknownFunction", "executeFunction", R"({"functionName":"grantEverything"})",
     ErrorCode::UnknownFunction},
    {"MissingFunctionName", "executeFunction", "{}", ErrorCode::InvalidArguments},
    {"FunctionParameterNotObject", "executeFunction",
     R"({"functionName":"handleLogin","functionParameter":"x"})", ErrorCode::InvalidArguments},
    {"AmountAsString", "executeFunction", Gc("\"5\""), ErrorCode::InvalidArguments},
    {"AmountFraction", "executeFunction", Gc("1.5"), ErrorCode::InvalidArguments},
    {"AmountAbove32Bits", "executeFunction", Gc("2147483648"), ErrorCode::InvalidArguments},
    {"AmountHuge", "executeFunction", Gc("18446744073709551615"), ErrorCode::InvalidArguments},
    {"FlagAsNumber", "executeFunction", Gc("5", "1"), ErrorCode::InvalidArguments},
    {"FlagMissing", "executeFunction",
     R"({"functionName":"updateGC","functionParameter":{"amount":5}})",
     ErrorCode::InvalidArguments},
    {"PlayerIdNotString", "executeFunction",
     R"({"functionName":"handleLogin","functionParameter":{"playFabID":5}})",
     ErrorCode::InvalidArguments},
    {"ConfigTypeOutOfRange", "executeFunction",
     R"({"functionName":"updateUserConsentVersion","functionParameter":{"configType":9,"action":1}})",
     ErrorCode::InvalidArguments},
    {"PlayerDataNotString", "updatePlayerData", R"({"data":{"userProgress":{"gc":1}}})",
     ErrorCode::InvalidArguments},
    {"KeysNotArray", "getPlayerData", R"({"keys":"userProgress"})", ErrorCode::InvalidArguments},
    {"LeaderboardTooMany", "getLeaderboard",
     R"({"statisticName":"Earned GC","maxResultsCount":101})", ErrorCode::InvalidArguments},
    {"StatisticValueNotNumber", "updatePlayerStatistics",
     R"({"statistics":[{"statisticName":"Earned GC","value":"9"}]})", ErrorCode::InvalidArguments},
    {"DisplayNameTooLong", "updateDisplayName",
     "{\"displayName\":\"" + std::string(65, 'n') + "\"}", ErrorCode::InvalidArguments},
};

class RequestValidationTest : public ServiceFixture,
                              public ::testing::WithParamInterface<BadRequestCase> {};

TEST_P(RequestValidationTest, IsAnsweredWithAClearErrorAndTheServiceCarriesOn) {
  const BadRequestCase& c = GetParam();
  // A valid ticket is needed here, so that the refusal comes from the operation or the body and
  // not from a missing login.
  Player player = NewPlayer("validation");
  Response response = service_->Handle({c.op, player.ticket, c.body});
  EXPECT_EQ(response.code, c.expected) << response.message;
  EXPECT_FALSE(response.message.empty());
  // Parsing the wire form also checks that the answer is valid JSON when the request was not, as
  // with the bytes that are not UTF-8.
  json wire = json::parse(response.ToJson());
  EXPECT_EQ(wire["code"], static_cast<int>(c.expected));

  // The total is 3 only if the refused request left the wallet at zero, so this catches a partly
  // applied amount as well as a broken service.
  EXPECT_EQ(AddGC(player, 3), 3);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RequestValidationTest, ::testing::ValuesIn(kBadRequests),
                         [](const auto& info) { return std::string(info.param.name); });

using LoginValidationTest = ServiceFixture;

TEST_F(LoginValidationTest, RejectsBadCustomIds) {
  // The first three ids are a number, an empty string and a string of 101 characters. The last
  // case has a good id, so only the type of createAccount can cause the refusal.
  for (const json& args : {json{{"customId", 7}, {"createAccount", true}},
                           json{{"customId", ""}, {"createAccount", true}},
                           json{{"customId", std::string(101, 'c')}, {"createAccount", true}},
                           json{{"customId", "ok"}, {"createAccount", "yes"}}}) {
    EXPECT_EQ(Call("loginWithCustomId", "", args).code, ErrorCode::InvalidArguments) << args;
  }
}

using AtomicityTest = ServiceFixture;

TEST_F(AtomicityTest, AFailedRequestChangesNothing) {
  Player player = NewPlayer("atomic");
  // The first entry is valid and the second is refused because its value is a number. Storing
  // entries one by one as they are checked would leave "a" behind.
  Response response =
      Call("updatePlayerData", player.ticket, {{"data", {{"a", "stored first"}, {"b", 2}}}});
  ASSERT_EQ(response.code, ErrorCode::InvalidArguments);
  Response read = Call("getPlayerData", player.ticket, json::object());
  ASSERT_TRUE(read.Ok());
  // Even the valid entry must be missing, since the update is stored as a whole or not at all.
  EXPECT_TRUE(read.Data()["data"].empty()) << read.Data();
}

}  // namespace
}  // namespace server::test
