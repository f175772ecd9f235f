/*
 * Drives the server functions for coins, user records, consent, referrals and Facebook links
 * through a BackendService and checks the answers. A test logs a player in, keeps the id and
 * ticket, and sends calls that the fixture wraps as executeFunction requests; FunctionOk unwraps
 * functionResult, while Function hands over the raw Response where an error is expected. Derived
 * fixtures set rules_ or facebook_ before the base SetUp, because Open copies them into the
 * options the service is built from.
 */
#include <set>

#include "tests/server/ServiceFixture.h"

namespace server::test {
namespace {

using ServerFunctionsTest = ServiceFixture;

TEST_F(ServerFunctionsTest, UpdateGCKeepsAndReturnsTheBalance) {
  Player player = NewPlayer("wallet");
  struct Step {
    std::int64_t amount;
    bool subtract;
    std::int64_t total;
  };
  // The rows build on each other, so their order matters: 1000 - 250 leaves 750, taking 750 leaves
  // 0, and twice 2147483647 gives 4294967294, more than a signed 32-bit number holds. The last
  // amount is 3000000000 wrapped to 32 signed bits, and 4294967294 - 1294967296 = 2999999998.
  const Step steps[] = {
      {1000, false, 1000},
      {250, true, 750},
      {0, false, 750},
      {750, true, 0},  // down to zero, not below (EconomyTest)
      {2147483647, false, 2147483647},
      {2147483647, false, 4294967294},  // the balance is 64-bit
      // The low 32 bits of a large change can be negative; the sign is applied as sent.
      {-1294967296, false, 2999999998},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(AddGC(player, step.amount, step.subtract), step.total)
        << step.amount << (step.subtract ? " subtracted" : " added");
  }
  Player other = NewPlayer("other-wallet");
  EXPECT_EQ(AddGC(other, 1), 1);
}

TEST_F(ServerFunctionsTest, UpdateGCCountsEachChangeIdOnce) {
  Player player = NewPlayer("resender");
  Player other = NewPlayer("other-resender");
  auto change = [&](const Player& who, std::int64_t amount, const char* id) {
    return FunctionOk(who, "updateGC",
                      {{"amount", amount}, {"isSubstracting", false}, {"changeId", id}})
        .get<std::int64_t>();
  };
  struct Step {
    const Player* who;
    std::int64_t amount;
    const char* id;
    std::int64_t total;
  };
  // A repeated id returns the balance as it now stands, not the answer first given: dev-1 answers
  // 100 at first, but 140 once dev-2 has added 40.
  const Step steps[] = {
      {&player, 100, "dev-1", 100}, {&player, 100, "dev-1", 100},  // the resend of a lost answer
      {&player, 40, "dev-2", 140},  {&other, 7, "dev-1", 7},       // ids are the player's own
      {&player, 100, "dev-1", 140}, {&player, 5, "dev-3", 145},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(change(*step.who, step.amount, step.id), step.total) << step.id;
  }
  EXPECT_EQ(AddGC(player, 1), 146);  // without an id every call counts
  EXPECT_EQ(AddGC(player, 1), 147);
  // An id of 65 characters must fail the call. Function is used because FunctionOk would turn the
  // expected error into a test failure.
  EXPECT_FALSE(
      Function(player, "updateGC",
               {{"amount", 1}, {"isSubstracting", false}, {"changeId", std::string(65, 'x')}})
          .Ok());
}

TEST_F(ServerFunctionsTest, CreateNewUserSetsCodesTimeAndAcceptedPolicies) {
  service_->SetTitleValue("terms_and_condition_version", "t-3");
  service_->SetTitleValue("privacy_policy_version", "p-2");
  service_->SetTitleValue("marketing_consent_version", "m-1");
  // Login and not NewPlayer: NewPlayer already calls createNewUser, and as a repeated call returns
  // the existing record, the name Ana would not be stored.
  Player player = Login("newcomer");
  json user = FunctionOk(player, "createNewUser",
                         {{"userName", "Ana"}, {"emailId", nullptr}, {"playFabID", player.id}});
  EXPECT_EQ(user["userName"], "Ana");
  EXPECT_EQ(user["emailId"], "");
  EXPECT_EQ(user["account_created_time"], "2025-03-03T12:00:00Z");
  EXPECT_EQ(user["acceptedTncVersion"], "t-3");
  EXPECT_EQ(user["acceptedPrivacyPolicyVersion"], "p-2");
  EXPECT_EQ(user["acceptedMarketingVersion"], "");  // asked separately
  EXPECT_EQ(user["referralReward"], 0);

  // A repeated call returns the record as it is.
  clock_->Advance(1h);
  // Comparing the whole record also covers the creation time, which would read 13:00 if the second
  // call had written it again.
  EXPECT_EQ(FunctionOk(player, "createNewUser", {{"userName", "Someone else"}}), user);
}

TEST_F(ServerFunctionsTest, PlayerAndReferralCodesAreShortAndUnique) {
  std::set<std::string> codes;
  // I, O, 0 and 1 are left out, which leaves 24 letters and 8 digits.
  const std::string alphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  for (int i = 0; i < 40; ++i) {
    Player player = Login("coder-" + std::to_string(i));
    json user = FunctionOk(player, "createNewUser", {{"userName", "x"}});
    std::string userCode = user["userCode"];
    std::string referralCode = user["referralCode"];
    EXPECT_EQ(userCode.size(), 8u);
    EXPECT_EQ(referralCode.size(), 6u);
    EXPECT_EQ((userCode + referralCode).find_first_not_of(alphabet), std::string::npos);
    codes.insert(userCode);
    codes.insert(referralCode);
  }
  // 40 players with two codes each make 80. A user code and a referral code differ in length and
  // can't be equal, so a smaller set means a repeat within one kind.
  EXPECT_EQ(codes.size(), 80u);
}

struct ConsentCase {
  int configType;
  int action;
  const char* tnc;
  const char* privacy;
  const char* marketing;
  bool optIn;
};

void PrintTo(const ConsentCase& c, std::ostream* out) {
  *out << "configType " << c.configType << " action " << c.action;
}

class ConsentTest : public ServiceFixture, public ::testing::WithParamInterface<ConsentCase> {};

TEST_P(ConsentTest, RecordsTheAnswerAgainstTheCurrentVersions) {
  const ConsentCase& c = GetParam();
  service_->SetTitleValue("terms_and_condition_version", "t-old");
  service_->SetTitleValue("privacy_policy_version", "p-old");
  // The player is created between the two sets of versions, so the record starts with t-old and
  // p-old. A new version afterwards comes from the answer, and an old one shows a field the answer
  // left alone.
  Player player = NewPlayer("consenting");
  service_->SetTitleValue("terms_and_condition_version", "t-new");
  service_->SetTitleValue("privacy_policy_version", "p-new");
  service_->SetTitleValue("marketing_consent_version", "m-new");

  json user =
      FunctionOk(player, "updateUserConsentVersion",
                 {{"playFabID", player.id}, {"configType", c.configType}, {"action", c.action}});
  EXPECT_EQ(user["acceptedTncVersion"], c.tnc);
  EXPECT_EQ(user["acceptedPrivacyPolicyVersion"], c.privacy);
  EXPECT_EQ(user["acceptedMarketingVersion"], c.marketing);
  EXPECT_EQ(user["hasOptInToMarketing"], c.optIn);
}

// Type 1 moves the terms, 2 the privacy policy, 3 both and 4 marketing. Action 0 empties what its
// type covers: type 3 clears both policies, type 4 keeps them and leaves the opt-in false.
INSTANTIATE_TEST_SUITE_P(Answers, ConsentTest,
                         ::testing::Values(ConsentCase{1, 1, "t-new", "p-old", "", false},
                                           ConsentCase{2, 1, "t-old", "p-new", "", false},
                                           ConsentCase{3, 1, "t-new", "p-new", "", false},
                                           ConsentCase{3, 0, "", "", "", false},
                                           ConsentCase{4, 1, "t-old", "p-old", "m-new", true},
                                           ConsentCase{4, 0, "t-old", "p-old", "", false}));

// Which codes apply and how rewards are claimed; when a referral counts is ReferralCountTest's,
// so here it counts at once.
class ReferralTest : public ServiceFixture {
 protected:
  void SetUp() override {
    rules_.referralStakes = 0;
    ServiceFixture::SetUp();
    // GTEST_SKIP in the base SetUp returns from that function alone. Without this check the code
    // below would go on and use a service_ that was not created.
    if (IsSkipped()) return;
    referrer_ = NewPlayer("referrer");
    code_ = FunctionOk(referrer_, "handleLogin")["referralCode"];
  }

