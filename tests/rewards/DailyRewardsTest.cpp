// The daily rewards of a signed-in player against the real embedded backend, whose clock is the
// game's wall clock: the streak's claim once per day over seven days and its restart (the
// backend decides the day), and the ad tab's limit per day with a fresh count on the next day.
#include "tests/backend_client/AccountFixture.h"

#include <algorithm>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/progression/rewards/DailyRewardView.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ads/HouseAdsSdk.h"
#include "game/services/ads/RewardedAdPlayer.h"
#include "game/ui/ViewHandler.h"
#include "server/AdNetwork.h"
#include "server/Clock.h"

namespace lumora::test {
namespace {

using Game::UI::DailyLoginRewardUI;
using Game::UI::DailyRewardView;
using Game::UI::RewardScreenType;
using RewardStatus = DailyLoginRewardUI::RewardStatus;
using namespace std::chrono_literals;

// The service's days follow the game's wall clock, so a test walks both across days.
class WallClockServerClock : public server::Clock {
 public:
  TimePoint Now() const override { return engine::WallClock::Now(); }
};

class DailyRewardsTest : public AccountFixture {
 protected:
  void SetUp() override {
    AccountFixture::SetUp();
    now_ = std::chrono::sys_days(std::chrono::year(2026) / 12 / 1) + 9h;
    engine::WallClock::Freeze(now_);
    server::AdNetwork::SetDeploymentOptions({{"unit-video"}, 1.0});
    Game::Networking::PlayFab::BackendConfig::SetTransportFactory([this] {
      server::ServiceOptions options;
      options.dbPath = (dir_ / "backend.db").string();
      options.clock = std::make_shared<WallClockServerClock>();
      options.rules.startingCoins = TestGameData().defaultGC_Count;  // as the game's own
      auto transport = std::make_unique<RecordingTransport>(
          std::make_unique<Game::Networking::PlayFab::EmbeddedTransport>(options), journal_);
      transport_ = transport.get();
      return transport;
    });
    Game::Services::Ads::HouseAdsSdk::SetAdRequest(
        [](const std::string& unit, auto onAd, auto onError) {
          PlayFabManager::Instance()->Client().LoadRewardedAd(
              unit, onAd, [onError](const auto& error) { onError(error.GenerateErrorReport()); });
        });
  }
  void TearDown() override {
    tracked_.reset();
    events_.clear();
    Game::Services::Ads::HouseAdsSdk::Reset();
    server::AdNetwork::SetDeploymentOptions({});
    AccountFixture::TearDown();
    engine::WallClock::Reset();
  }

