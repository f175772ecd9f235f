// AnalyticsManager: the opt-in gate, the routing to the two destinations, the user properties
// and the properties of each event of the catalogue, through the real SDKs.
#include <gtest/gtest.h>

#include "game/frame/constants/PlayerPrefsConstants.h"
#include "tests/services/AnalyticsFixture.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::GameResult;
using Game::GlobalConstants::GameStatus;
using Game::GlobalConstants::GameType;
using Game::GlobalConstants::LoginStatus;
using Game::GlobalConstants::SlotType;
using SDK = Game::Managers::AnalyticsManager::AnalyticsSDK;

// The preference behind the opt-in gate: 0 stops events, 1 lets them through.
constexpr const char* kOptIn = Game::GlobalConstants::PlayerPrefsConstants::MARKETING_OPT_IN;

// Sent, Only, GameEvents and AttributionNames wait for the SDK queues to empty and then lock
// record_->mutex themselves. A test that reads record_ directly must take that lock, and must
// release it before calling one of them again.
class AnalyticsManagerTest : public AnalyticsFixture {};

TEST_F(AnalyticsManagerTest,
       OptedOutSendsNothingToEitherDestinationAndAChangeCountsAtTheNextEvent) {
  // Written before the manager starts, so the af_app_start it sends on its own is held back as
  // well as the one tracked by hand below.
  engine::Preferences::SetInt(kOptIn, 0);
  StartWithAnalytics();
  auto* analytics = AnalyticsManager::Instance();
  analytics->TrackGameReadyEvent(GameType::Slots, SlotType::BrewHaul);
  analytics->TrackEvent(SDK::AppsFlyer, "af_app_start");
  analytics->TokenAddedTrackEvent("Given", "LevelUp", 10);
  EXPECT_TRUE(AttributionNames().empty()) << "af_app_start was sent while opted out";
  EXPECT_TRUE(GameEvents().empty());

  // No restart follows: the gate is read when an event is tracked.
  engine::Preferences::SetInt(kOptIn, 1);
  analytics->TrackGameReadyEvent(GameType::Slots, SlotType::GrillKing);
  analytics->TrackEvent(SDK::AppsFlyer, "af_app_start");
  // One event, not two: what was tracked while opted out is dropped, not kept for later delivery.
  ASSERT_EQ(GameEvents().size(), 1u);
  EXPECT_EQ(Only("game_ready")["event_properties"]["game_name"], "GrillKing");
  EXPECT_EQ(AttributionNames(), (std::vector<std::string>{"af_app_start"}));

  engine::Preferences::SetInt(kOptIn, 0);
  analytics->TrackGameReadyEvent(GameType::Slots, SlotType::FiestaParade);
  // Still the one GrillKing event, so opting out again also works at once.
  EXPECT_EQ(GameEvents().size(), 1u);
}

TEST_F(AnalyticsManagerTest, StartSendsAppStartToAttributionOnlyWithItsOwnDeviceId) {
  StartWithAnalytics();
  EXPECT_EQ(AttributionNames(), (std::vector<std::string>{"af_app_start"}));
  // The product-analytics side must not see the event, as it is routed to attribution alone.
  EXPECT_TRUE(Sent("af_app_start").empty());
  // Taken after the last helper call, because the helpers lock the same mutex.
  std::lock_guard lock(record_->mutex);
  const auto& start = record_->attribution.front();
  // The attribution SDK uses an id of its own, distinct from the platform's device id.
  EXPECT_NE(start["device_id"], engine::Platform::DeviceUniqueId());
  EXPECT_FALSE(start.contains("event_properties")) << "attribution events carry names only";
  EXPECT_EQ(record_->attributionKeys.front(), kAttributionKey);
  EXPECT_EQ(record_->analyticsKeys.front(), kAnalyticsKey);
}