  json Refer(const Player& player, const std::string& code) {
    return FunctionOk(player, "processReferral",
                      {{"referralCode", code}, {"currentPlayerId", player.id}});
  }

  int RewardsWaiting() { return FunctionOk(referrer_, "handleLogin")["referralReward"]; }

  Player referrer_;
  std::string code_;
};

TEST_F(ReferralTest, EachNewPlayerCanReferOnceAndTheReferrerClaims) {
  Player first = NewPlayer("first");
  Player second = NewPlayer("second");
  EXPECT_EQ(Refer(first, code_)["success"], true);
  std::string lower = code_;
  // tolower is undefined for negative values other than EOF, hence the cast to unsigned char.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  EXPECT_EQ(Refer(second, lower)["success"], true);
  // A declined referral is an ordinary answer with success false and a message, so Refer can still
  // use FunctionOk. The count stays at 2, one for each player referred.
  json again = Refer(first, code_);
  EXPECT_EQ(again["success"], false);
  EXPECT_FALSE(again["message"].get<std::string>().empty());
  EXPECT_EQ(RewardsWaiting(), 2);

  EXPECT_EQ(FunctionOk(referrer_, "claimReferralRewards", {{"playFabID", referrer_.id}})["claimed"],
            2);
  EXPECT_EQ(RewardsWaiting(), 0);
  // Claiming with nothing waiting is an error response, unlike a declined referral, so the raw
  // Response is read.
  Response empty = Function(referrer_, "claimReferralRewards", {{"playFabID", referrer_.id}});
  EXPECT_EQ(empty.code, ErrorCode::NothingToClaim);
  EXPECT_EQ(empty.message, "No referral rewards to claim");
}

TEST_F(ReferralTest, UnknownAndOwnCodesAreDeclined) {
  Player player = NewPlayer("chancer");
  json unknown = Refer(player, "ZZZZZZ");
  EXPECT_EQ(unknown["success"], false);
  EXPECT_EQ(unknown["message"], "Code doesn't exist");
  EXPECT_EQ(Refer(player, "")["success"], false);
  EXPECT_EQ(Refer(referrer_, code_)["success"], false);
  EXPECT_EQ(RewardsWaiting(), 0);
  // A declined attempt does not use up the player's one referral.
  EXPECT_EQ(Refer(player, code_)["success"], true);
}

// A verifier that knows one token per Facebook user: "token-of-<id>".
class TableVerifier : public FacebookVerifier {
 public:
  std::optional<std::string> UserIdFor(const std::string& token) override {
    if (!token.starts_with("token-of-")) return std::nullopt;
    // The prefix is 9 characters long, so token-of-fb-42 yields fb-42. The check above comes first
    // because substr throws when the start lies past the end.
    return token.substr(9);
  }
};

class FacebookTest : public ServiceFixture {
 protected:
  void SetUp() override {
    facebook_ = std::make_shared<TableVerifier>();
    ServiceFixture::SetUp();
  }
};

TEST_F(FacebookTest, AFacebookIdLinksToOneAccountOnly) {
  Player first = NewPlayer("fb-first");
  Player second = NewPlayer("fb-second");
  json proof = {{"fbToken", "token-of-fb-42"}};
  EXPECT_EQ(FunctionOk(first, "linkFacebook", proof)["facebook_id"], "fb-42");
  // Linking the same id to the same account again succeeds; a different account is refused, and
  // its record read below shows that the refusal stored nothing.
  EXPECT_EQ(FunctionOk(first, "linkFacebook", proof)["facebook_id"], "fb-42");
  EXPECT_EQ(Function(second, "linkFacebook", proof).code, ErrorCode::FacebookIdInUse);
  EXPECT_EQ(FunctionOk(first, "handleLogin")["facebook_id"], "fb-42");
  EXPECT_EQ(FunctionOk(second, "handleLogin")["facebook_id"], "");
}

struct LinkCase {
  const char* name;
  json args;
  ErrorCode code;
};

void PrintTo(const LinkCase& c, std::ostream* out) {
  *out << c.name;
}

class FacebookProofTest : public FacebookTest, public ::testing::WithParamInterface<LinkCase> {};

TEST_P(FacebookProofTest, LinksOnlyWhatTheTokenProves) {
  Player player = NewPlayer("fb-claimer");
  Response response = Function(player, "linkFacebook", GetParam().args);
  EXPECT_EQ(response.code, GetParam().code) << response.message;
  std::string expected = response.Ok() ? response.Data()["functionResult"]["facebook_id"] : "";
  EXPECT_EQ(FunctionOk(player, "handleLogin")["facebook_id"], expected);
}

// In TokenOfAnotherId the token proves fb-8 while fb-7 is claimed, so the token is refused. The
// last argument names each case after its name field, which must therefore be unique and valid in
// a test name.
INSTANTIATE_TEST_SUITE_P(
    Links, FacebookProofTest,
    ::testing::Values(
        LinkCase{"TokenAlone", {{"fbToken", "token-of-fb-7"}}, ErrorCode::Ok},
        LinkCase{"TokenAndItsId", {{"fbToken", "token-of-fb-7"}, {"fbid", "fb-7"}}, ErrorCode::Ok},
        LinkCase{"IdWithoutToken", {{"fbid", "fb-7"}}, ErrorCode::InvalidArguments},
        LinkCase{"TokenOfAnotherId",
                 {{"fbToken", "token-of-fb-8"}, {"fbid", "fb-7"}},
                 ErrorCode::FacebookTokenRefused},
        LinkCase{"RefusedToken", {{"fbToken", "forged"}}, ErrorCode::FacebookTokenRefused}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServerFunctionsTest, WithoutAVerifierEveryLinkIsRefused) {
  Player player = NewPlayer("fb-nobody");
  // facebook_ stays null in this fixture. An id without a token is InvalidArguments when a
  // verifier is set, but here both forms give FacebookNotConfigured, so the missing verifier takes
  // precedence.
  for (json args : {json{{"fbid", "fb-1"}}, json{{"fbToken", "token-of-fb-1"}}}) {
    Response response = Function(player, "linkFacebook", args);
    EXPECT_EQ(response.code, ErrorCode::FacebookNotConfigured);
    EXPECT_FALSE(response.message.empty());
  }
  EXPECT_EQ(FunctionOk(player, "handleLogin")["facebook_id"], "");
}

}  // namespace
}  // namespace server::test
