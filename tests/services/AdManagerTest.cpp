// Rewarded ads end to end over the house network: a completed ad pays once and gives the game
// its audio back; an ad closed early pays nothing and gives the audio back too; no fill and an
// expired ad tell the player and pay nothing; a click opens the creative's link; and the
// analytics properties of every state and reason.
#include "tests/services/AdFixture.h"

#include "engine/platform/HeadlessPlatformServices.h"

namespace lumora::test {
namespace {

using AdState = Game::Managers::AdManager::AdState;

// Adds counters for the two callbacks of ShowRewardedAd: rewards_ for a payout, givenBack_ for a
// request that ended without one. A finished show should raise one of them, by one. SetUp does not
// clear them, so a test that loops over cases does so itself.
class AdManagerTest : public AdFixture {
 protected:
  // Music on and sound off before the ad, so that a restore to "both on" would show.
  void SetAudioBeforeTheAd() {
    audio_->SetMusic(true);
    audio_->SetSound(false);
  }
  void Show(Reason reason) {
    ads_->ShowRewardedAd([this] { ++rewards_; }, reason, [this] { ++givenBack_; });
    // The extra frame lets the player appear, or the refusal take effect, before the test looks.
    app_.Step();
  }
  int rewards_ = 0;
  int givenBack_ = 0;
};

TEST_F(AdManagerTest, ACompletedAdPaysOnceRestoresTheAudioAndLoadsTheNext) {
  StartNetwork(1.0);
  StartApp();
  ASSERT_TRUE(Logged("Google ads Initialized"));
  ASSERT_TRUE(Logged("Rewarded ad loaded with response : "));
  ASSERT_TRUE(ads_->rewardedAd);
  SetAudioBeforeTheAd();
  // Taken after the start-up load, so the later "+ 1" measures the reload alone.
  const int requestsBefore = Count("ad_requested");

  Show(Reason::GetGC_BrewHaul);
  auto* player = Player();
  ASSERT_NE(player, nullptr);
  // Both channels are silent while the ad plays, including the sound that was already off.
  EXPECT_FALSE(audio_->GetMusic());
  EXPECT_FALSE(audio_->GetSound());
  EXPECT_EQ(Count("ad_impression"), 1);
  const int duration = ads_->ShowingAd()->Creative().durationSeconds;
  EXPECT_EQ(player->countdownText->GetText(), "Reward in " + std::to_string(duration) + " s");

  // Stops one second short: a 15 s ad would be at 14 s, showing "Reward in 1 s" and still unpaid.
  // The next 1.5 s carry it half a second past the end.
  app_.RunFor(duration - 1.0);
  EXPECT_EQ(rewards_, 0) << "paid before the video ended";
  EXPECT_EQ(player->countdownText->GetText(), "Reward in 1 s");
  app_.RunFor(1.5);
  EXPECT_EQ(rewards_, 1);
  EXPECT_TRUE(player->Completed());
  EXPECT_TRUE(player->endCard->ActiveSelf());
  // The audio returns when the video ends, with the end card still open, not when the player
  // closes it.
  EXPECT_TRUE(audio_->GetMusic());
  EXPECT_FALSE(audio_->GetSound());
  EXPECT_TRUE(Logged("Rewarded Video ad - Type: coins, amount: 1."));
  // The next ad is likewise requested at completion, before the close button is tapped.
  EXPECT_EQ(Count("ad_requested"), requestsBefore + 1);
  const Tracked* request = Last("ad_requested");
  EXPECT_EQ(request->properties["adunit_name"], "RewardedAd");
  // A request names no creative, since no ad has been chosen at that point.
  EXPECT_FALSE(request->properties.contains("adunit_creative_name"));

  // Lingering on the end card must not pay again, and closing it after the payout must not count
  // as giving the ad up.
  app_.RunFor(30);
  ASSERT_TRUE(app_.Tap("RewardedAdCanvas/EndCard/Box/CloseButton"));
  app_.Step();
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(rewards_, 1);
  EXPECT_EQ(givenBack_, 0);
  EXPECT_TRUE(audio_->GetMusic());
  // The next ad is ready for the next request.
  ASSERT_TRUE(ads_->rewardedAd);
  EXPECT_TRUE(ads_->rewardedAd->CanShowAd());
}

TEST_F(AdManagerTest, AnAdClosedEarlyPaysNothingAndRestoresTheAudio) {
  StartNetwork(1.0);
  StartApp();
  SetAudioBeforeTheAd();
  Show(Reason::GetGC_Fiesta_Game);
  ASSERT_NE(Player(), nullptr);
  // Three seconds in, the ad is still running, so the tap lands on the player's own close button
  // and not on the end card's.
  app_.RunFor(3);
  ASSERT_TRUE(app_.Tap("RewardedAdCanvas/Close"));
  app_.Step();

  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(rewards_, 0);
  EXPECT_EQ(givenBack_, 1);
  EXPECT_TRUE(audio_->GetMusic());
  EXPECT_FALSE(audio_->GetSound());
  // Time runs on after the close, so a countdown that outlived the player would show up as a late
  // reward.
  app_.RunFor(40);
  EXPECT_EQ(rewards_, 0);
  // Another ad was fetched for the next request.
  ASSERT_TRUE(ads_->rewardedAd);
  EXPECT_TRUE(ads_->rewardedAd->CanShowAd());
}

TEST_F(AdManagerTest, WithoutAShowableAdThePlayerIsToldAndNothingPays) {
  struct Case {
    const char* what;
    double fillRate;
    std::chrono::minutes clockMovedAfterLoad;
  };
  // The first case never gets an ad. The second loads one normally and then ages it by 61 minutes,
  // one past the hour after which it may no longer be shown.
  const Case cases[] = {
      {"no fill", 0.0, std::chrono::minutes(0)},
      {"an ad loaded over an hour ago", 1.0, std::chrono::minutes(61)},
  };
  for (const auto& c : cases) {
    // gtest has already run SetUp and will run TearDown after the body, so calling them in this
    // order keeps the pairs matched while each case gets a new app and database.
    TearDown();
    SetUp();
    StartNetwork(c.fillRate);
    StartApp();
    // Moved after StartApp, so the ad was loaded at the frozen time and is 61 minutes old when
    // Show asks for it.
    engine::WallClock::Advance(c.clockMovedAfterLoad);
    SetAudioBeforeTheAd();
    // events_ carries over from the previous case, so the check below compares against this count
    // and not against a fixed number.
    const int requestsBefore = Count("ad_requested");

    Show(Reason::Daily_Ads_Watched);
    EXPECT_EQ(Player(), nullptr) << c.what;
    EXPECT_TRUE(Toasted(AdManager::kNoAdToast)) << c.what;
    EXPECT_EQ(givenBack_, 1) << c.what;
    EXPECT_EQ(Count("ad_impression"), 0) << c.what;
    // A refused show asks for a replacement ad exactly once.
    EXPECT_EQ(Count("ad_requested"), requestsBefore + 1) << c.what;
    EXPECT_TRUE(audio_->GetMusic()) << c.what;
    EXPECT_FALSE(audio_->GetSound()) << c.what;
    app_.RunFor(40);
    EXPECT_EQ(rewards_, 0) << c.what;
    rewards_ = givenBack_ = 0;
  }
  // Still found after the second case, because the recorded log lines outlast TearDown and SetUp.
  EXPECT_TRUE(
      Logged("Rewarded ad failed to load an ad with error : NoFill", engine::LogLevel::Error));
}

TEST_F(AdManagerTest, AClickOpensTheLinkAndIsReportedForTheReasonOnScreen) {
  StartNetwork(1.0);
  StartApp();
  Show(Reason::Daily_Ads_Watched);
  ASSERT_NE(Player(), nullptr);
  // Copied before the tap, so the comparison does not depend on the ad still being there.
  const std::string link = ads_->ShowingAd()->Creative().clickUrl;
  ASSERT_TRUE(app_.Tap("RewardedAdCanvas/Video"));
  app_.Step();

  ASSERT_EQ(Count("ad_click"), 1);
  EXPECT_EQ(Last("ad_click")->properties["adunit_name"],
            "Android_RewardedAd_LumoraMini_Daily_Ads_Watched");
  const auto& opened = engine::Platform::Headless()->OpenedLinks();
  // Asserted, not expected: with an empty list the next line would read past its end.
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], link);
  EXPECT_NE(link.find("utm_source=LumoraMini&utm_medium=App&utm_campaign=house"),
            std::string::npos);
  EXPECT_NE(Player(), nullptr) << "a click does not end the ad";
}