TEST_F(AnalyticsManagerTest, UserPropertiesBeforeAndAfterAGuestLogin) {
  StartWithAnalytics();
  AnalyticsManager::Instance()->TrackGameReadyEvent(GameType::Slots, SlotType::BrewHaul);
  // Before a login the counters are 0 and the account flag is false, while properties that need an
  // account are left out altogether and not sent empty.
  const nlohmann::json before = Only("game_ready")["user_properties"];
  EXPECT_EQ(before["brand_group"], "lum");
  EXPECT_EQ(before["product"], "lum mini");
  EXPECT_EQ(before["is_new_account"], false);
  EXPECT_EQ(before["days_logged_in_count"], 0);
  EXPECT_EQ(before["days_logged_in_streak"], 0);
  for (const char* absent : {"player_id", "account_create_date", "login_type", "user_id"})
    EXPECT_FALSE(before.contains(absent)) << absent;
  {
    std::lock_guard lock(record_->mutex);
    // Both destinations share this id: the user property repeats the device_id of the attribution
    // event, which lets the two records be matched. The enclosing block frees the mutex before
    // Sent is called again.
    EXPECT_EQ(before["appsflyer_id"], record_->attribution.front()["device_id"]);
  }

  SignIn(LoginType::Guest);
  const auto& record = *LoginManager::Instance()->GetLoginData();
  AnalyticsManager::Instance()->TrackGameReadyEvent(GameType::Slots, SlotType::BrewHaul);
  // Two game_ready events exist by now, so the newest is taken; Only would fail on the count.
  const nlohmann::json after = Sent("game_ready").back()["user_properties"];
  EXPECT_EQ(after["player_id"], record.userCode);
  EXPECT_EQ(after["account_create_date"], record.account_created_time);
  EXPECT_EQ(after["login_type"], "Guest");
  EXPECT_EQ(after["is_new_account"], true);
  EXPECT_EQ(after["days_logged_in_count"], record.days_logged_in_count);
  EXPECT_FALSE(after.contains("user_id")) << "the login manager never learns a user id";
}

// Follows the login events over two starts. A new guest reports one "started" login and one
// registration; after the restart the same guest adds two logins, the second of them "success",
// and no further registration.
TEST_F(AnalyticsManagerTest, LoginAndRegistrationEventsOfANewGuestAndOfItsNextStart) {
  StartWithAnalytics();
  SignIn(LoginType::Guest);
  auto logins = Sent("login");
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(
      logins[0]["event_properties"],
      (nlohmann::json{{"status", "started"}, {"status_message", ""}, {"login_type", "Guest"}}));
  EXPECT_EQ(Only("registration")["event_properties"],
            (nlohmann::json{{"verification_method", "Guest"}}));

  Restart();
  // The restart leaves no analytics manager behind, so a new one is added before signing in;
  // without it the second login would go unreported.
  auto* object = engine::SceneObject::Create("Analytics");
  object->AddComponent<AnalyticsManager>();
  Step();
  SignIn(LoginType::Guest, true);
  logins = Sent("login");
  // The collector's record spans both starts: one login from the first plus two from the second
  // make three, and index 2 is the final outcome.
  ASSERT_EQ(logins.size(), 3u);
  EXPECT_EQ(logins[2]["event_properties"]["status"], "success");
  EXPECT_EQ(logins[2]["event_properties"]["status_message"], "Successfully LoggedIn");
  EXPECT_EQ(Sent("registration").size(), 1u);
}

TEST_F(AnalyticsManagerTest, AFailedProviderLoginIsReportedAsFailed) {
  LoginManager::RegisterProvider(LoginType::FACEBOOK,
                                 [] { return std::make_unique<FailingLogin>(); });
  StartWithAnalytics();
  LoginManager::Instance()->Login(LoginType::FACEBOOK, false);
  // The failure is reported a tenth of a second (real time) after the provider's answer.
  for (int frame = 0; frame < 20; ++frame) app_.Step(0.02);
  auto logins = Sent("login");
  ASSERT_EQ(logins.size(), 2u);
  // Index 1 is the outcome; the entry before it belongs to the start of the attempt.
  EXPECT_EQ(logins[1]["event_properties"], (nlohmann::json{{"status", "failed"},
                                                           {"status_message", "Login Failed"},
                                                           {"login_type", "FACEBOOK"}}));
}