  // A run of the app: the managers, a login of the Google account (silent after the first run)
  // and the lobby's popup; `later` moves the clock on first. Without `signIn` the run stops
  // before the login, with no backend copy of the record read yet.
  void Run(bool first, std::chrono::hours later = 0h, bool signIn = true) {
    now_ += later;
    if (first) {
      StartApp();
    } else {
      Restart();  // an engine reset lets the wall clock go
    }
    engine::WallClock::Freeze(now_);
    SceneObject* services = SceneObject::Create("Services");
    services->SetActive(false);
    services->AddComponent<Game::UI::ViewHandler>();
    auto* audio = services->AddComponent<BriskTools::Sound::Core::AudioManager>();
    audio->_sourceDataList = BriskTools::Sound::Core::AudioManager::MakeSources(
        BriskTools::Sound::Core::AudioManager::DefaultSources());
    services->AddComponent<Game::Managers::AnalyticsManager>();
    auto* ads = services->AddComponent<Game::Managers::AdManager>();
    ads->adConfig = {"unit-video", "", "unit-video", ""};
    services->SetActive(true);
    tracked_ = Game::Managers::AnalyticsManager::OnEventTracked.Add(
        [this](const std::string& line) { events_.push_back(line); });
    if (signIn) SignIn(LoginType::GOOGLE, !first);
    canvas_ = SceneObject::Create("Canvas");
    canvas_->SetActive(false);
    canvas_->AddComponent<engine::Canvas>();
    view_ = DailyRewardView::Build(canvas_);
    canvas_->SetActive(true);
    app_.RunFor(1.5);  // the first ad is loaded ahead
    Settle();
  }
  void Open(RewardScreenType type) {
    DailyRewardView::onOpenDailyAdsScreen.Raise(type);
    app_.RunFor(0.5);
  }
  void Close() {
    ASSERT_TRUE(app_.Tap("Canvas/DailyRewardView/Root/Window/Box/CloseButton"));
    app_.RunFor(0.5);
  }
  int32_t Day() const {
    return UserDataManager::Instance()->LocalUserData()->savedProgress.currentLoggedInDay;
  }
  static int64_t Wallet() { return UserDataManager::Instance()->LocalUserData()->savedProgress.gc; }
  RewardStatus Row(int day) const { return view_->dailyLoginPanel->rewardList[day - 1]->Status(); }
  std::string LoginPath(int day) const {
    return "Canvas/DailyRewardView/Root/Window/Box/DailyLoginPanel/Day" + std::to_string(day);
  }
  std::string AdsPath(int day) const {
    return "Canvas/DailyRewardView/Root/Window/Box/DailyAdsPanel/Day" + std::to_string(day);
  }
  Game::UI::DailyAdsDataUI* AdRow(int day) const {
    return view_->dailyAdsPanel->adsDataList[day - 1].Get();
  }
  static Game::Services::Ads::RewardedAdPlayer* Player() {
    auto* ads = Game::Managers::AdManager::Instance();
    return ads && ads->ShowingAd() ? ads->ShowingAd()->Player() : nullptr;
  }
  // Taps today's watch button and watches the ad to its end.
  void WatchAd(int day) {
    ASSERT_TRUE(app_.Tap(AdsPath(day) + "/WatchButton"));
    app_.RunFor(0.1);
    ASSERT_NE(Player(), nullptr) << "no ad started";
    app_.RunFor(31);
    ASSERT_TRUE(Player()->Completed());
    ASSERT_TRUE(app_.Tap("RewardedAdCanvas/EndCard/Box/CloseButton"));
    app_.RunFor(0.2);
    Settle();
  }
  // Today's row claimable, every other row locked (past days too).
  void ExpectOnlyTodayClaimable(int today) {
    for (int day = 1; day <= 7; ++day) {
      SCOPED_TRACE("row " + std::to_string(day));
      EXPECT_EQ(Row(day), day == today ? RewardStatus::NotClaimed : RewardStatus::Locked);
      EXPECT_EQ(engine::Engine::Find(LoginPath(day) + "/ClaimButton")->ActiveSelf(), day == today);
    }
  }

  // Analytics events named `name` so far ("ad_impression|{...}" lines).
  std::vector<nlohmann::json> Events(const std::string& name) const {
    std::vector<nlohmann::json> found;
    for (const auto& line : events_)
      if (line.starts_with(name + "|"))
        found.push_back(nlohmann::json::parse(line.substr(name.size() + 1)));
    return found;
  }
  // How often the analytics line `event` was tracked.
  int Count(const std::string& event) const {
    return static_cast<int>(std::count(events_.begin(), events_.end(), event));
  }
  static std::vector<Game::Modules::User::DailyAdWatchData> LocalAds() {
    return UserDataManager::Instance()->LocalUserData()->savedProgress.dailyAdWatchData;
  }
  static int32_t Coins(int day) {
    return Game::Data::DailyLoginRewardDataConfig::Load().GetCoins(day);
  }

