
/*
 * Checks whom the backend answers: which session tickets it accepts, when a ticket stops working,
 * and that a caller who names another player is refused. Players log in through the fixture, and
 * their tickets are used again after the test clock has been moved by hand, so days pass without
 * waiting. Refusals are told apart by error code, and where data could have changed or leaked it
 * is looked at afterwards. The last group repeats the ways a ticket ends for tickets already held
 * in memory.
 */
#include "server/Secrets.h"
#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

// Kept by hand: an operation is covered by the ticket test only when its name stands here.
const char* const kTicketOperations[] = {
    "getAccountInfo",         "updateDisplayName", "executeFunction",
    "getPlayerData",          "updatePlayerData",  "getTitleData",
    "updatePlayerStatistics", "getLeaderboard",    "unlinkCustomId",
};

using AuthTest = ServiceFixture;

TEST_F(AuthTest, EveryOperationButLoginNeedsAValidTicket) {
  Player real = NewPlayer("real");
  std::string forged = real.ticket;
  // Swaps the first character for one that surely differs, keeping the length, so the forgery
  // looks like a real ticket.
  forged[0] = forged[0] == 'a' ? 'b' : 'a';
  for (const char* op : kTicketOperations) {
    // No ticket at all has its own code; a well-formed unknown ticket and plain nonsense share the
    // other.
    EXPECT_EQ(Call(op, "", json::object()).code, ErrorCode::NotAuthenticated) << op;
    EXPECT_EQ(Call(op, forged, json::object()).code, ErrorCode::InvalidTicket) << op;
    EXPECT_EQ(Call(op, "not-a-ticket", json::object()).code, ErrorCode::InvalidTicket) << op;
  }
}

TEST_F(AuthTest, TicketsExpireAfterSevenDays) {
  Player player = NewPlayer("expiring");
  // The limit is exact: one second short of seven days the ticket works, at seven days it does
  // not. The successful call in between does not prolong it.
  clock_->Advance(7 * 24h - 1s);
  EXPECT_TRUE(Call("getAccountInfo", player.ticket, json::object()).Ok());
  clock_->Advance(1s);
  EXPECT_EQ(Call("getAccountInfo", player.ticket, json::object()).code, ErrorCode::InvalidTicket);
}

TEST_F(AuthTest, AnAccountKeepsOnlyItsEightNewestTickets) {
  std::vector<Player> logins;
  // Nine logins are one more than the eight that are kept, and the seconds between them make the
  // first clearly the oldest.
  for (int i = 0; i < 9; ++i) {
    logins.push_back(Login("many-devices"));
    clock_->Advance(1s);
  }
  EXPECT_EQ(Call("getAccountInfo", logins[0].ticket, json::object()).code,
            ErrorCode::InvalidTicket);
  for (int i = 1; i < 9; ++i) {
    EXPECT_TRUE(Call("getAccountInfo", logins[i].ticket, json::object()).Ok()) << i;
  }
}

// Within one second the newest ticket must survive the pruning: with ties broken by anything but
// the order of the logins, about one login in nine answered with a ticket already gone.
TEST_F(AuthTest, ManyLoginsInOneSecondEachGetAWorkingTicket) {
  std::vector<Player> logins;
  // The clock stands still here, so all sixty tickets carry the same time, and each is tried right
  // after its login.
  for (int i = 0; i < 60; ++i) {
    logins.push_back(Login("burst-of-logins"));
    EXPECT_TRUE(Call("getAccountInfo", logins.back().ticket, json::object()).Ok()) << i;
  }
  for (int i = 0; i < 60; ++i) {
    // Eight of sixty remain, and 60 - 8 = 52, so the tickets at 52 to 59 are the ones that still
    // work.
    bool kept = i >= 52;
    EXPECT_EQ(Call("getAccountInfo", logins[i].ticket, json::object()).Ok(), kept) << i;
  }
}

TEST_F(AuthTest, TicketsAreStoredOnlyAsHashes) {
  Player player = Login("hashed");
  // The service is let go before the test opens the same store for itself.
  service_.reset();
  std::unique_ptr<Store> store = store_.Open("backend");
  store->BeginRead();
  // Looking up the plain ticket must find nothing, while its hash finds the session. A ticket is
  // 64 characters long, just like a SHA-256 in hex, so length alone would not tell which of them
  // was stored.
  EXPECT_FALSE(store->SessionByHash(player.ticket));
  std::optional<Store::Session> stored = store->SessionByHash(Secrets::Sha256Hex(player.ticket));
  store->Commit();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->playerId, player.id);
  EXPECT_EQ(player.ticket.size(), 64u);
}