TEST_F(AnalyticsManagerTest, GameIdsAndTheTablePropertiesPerGame) {
  // game_ready and play take their values from separate tables, so the expectations come in pairs.
  // FiestaParade is game 99 in one and 3 in the other; a slot of None falls to 0 and 4.
  struct Case {
    GameType type;
    SlotType slot;
    int readyId, playId;
    const char* gameName;
    const char* readyHouse;
    const char* playHouse;
    const char* readyProvider;
    const char* playProvider;
    const char* author;
  };
  // The SpinWheel texts differ between the two events, "third party" against "3rd Party", and "
  // nimbo" begins with a space. Comparison is exact, so the spelling and spacing here must match
  // what is sent.
  const Case cases[] = {
      {GameType::Slots, SlotType::FiestaParade, 99, 3, "FiestaParade", "in house", "in house",
       "silver lantern", "silver lantern", "kro"},
      {GameType::Slots, SlotType::BrewHaul, 800, 2, "BrewHaul", "in house", "in house",
       "silver lantern", "silver lantern", "kro"},
      {GameType::Slots, SlotType::GrillKing, 1097, 1, "GrillKing", "in house", "in house",
       "silver lantern", "silver lantern", "kro"},
      {GameType::Slots, SlotType::None, 0, 4, "None", "in house", "in house", "silver lantern",
       "silver lantern", "kro"},
      {GameType::SpinWheel, SlotType::None, 0, 4, "SpinWheel", "third party", "3rd Party", "Nimbo",
       " nimbo", "nimbo"},
  };
  StartWithAnalytics();
  SignIn(LoginType::Guest);
  // Read once for the whole loop, since tracking an event leaves the wallet as it is.
  const int64_t balance = UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameName);
    AnalyticsManager::Instance()->TrackGameReadyEvent(c.type, c.slot);
    AnalyticsManager::Instance()->TrackPlayingGameEvent(c.type, GameStatus::finished,
                                                        GameResult::won, c.slot);
    // The record grows with each case, so the last event is the one just tracked.
    const auto ready = Sent("game_ready").back()["event_properties"];
    const auto play = Sent("play").back()["event_properties"];
    EXPECT_EQ(ready["game_id"], c.readyId);
    EXPECT_EQ(play["game_id"], c.playId);
    EXPECT_EQ(ready["game_type"], c.type == GameType::Slots ? "Slots" : "SpinWheel");
    EXPECT_EQ(play["game_name"], c.gameName);
    EXPECT_EQ(ready["in_house_or_third_party"], c.readyHouse);
    EXPECT_EQ(play["in_house_or_third_party"], c.playHouse);
    EXPECT_EQ(ready["provider"], c.readyProvider);
    EXPECT_EQ(play["provider"], c.playProvider);
    EXPECT_EQ(play["game_author"], c.author);
    for (const auto& p : {ready, play}) {
      EXPECT_EQ(p["coin_type_name"], "GC");
      // Version and maximum level are JSON strings, while the ids, the cost and the level are
      // numbers. The JSON library treats "1" and 1 as different, so a changed type fails here.
      EXPECT_EQ(p["game_version"], "1");
      // game_cost holds the player's GC balance, not a price or a stake.
      EXPECT_EQ(p["game_cost"], balance);
      EXPECT_EQ(p["game_level"], PlayerExperienceManager::Instance()->GetCurrentLevel());
      EXPECT_EQ(p["game_max_level"], "100");
    }
  }
}

