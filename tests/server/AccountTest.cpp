/*
 * Exercises the life of an account against the service inside the test process: creation, repeated
 * login, unlinking, deletion and a restart. Call sends an operation with a session ticket, while
 * Function and FunctionOk run a named server function as a given player. Login yields an account
 * without a player record and NewPlayer one that has it, a difference the two parameterised suites
 * depend on. Results are read back through later calls, so each test sees what a client would see.
 */
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

using AccountTest = ServiceFixture;

TEST_F(AccountTest, LoginWithoutCreateFindsNoUnknownAccount) {
  Response response = Call("loginWithCustomId", "", {{"customId", "never-seen"}});
  EXPECT_EQ(response.code, ErrorCode::AccountNotFound);
  // Pins the number as well as the name, so renumbering the enum fails here; the same is done for
  // the other codes below.
  EXPECT_EQ(static_cast<int>(response.code), 1001);
}

TEST_F(AccountTest, SecondLoginFindsTheSameAccount) {
  Response first =
      Call("loginWithCustomId", "", {{"customId", "device-1"}, {"createAccount", true}});
  // Moving the clock separates the two logins, so the time reported by the second can only be that
  // of the first.
  clock_->Advance(1h);
  Response second = Call("loginWithCustomId", "", {{"customId", "device-1"}});
  ASSERT_TRUE(first.Ok());
  ASSERT_TRUE(second.Ok());
  EXPECT_TRUE(first.Data()["newlyCreated"].get<bool>());
  // The field holds the time of the previous login, so a brand-new account has null. The second
  // login, made at 13:00, reports 12:00.
  EXPECT_TRUE(first.Data()["lastLoginTime"].is_null());
  EXPECT_FALSE(second.Data()["newlyCreated"].get<bool>());
  EXPECT_EQ(second.Data()["playerId"], first.Data()["playerId"]);
  EXPECT_EQ(second.Data()["lastLoginTime"], "2025-03-03T12:00:00Z");
  // Every login here issues its own ticket, even for the same account.
  EXPECT_NE(second.Data()["sessionTicket"], first.Data()["sessionTicket"]);
}

TEST_F(AccountTest, DeletedAccountAnswersAccountDeleted) {
  Player player = NewPlayer("doomed");
  AddGC(player, 50);
  // This test unlinks the device before deleting; the next one deletes without that step, and both
  // must free the custom ID.
  ASSERT_TRUE(Call("unlinkCustomId", player.ticket, {{"customId", "doomed"}}).Ok());
  json result = FunctionOk(player, "deleteUserAccount", {{"playFabId", player.id}});
  EXPECT_EQ(result["deleted"], true);

  // The old ticket is still recognised after the deletion, so the answer is AccountDeleted and not
  // InvalidTicket, which lets a client tell the two apart.
  EXPECT_EQ(Call("getAccountInfo", player.ticket, json::object()).code, ErrorCode::AccountDeleted);
  EXPECT_EQ(Function(player, "handleLogin").code, ErrorCode::AccountDeleted);
  EXPECT_EQ(Call("getPlayerData", player.ticket, json::object()).code, ErrorCode::AccountDeleted);
  EXPECT_EQ(static_cast<int>(ErrorCode::AccountDeleted), 1322);

  // The device can start afresh; a silent login (no create) finds nothing.
  EXPECT_EQ(Call("loginWithCustomId", "", {{"customId", "doomed"}}).code,
            ErrorCode::AccountNotFound);
  Response fresh = Call("loginWithCustomId", "", {{"customId", "doomed"}, {"createAccount", true}});
  ASSERT_TRUE(fresh.Ok());
  EXPECT_TRUE(fresh.Data()["newlyCreated"].get<bool>());
  // A new player ID shows that the deleted account was not revived under the same custom ID.
  EXPECT_NE(fresh.Data()["playerId"], player.id);
}

TEST_F(AccountTest, DeletionWithoutUnlinkAlsoFreesTheCustomId) {
  Player player = NewPlayer("quick-delete");
  FunctionOk(player, "deleteUserAccount");
  EXPECT_EQ(Call("loginWithCustomId", "", {{"customId", "quick-delete"}}).code,
            ErrorCode::AccountNotFound);
}

TEST_F(AccountTest, DeletionErasesTheLeaderboardEntry) {
  Player stays = NewPlayer("stays");
  Player leaves = NewPlayer("leaves");
  // Both players get the same score, so only the deletion can account for a difference between the
  // two boards.
  for (const Player& p : {stays, leaves}) {
    ASSERT_TRUE(Call("updatePlayerStatistics", p.ticket,
                     {{"statistics", {{{"statisticName", "Earned GC"}, {"value", 10}}}}})
                    .Ok());
  }
  // Confirms that both entries were there first; otherwise the single entry found later would
  // prove nothing.
  ASSERT_EQ(Call("getLeaderboard", stays.ticket, {{"statisticName", "Earned GC"}})
                .Data()["leaderboard"]
                .size(),
            2u);
  FunctionOk(leaves, "deleteUserAccount");
  json board =
      Call("getLeaderboard", stays.ticket, {{"statisticName", "Earned GC"}}).Data()["leaderboard"];
  ASSERT_EQ(board.size(), 1u);
  EXPECT_EQ(board[0]["PlayFabId"], stays.id);
}

// Functions that work on the player record need it to exist.
struct ProfileCase {
  // Also used as the test name suffix, so it may hold only characters that GoogleTest accepts in
  // names.
  const char* function;
  json args;
};