// A function whose arguments name another player is refused and changes nobody's data.
struct OtherPlayerCase {
  // The key is the argument name under which the victim's id is sent; args holds whatever else the
  // function is given.
  const char* function;
  const char* key;
  json args;
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter in its
// messages.
void PrintTo(const OtherPlayerCase& c, std::ostream* out) {
  *out << c.function << "/" << c.key;
}

class OtherPlayerTest : public ServiceFixture,
                        public ::testing::WithParamInterface<OtherPlayerCase> {
 protected:
  void SetUp() override {
    rules_.referralStakes = 0;  // the victim's referral of the caller counts at once
    ServiceFixture::SetUp();
  }
};

// Both players get coins and the caller a pending reward first, so that a function served by
// mistake would leave a visible change.
TEST_P(OtherPlayerTest, IsRefusedAndNotServed) {
  const OtherPlayerCase& c = GetParam();
  Player caller = NewPlayer("caller");
  Player victim = NewPlayer("victim");
  AddGC(caller, 100);
  AddGC(victim, 100);
  std::string victimCode = FunctionOk(victim, "handleLogin")["referralCode"];
  std::string callerCode = FunctionOk(caller, "handleLogin")["referralCode"];
  FunctionOk(victim, "processReferral", {{"referralCode", callerCode}});  // caller has a reward

  json args = c.args;
  args[c.key] = victim.id;
  // A real referral code is supplied, so a missing code cannot be the reason for the refusal.
  if (std::string(c.function) == "processReferral") args["referralCode"] = victimCode;
  Response response = Function(caller, c.function, args);
  EXPECT_EQ(response.code, ErrorCode::OtherPlayerRefused);

  // Adding 0 returns the balance unchanged, which makes it a read. Had the updateGC case been
  // served, one of the balances would be 105.
  EXPECT_EQ(AddGC(caller, 0), 100);
  EXPECT_EQ(AddGC(victim, 0), 100);
  json callerRecord = FunctionOk(caller, "handleLogin");
  json victimRecord = FunctionOk(victim, "handleLogin");
  // The caller's single reward would be gone if the claim had been served.
  EXPECT_EQ(callerRecord["referralReward"], 1);
  EXPECT_EQ(victimRecord["referralReward"], 0);
  EXPECT_EQ(callerRecord["hasOptInToMarketing"], false);
}

// The keys playFabID and playFabId differ only in the case of the last letter, and both have to be
// recognised.
const OtherPlayerCase kOtherPlayerCases[] = {
    {"updateGC", "playFabID", {{"amount", 5}, {"isSubstracting", false}}},
    {"createNewUser", "playFabID", {{"userName", "x"}}},
    {"updateUserConsentVersion", "playFabID", {{"configType", 4}, {"action", 1}}},
    {"processReferral", "currentPlayerId", json::object()},
    {"claimReferralRewards", "playFabID", json::object()},
    {"deleteUserAccount", "playFabId", json::object()},
    {"handleLogin", "playFabID", json::object()},
    // Any of the three keys is checked on every function.
    {"updateGC", "currentPlayerId", {{"amount", 5}, {"isSubstracting", false}}},
    {"claimReferralRewards", "playFabId", json::object()},
};

// GoogleTest needs unique test names, so no two rows may share both function and key.
INSTANTIATE_TEST_SUITE_P(Functions, OtherPlayerTest, ::testing::ValuesIn(kOtherPlayerCases),
                         [](const auto& info) {
                           return std::string(info.param.function) + "_" + info.param.key;
                         });

TEST_F(AuthTest, NamingOneselfIsServed) {
  Player player = NewPlayer("self");
  EXPECT_EQ(FunctionOk(player, "updateGC",
                       {{"amount", 7}, {"isSubstracting", false}, {"playFabID", player.id}}),
            7);
}

TEST_F(AuthTest, OperationArgumentsNamingAnotherPlayerAreRefused) {
  Player caller = NewPlayer("reader");
  Player victim = NewPlayer("owner");
  // Gives the victim something to read, so that a leak would have data to show.
  ASSERT_TRUE(
      Call("updatePlayerData", victim.ticket, {{"data", {{"userProgress", "secret"}}}}).Ok());
  for (const char* key : {"playFabId", "playFabID", "currentPlayerId"}) {
    Response response = Call("getPlayerData", caller.ticket, {{key, victim.id}});
    EXPECT_EQ(response.code, ErrorCode::OtherPlayerRefused) << key;
    EXPECT_TRUE(response.Data().is_null()) << key;
  }
}

// The leaderboard read checks tickets from memory once a reader has verified them; every way a
// ticket ends must reach that check too.
class CachedTicketTest : public ServiceFixture {
 protected:
  Response ReadBoard(const Player& player) {
    return Call("getLeaderboard", player.ticket, {{"statisticName", "Earned GC"}});
  }
};

TEST_F(CachedTicketTest, DeletedAccountIsRefusedOnTheNextRead) {
  Player player = NewPlayer("cached-doomed");
  // The first read verifies the ticket and the second can be answered from memory, so the deletion
  // meets a ticket that is already remembered.
  ASSERT_TRUE(ReadBoard(player).Ok());
  ASSERT_TRUE(ReadBoard(player).Ok());
  FunctionOk(player, "deleteUserAccount");
  EXPECT_EQ(ReadBoard(player).code, ErrorCode::AccountDeleted);
}

TEST_F(CachedTicketTest, PrunedTicketIsRefusedOnTheNextRead) {
  Player first = Login("cached-pruned");
  ASSERT_TRUE(ReadBoard(first).Ok());
  // Eight newer logins and the first make nine, one over the limit, which pushes the first ticket
  // out.
  for (int i = 0; i < 8; ++i) {
    clock_->Advance(1s);
    Login("cached-pruned");
  }
  EXPECT_EQ(ReadBoard(first).code, ErrorCode::InvalidTicket);
}

TEST_F(CachedTicketTest, ExpiredTicketIsRefusedOnTheNextRead) {
  Player player = Login("cached-expiring");
  ASSERT_TRUE(ReadBoard(player).Ok());
  // Nothing but the clock changes between the two reads, so the check from memory has to look at
  // the expiry itself.
  clock_->Advance(7 * 24h);
  EXPECT_EQ(ReadBoard(player).code, ErrorCode::InvalidTicket);
}

TEST_F(CachedTicketTest, NamingAnotherPlayerIsRefusedOnTheCachedPath) {
  Player reader = Login("cached-reader");
  Player other = Login("cached-other");
  // Once this read has put the ticket in memory, the check on named players must still run for the
  // next one.
  ASSERT_TRUE(ReadBoard(reader).Ok());
  Response response = Call("getLeaderboard", reader.ticket,
                           {{"statisticName", "Earned GC"}, {"playFabId", other.id}});
  EXPECT_EQ(response.code, ErrorCode::OtherPlayerRefused);
}

}  // namespace
}  // namespace server::test