  using SceneObject = engine::SceneObject;
  SceneObject* canvas_ = nullptr;
  std::vector<std::string> events_;
  std::optional<engine::Event<const std::string&>::Subscription> tracked_;
  engine::Ptr<DailyRewardView> view_;
  engine::WallClock::TimePoint now_;
};

TEST_F(DailyRewardsTest, EachStreakDayPaysOnceAndTheEighthDayStartsAgain) {
  for (int day = 1; day <= 8; ++day) {
    SCOPED_TRACE("login " + std::to_string(day));
    Run(day == 1, day == 1 ? 0h : 24h);
    const int today = day == 8 ? 1 : day;
    ASSERT_EQ(Day(), today);
    Open(RewardScreenType::Daily);
    ASSERT_TRUE(view_->IsOpen());
    EXPECT_TRUE(view_->dailyLoginPanel->Owner()->ActiveSelf());
    EXPECT_FALSE(view_->dailyAdsPanel->Owner()->ActiveSelf());
    ExpectOnlyTodayClaimable(today);
    EXPECT_EQ(engine::Engine::Find(LoginPath(today) + "/DayText")
                  ->GetComponent<engine::Text>()
                  ->GetText(),
              "DAY " + std::to_string(today));

    const int64_t before = Wallet();
    ASSERT_TRUE(app_.Tap(LoginPath(today) + "/ClaimButton"));
    app_.Step();
    EXPECT_TRUE(Toasted("Reward Claimed"));
    EXPECT_EQ(Row(today), RewardStatus::Claimed);
    view_->dailyLoginPanel->rewardList[today - 1]->OnClickClaim();  // a second claim pays nothing
    EXPECT_EQ(Wallet(), before + Coins(today));
    EXPECT_EQ(Count("TokenAdded|Given|DailyReward|" + std::to_string(Coins(today))), 1);
    events_.clear();
    EXPECT_TRUE(UserDataManager::Instance()
                    ->LocalUserData()
                    ->savedProgress.dailyLoginRewardClaimData[today - 1]
                    .isClaimed);
    // Opened again in this run: claimed.
    Close();
    Open(RewardScreenType::Daily);
    EXPECT_EQ(Row(today), RewardStatus::Claimed);
    Close();
    Settle();
  }

  // A second start on the same day shows the claim kept; a missed day starts the streak again.
  Run(false, 0h);
  Open(RewardScreenType::Daily);
  EXPECT_EQ(Row(1), RewardStatus::Claimed);
  Close();
  Run(false, 48h);
  EXPECT_EQ(Day(), 1);
  Open(RewardScreenType::Daily);
  ExpectOnlyTodayClaimable(1);
}

// The day's coins reach the backend's balance as well, so that spending them is not refused.
TEST_F(DailyRewardsTest, TheClaimedCoinsCanAllBeSpent) {
  Run(true);
  Open(RewardScreenType::Daily);
  ASSERT_TRUE(app_.Tap(LoginPath(1) + "/ClaimButton"));
  Settle();
  UserDataManager::Instance()->AddOrReduceGC(Wallet(), false);
  Settle();
  EXPECT_EQ(Wallet(), 0);
  EXPECT_TRUE(UserDataManager::Instance()->Journal().Outbox().empty())
      << "the backend refused a debit of coins it was never told of";
}

TEST_F(DailyRewardsTest, TheAdTabAllowsTwoAdsADayAndTheNextDayCountsAgain) {
  Run(true);
  Open(RewardScreenType::AdsWatched);
  ASSERT_TRUE(view_->dailyAdsPanel->Owner()->ActiveSelf());
  EXPECT_FALSE(view_->dailyLoginPanel->Owner()->ActiveSelf());
  auto* today = AdRow(1);
  EXPECT_EQ(today->adsWatchedCount->GetText(), "0/2");
  EXPECT_TRUE(today->adLimit->myButton->IsInteractable());
  for (int day = 2; day <= 7; ++day) EXPECT_FALSE(AdRow(day)->adLimit->myButton->IsInteractable());
  EXPECT_EQ(today->rewardCoinValue->GetText(), "<b>GC</b> 5,000");
  EXPECT_EQ(AdRow(7)->rewardCoinValue->GetText(), "<b>GC</b> 20,000");

  const int64_t start = Wallet();
  WatchAd(1);
  EXPECT_EQ(today->adsWatchedCount->GetText(), "1/2");
  EXPECT_FLOAT_EQ(today->progressImage->FillAmount(), 0.5f);
  EXPECT_EQ(Wallet(), start + 5000);
  EXPECT_TRUE(today->adLimit->myButton->IsInteractable());
  WatchAd(1);
  EXPECT_EQ(today->adsWatchedCount->GetText(), "2/2");
  EXPECT_EQ(Wallet(), start + 10000);
  EXPECT_FALSE(today->adLimit->myButton->IsInteractable());
  EXPECT_TRUE(today->adLimit->isButtonLimitExceeded);
  today->adLimit->OnButtonClick();  // over the limit: no ad
  app_.RunFor(0.2);
  EXPECT_EQ(Player(), nullptr);
  EXPECT_EQ(Wallet(), start + 10000);
  EXPECT_EQ(Count("TokenAdded|Given|DailyAds|5000"), 2);
  EXPECT_EQ(
      UserDataManager::Instance()->LocalUserData()->savedProgress.dailyAdWatchData[0].watchAdCount,
      2);
  Close();
  Settle();

  // The next streak day: its own row counts from zero; yesterday keeps its count, off.
  Run(false, 24h);
  ASSERT_EQ(Day(), 2);
  Open(RewardScreenType::AdsWatched);
  EXPECT_EQ(AdRow(2)->adsWatchedCount->GetText(), "0/2");
  EXPECT_TRUE(AdRow(2)->adLimit->myButton->IsInteractable());
  EXPECT_EQ(AdRow(1)->adsWatchedCount->GetText(), "2/2");
  EXPECT_FALSE(AdRow(1)->adLimit->myButton->IsInteractable());
  const int64_t before = Wallet();
  WatchAd(2);
  EXPECT_EQ(AdRow(2)->adsWatchedCount->GetText(), "1/2");
  EXPECT_EQ(Wallet(), before + 5000);
}

TEST_F(DailyRewardsTest, AnAdThatDoesNotPayGivesTheButtonBackAndCountsNothing) {
  struct Case {
    const char* what;
    double fillRate;
    bool toast;  // the player is told that no ad can be shown
  };
  const Case cases[] = {{"closed early", 1.0, false}, {"no fill", 0.0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    server::AdNetwork::SetDeploymentOptions({{"unit-video"}, c.fillRate});
    Run(true);
    Open(RewardScreenType::AdsWatched);
    const int64_t start = Wallet();
    ASSERT_TRUE(app_.Tap(AdsPath(1) + "/WatchButton"));
    app_.RunFor(0.1);
    if (c.fillRate > 0) {
      ASSERT_NE(Player(), nullptr);
      EXPECT_FALSE(AdRow(1)->adLimit->myButton->IsInteractable());
      app_.RunFor(2);
      ASSERT_TRUE(app_.Tap("RewardedAdCanvas/Close"));
      app_.RunFor(0.2);
    } else {
      EXPECT_EQ(Player(), nullptr);
    }
    EXPECT_EQ(Toasted(Game::Managers::AdManager::kNoAdToast), c.toast);
    app_.RunFor(40);
    Settle();
    EXPECT_EQ(Wallet(), start);
    EXPECT_EQ(Count("TokenAdded|Given|DailyAds|5000"), 0);
    EXPECT_EQ(AdRow(1)->adsWatchedCount->GetText(), "0/2");
    EXPECT_EQ(LocalAds()[0].watchAdCount, 0);
    EXPECT_TRUE(AdRow(1)->adLimit->myButton->IsInteractable());
  }
}

TEST_F(DailyRewardsTest, TheTabTakesTheBackendCountWhenTheLocalOneLags) {
  Run(true);
  Open(RewardScreenType::AdsWatched);
  WatchAd(1);
  WatchAd(1);
  Close();
  Settle();
  // The next start reads the backend's 2; the local record then loses one while its upload
  // fails, so it says 1 when the tab opens.
  Run(false);
  journal_->failing.insert("updatePlayerData");
  auto ads = LocalAds();
  ads[0].watchAdCount = 1;
  UserDataManager::Instance()->UpdateDailyAdWatchData(ads, 1);
  Settle();
  ASSERT_EQ(PlayFabManager::Instance()->savedProgress()->dailyAdWatchData[0].watchAdCount, 2);

  Open(RewardScreenType::AdsWatched);
  EXPECT_EQ(LocalAds()[0].watchAdCount, 2);
  EXPECT_EQ(ReadSave()->savedProgress.dailyAdWatchData[0].watchAdCount, 2);
  EXPECT_EQ(AdRow(1)->adsWatchedCount->GetText(), "2/2");
  EXPECT_FALSE(AdRow(1)->adLimit->myButton->IsInteractable());
}

// A signed-in player whose backend copy has not been read has no streak day to show: the popup
// stays closed with a toast, keeps no snapshot and asks for the copy; once read it opens.
TEST_F(DailyRewardsTest, WithoutTheBackendCopyThePopupStaysClosedUntilItIsRead) {
  Run(true, 0h, false);
  ASSERT_FALSE(PlayFabManager::Instance()->savedProgress());
  Open(RewardScreenType::Daily);
  EXPECT_FALSE(view_->IsOpen());
  EXPECT_FALSE(view_->dailyRewardResponse);
  EXPECT_TRUE(Toasted(DailyRewardView::kNotReadyToast));
  EXPECT_FALSE(view_->dailyLoginPanel->Owner()->ActiveSelf());

  SignIn(LoginType::GOOGLE);
  Open(RewardScreenType::Daily);
  ASSERT_TRUE(view_->IsOpen());
  ExpectOnlyTodayClaimable(1);
}

TEST_F(DailyRewardsTest, EachOpeningReportsItsHouseAdAndTheTabSaysWhatItOffers) {
  Run(true);
  Open(RewardScreenType::Daily);
  EXPECT_EQ(view_->hintText->GetText(), DailyRewardView::kLoginHint);
  ASSERT_TRUE(app_.Tap("Canvas/DailyRewardView/Root/Window/Box/AdsTab"));
  app_.Step();
  EXPECT_TRUE(view_->dailyAdsPanel->Owner()->ActiveSelf());
  EXPECT_EQ(view_->hintText->GetText(), "Watch up to 2 ads a day for today's chest of coins.");
  Close();
  Open(RewardScreenType::AdsWatched);
  const auto impressions = Events("ad_impression");
  int banners = 0;
  for (const auto& p : impressions)
    banners += p.value("adunit_name", "").ends_with("_BannerAd_LumoraMini_DailyReward");
  EXPECT_EQ(banners, 2);
}

TEST(DailyRewardFormatTest, AmountsShortenToThousandsAndMillions) {
  const std::pair<int64_t, const char*> cases[] = {
      {999, "999"}, {1000, "1k"}, {2500, "2k"}, {999999, "999k"}, {1000000, "1M"}, {1500000, "1M"}};
  for (const auto& [n, text] : cases)
    EXPECT_EQ(DailyLoginRewardUI::GetRewardNumberFormatted(n), text);
}

TEST(DailyRewardConfigTest, TheAssetsHoldARampOfSevenDaysAndEveryChest) {
  const auto login = Game::Data::DailyLoginRewardDataConfig::Load();
  ASSERT_EQ(login.loginRewardData.size(), 7u);
  for (int day = 1; day <= 7; ++day) {
    ASSERT_TRUE(login.GetLoginRewardData(day)) << day;
    EXPECT_GT(login.GetCoins(day), 0) << day;
    if (day > 1) {
      EXPECT_GT(login.GetCoins(day), login.GetCoins(day - 1)) << day;
    }
  }
  EXPECT_FALSE(login.GetLoginRewardData(8));
  const auto ads = Game::Data::DailyADRewardDataConfig::Load();
  ASSERT_EQ(ads.adRewardData.size(), 7u);
  for (int day = 1; day <= 7; ++day) EXPECT_TRUE(ads.GetReward(day)) << day;
  // A chest type without its data is a data error: no reward.
  Game::Data::DailyADRewardDataConfig partial = ads;
  partial.chestData.pop_back();
  EXPECT_FALSE(partial.GetReward(7));
  EXPECT_TRUE(partial.GetReward(1));
}

}  // namespace
}  // namespace lumora::test