// GoogleTest finds this by argument-dependent lookup and prints the function name in failure
// messages in place of the raw bytes of the struct.
void PrintTo(const ProfileCase& c, std::ostream* out) {
  *out << c.function;
}

class MissingProfileTest : public ServiceFixture,
                           public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(MissingProfileTest, AnswersProfileDoesNotExist) {
  // Login stops short of createNewUser, so the account and its ticket are valid and only the
  // record is absent.
  Player player = Login("no-record");
  Response response = Function(player, GetParam().function, GetParam().args);
  EXPECT_EQ(response.code, ErrorCode::ProfileDoesNotExist);
  EXPECT_EQ(static_cast<int>(response.code), 1298);
}

// The arguments are filled in so that the absent record is what each call runs into. The key is
// spelled "isSubstracting" in requests throughout these tests, so correcting it in one place would
// break the match.
INSTANTIATE_TEST_SUITE_P(
    Functions, MissingProfileTest,
    ::testing::Values(ProfileCase{"updateGC", {{"amount", 1}, {"isSubstracting", false}}},
                      ProfileCase{"linkFacebook", {{"fbid", "fb-1"}}},
                      ProfileCase{"processReferral", {{"referralCode", "ABCDEF"}}},
                      ProfileCase{"claimReferralRewards", json::object()}),
    [](const auto& info) { return std::string(info.param.function); });

// An account whose "createNewUser" was lost still gets through the login chain, which for an
// existing account starts with the consent update.
class LostCreateTest : public ServiceFixture, public ::testing::WithParamInterface<ProfileCase> {};

TEST_P(LostCreateTest, TheLoginChainGivesTheAccountARecord) {
  Player player = Login("lost-create");
  json user = FunctionOk(player, GetParam().function, GetParam().args);
  // The user code can only come from a record, so its eight characters show that the call created
  // one.
  EXPECT_EQ(user["userCode"].get<std::string>().size(), 8u);
  // AddGC returns the resulting balance: 5 means the new record began at 0 and accepts changes.
  EXPECT_EQ(AddGC(player, 5), 5);
}

INSTANTIATE_TEST_SUITE_P(Functions, LostCreateTest,
                         ::testing::Values(ProfileCase{"updateUserConsentVersion",
                                                       {{"configType", 3}, {"action", 1}}},
                                           ProfileCase{"handleLogin", nullptr}),
                         [](const auto& info) { return std::string(info.param.function); });

TEST_F(AccountTest, UnlinkNeedsTheCallersOwnCustomId) {
  Player player = NewPlayer("mine");
  // The other account must exist and be linked, so that the refusal is about ownership and not
  // about an unknown ID.
  NewPlayer("theirs");
  EXPECT_EQ(Call("unlinkCustomId", player.ticket, {{"customId", "theirs"}}).code,
            ErrorCode::CustomIdNotLinked);
  EXPECT_TRUE(Call("loginWithCustomId", "", {{"customId", "theirs"}}).Ok());

  ASSERT_TRUE(Call("unlinkCustomId", player.ticket, {{"customId", "mine"}}).Ok());
  EXPECT_EQ(Call("loginWithCustomId", "", {{"customId", "mine"}}).code, ErrorCode::AccountNotFound);
  // Unlinking removes only the device link: the account and its ticket go on working, and the
  // custom ID reads as null.
  Response info = Call("getAccountInfo", player.ticket, json::object());
  ASSERT_TRUE(info.Ok());
  EXPECT_TRUE(info.Data()["customId"].is_null());
}

TEST_F(AccountTest, EverythingSurvivesARestart) {
  Player player = NewPlayer("durable");
  FunctionOk(player, "handleLogin");
  AddGC(player, 700);
  // This value is an opaque string to the service, and its "gc" of 1 has no bearing on the balance
  // of 700.
  ASSERT_TRUE(
      Call("updatePlayerData", player.ticket, {{"data", {{"userProgress", "{\"gc\":1}"}}}}).Ok());
  ASSERT_TRUE(Call("updatePlayerStatistics", player.ticket,
                   {{"statistics", {{{"statisticName", "Earned GC"}, {"value", 42}}}}})
                  .Ok());
  // The snapshot is taken after the writes to the record, so it can be compared as a whole with
  // the one read after the restart.
  json before = FunctionOk(player, "handleLogin");
  service_->SetTitleValue("androidVersion", "1.0.3");

  Reopen();

  // Adding 0 changes nothing and returns the balance, which makes it a simple way to read it.
  EXPECT_EQ(AddGC(player, 0), 700);  // the old ticket still works
  json after = FunctionOk(player, "handleLogin");
  EXPECT_EQ(after, before);
  Response data = Call("getPlayerData", player.ticket, {{"keys", {"userProgress"}}});
  EXPECT_EQ(data.Data()["data"]["userProgress"]["value"], "{\"gc\":1}");
  Response board = Call("getLeaderboard", player.ticket, {{"statisticName", "Earned GC"}});
  EXPECT_EQ(board.Data()["leaderboard"][0]["StatValue"], 42);
  Response title = Call("getTitleData", player.ticket, {{"keys", {"androidVersion"}}});
  EXPECT_EQ(title.Data()["data"]["androidVersion"], "1.0.3");
  Response login = Call("loginWithCustomId", "", {{"customId", "durable"}});
  EXPECT_EQ(login.Data()["playerId"], player.id);
}

}  // namespace
}  // namespace server::test