TEST_F(AdManagerTest, ThePlatformPicksItsAdUnits) {
  for (const std::string platform : {"Android", "iOS"}) {
    TearDown();
    SetUp();
    StartNetwork(1.0);
    StartApp(platform);
    EXPECT_EQ(ads_->platform, platform);
    const std::string unit = platform == "Android" ? "unit-video-android" : "unit-video-ios";
    EXPECT_EQ(ads_->rewardedVideoId, unit);
    EXPECT_EQ(ads_->rewardedInterstialId,
              platform == "Android" ? "unit-inter-android" : "unit-inter-ios");
    // Earlier platforms leave their entries in requestedUnits_, so the last one is the request
    // made by this start.
    ASSERT_FALSE(requestedUnits_.empty());
    EXPECT_EQ(requestedUnits_.back(), unit);
    Show(Reason::GetGC_GrillKing);
    EXPECT_EQ(Last("ad_impression")->properties["adunit_name"],
              platform + "_RewardedAd_LumoraMini_GrillKing_Game_Get_GC");
  }
}

// Checks the static name builder alone, without app or network. The reason picks both names:
// Daily_Ads_Watched ends the creative in "AdWatched", the GetGC reasons in "EarnGold". Showing and
// Clicked follow the same pattern, and without a reason they yield neither name.
TEST(AdEventPropertiesTest, NamesFollowTheStateTheReasonAndThePlatform) {
  using R = Game::Managers::AdManager::RewardedAdShowingReason;
  using Game::Managers::AdManager;
  struct Case {
    AdState state;
    R reason;
    std::string platform;
    nlohmann::json name;      // null: absent
    nlohmann::json creative;  // null: absent
  };
  const Case cases[] = {
      {AdState::Requesting, R::None, "Android", "RewardedAd", nullptr},
      {AdState::Showing, R::Daily_Ads_Watched, "Android",
       "Android_RewardedAd_LumoraMini_Daily_Ads_Watched",
       "LUMini_Android_RewardedAd_Video_HouseAd_AdWatched"},
      {AdState::Showing, R::GetGC_GrillKing, "iOS",
       "iOS_RewardedAd_LumoraMini_GrillKing_Game_Get_GC",
       "LUMini_iOS_RewardedAd_Video_HouseAd_EarnGold"},
      {AdState::Showing, R::GetGC_BrewHaul, "Android",
       "Android_RewardedAd_LumoraMini_BrewHaul_Game_Get_GC",
       "LUMini_Android_RewardedAd_Video_HouseAd_EarnGold"},
      {AdState::Clicked, R::GetGC_Fiesta_Game, "iOS",
       "iOS_RewardedAd_LumoraMini_Fiesta_Game_Get_GC",
       "LUMini_iOS_RewardedAd_Video_HouseAd_EarnGold"},
      {AdState::Clicked, R::Daily_Ads_Watched, "iOS", "iOS_RewardedAd_LumoraMini_Daily_Ads_Watched",
       "LUMini_iOS_RewardedAd_Video_HouseAd_AdWatched"},
      {AdState::Showing, R::None, "Android", nullptr, nullptr},
      {AdState::Clicked, R::None, "iOS", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto p = AdManager::AdEventProperties(c.state, c.reason, c.platform, 1280, 720);
    const std::string what = std::to_string(static_cast<int>(c.state)) + "/" +
                             std::to_string(static_cast<int>(c.reason)) + "/" + c.platform;
    EXPECT_EQ(p["adunit_size"], "1280x720") << what;
    EXPECT_EQ(p["adunit_viewbility"], "0.75") << what;
    // A missing property is turned into JSON null before comparing, so one check covers both the
    // expected text and the expected absence. Testing with contains first also avoids looking up a
    // missing key.
    EXPECT_EQ(p.contains("adunit_name") ? p["adunit_name"] : nlohmann::json(), c.name) << what;
    EXPECT_EQ(p.contains("adunit_creative_name") ? p["adunit_creative_name"] : nlohmann::json(),
              c.creative)
        << what;
  }
}

TEST_F(AdManagerTest, EventsCarryTheScreenSizeAndRememberTheReason) {
  StartNetwork(1.0);
  // Set before StartApp, so the request made during start-up already reports 1600x900.
  engine::Platform::Headless()->SetScreenSize({1600, 900});
  StartApp();
  Show(Reason::GetGC_Fiesta_Game);
  EXPECT_EQ(ads_->showingReason, Reason::GetGC_Fiesta_Game);
  EXPECT_EQ(Last("ad_impression")->properties["adunit_size"], "1600x900");
  EXPECT_EQ(Last("ad_requested")->properties["adunit_size"], "1600x900");
}

}  // namespace
}  // namespace lumora::test