// A result belongs to finished games and a message to errors. The "lost" case passes the message
// "ignored" with a finished status and expects no status_message, so passing a text is not enough
// to have it sent.
TEST_F(AnalyticsManagerTest, PlayCarriesResultAndMessageOnlyWhenTheyApply) {
  struct Case {
    GameStatus status;
    GameResult result;
    const char* message;
    const char* wantStatus;
    const char* wantResult;   // null: no result
    const char* wantMessage;  // null: no status_message
  };
  const Case cases[] = {
      {GameStatus::started, GameResult::none, "", "started", nullptr, nullptr},
      {GameStatus::error, GameResult::none, "Not enough GC", "error", nullptr, "Not enough GC"},
      {GameStatus::finished, GameResult::won, "", "finished", "won", nullptr},
      {GameStatus::finished, GameResult::lost, "ignored", "finished", "lost", nullptr},
      {GameStatus::finished, GameResult::push, "", "finished", "push", nullptr},
  };
  StartWithAnalytics();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wantStatus + std::string("/") + (c.wantResult ? c.wantResult : "-"));
    AnalyticsManager::Instance()->TrackPlayingGameEvent(GameType::Slots, c.status, c.result,
                                                        SlotType::BrewHaul, c.message);
    const auto play = Sent("play").back()["event_properties"];
    EXPECT_EQ(play["status"], c.wantStatus);
    // A null expectation means the key itself must be missing; an empty string or a JSON null in
    // its place would fail.
    if (c.wantResult)
      EXPECT_EQ(play["result"], c.wantResult);
    else
      EXPECT_FALSE(play.contains("result"));
    if (c.wantMessage)
      EXPECT_EQ(play["status_message"], c.wantMessage);
    else
      EXPECT_FALSE(play.contains("status_message"));
  }
}

TEST_F(AnalyticsManagerTest, AClaimedAchievementReportsItsRewardWithTheBalanceBeforeTheGrant) {
  StartWithAnalytics();
  SignIn(LoginType::Guest);
  // Read before the claim because the event reports the balance without the reward: with 1000
  // coins the wallet ends at 1750, while token_balance says 1000 and token_amount 750.
  const int64_t before = UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  Game::Data::AchievmentProgressData achievement;
  achievement.type = "High_Roller";
  achievement.rewardGC = 750;
  achievement.rewardXP = 5;
  UserDataManager::Instance()->ClaimAchivement(achievement);
  Settle();
  EXPECT_EQ(UserDataManager::Instance()->LocalUserData()->savedProgress.gc, before + 750);
  // The whole object is compared, so an added or missing property fails too.
  EXPECT_EQ(Only("tokens_added")["event_properties"],
            (nlohmann::json{{"token_reason", "Given"},
                            {"token_type", "Gold Coins"},
                            {"token_source", "AchivementCompleted"},
                            {"token_amount", 750},
                            {"token_balance", before}}));
}

TEST_F(AnalyticsManagerTest, TokenEventsCarryTheWalletBalanceOfTheMoment) {
  StartWithAnalytics();
  SignIn(LoginType::Guest);
  UserDataManager::Instance()->AddOrReduceGC(300, false);
  // Read after the wallet changed and before the event, which must therefore look up the balance
  // when it is tracked. The amount is passed through as given; tracking does not move any coins.
  const int64_t after = UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  AnalyticsManager::Instance()->TokenRemovedTrackEvent("paid", "Game", 300);
  const auto removed = Only("tokens_removed")["event_properties"];
  EXPECT_EQ(removed["token_reason"], "paid");
  EXPECT_EQ(removed["token_source"], "Game");
  EXPECT_EQ(removed["token_amount"], 300);
  EXPECT_EQ(removed["token_balance"], after);
}

// Covers the life of the hooks: empty before the manager exists, set while it runs, and empty
// again once it is destroyed. Signing in has to work without them.
TEST_F(AnalyticsManagerTest, WithoutTheManagerTheHooksSendNothing) {
  StartApp();
  SignIn(LoginType::Guest);
  EXPECT_FALSE(static_cast<bool>(AppHooks::trackLoginEvent));
  auto* object = engine::SceneObject::Create("Analytics");
  object->AddComponent<AnalyticsManager>();
  Step();
  Step();
  EXPECT_TRUE(static_cast<bool>(AppHooks::trackLoginEvent));
  engine::SceneObject::Destroy(object);
  // The hooks are checked after a further frame, which lets the destruction take effect.
  Step();
  EXPECT_FALSE(static_cast<bool>(AppHooks::tokenAdded));
  // Called through the wrapper with its hook empty, so it has to pass quietly and leave no
  // tokens_added event behind.
  AppHooks::TokenAdded("Given", "LevelUp", 5);
  std::lock_guard lock(record_->mutex);
  for (const auto& e : record_->analytics) EXPECT_NE(e["event_type"], "tokens_added");
}

}  // namespace
}  // namespace lumora::test
