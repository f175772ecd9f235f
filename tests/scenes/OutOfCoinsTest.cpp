// The out-of-coins offer as a player meets it: in the lobby a balance below a slot's minimum
// opens the one message box with "Watch Ad" and "Close" instead of the slot; the ad played to
// its end adds 50,000 GC and the slot opens; inside a slot a balance below the smallest stake
// offers the same ad, which adds 50,000 to the shown balance and to the wallet.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ads/RewardedAdPlayer.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotServices.h"
#include "game/ui/CommonPopup.h"
#include "tests/scenes/ScenesFixture.h"

namespace lumora::test {
namespace {

using Game::GlobalConstants::UIViewType;
using Game::Managers::AdManager;
using Game::UI::CommonPopup;

class OutOfCoinsTest : public ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
    opened_ = Game::SlotEngine::SlotServices::OnViewOpened.Add(
        [this](UIViewType type) { views_.push_back(type); });
  }
  static const std::string& Active() { return engine::Scenes::Active(); }
  static int64_t Wallet() {
    auto* users = Game::Managers::UserDataManager::Instance();
    return users && users->LocalUserData() ? users->LocalUserData()->savedProgress.gc : -1;
  }
  static void EmptyWallet() {
    Game::Managers::UserDataManager::Instance()->AddOrReduceGC(-Wallet(), true);
  }
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  static bool PopupShown() { return CommonPopup::Instance() && CommonPopup::Instance()->IsShown(); }
  static Game::Services::Ads::RewardedAdPlayer* Player() {
    auto* ads = AdManager::Instance();
    return ads && ads->ShowingAd() ? ads->ShowingAd()->Player() : nullptr;
  }
  // The offer's box shows with its texts and the buttons `positive` and `negative`.
  static void ExpectOffer(const std::string& negative) {
    ASSERT_TRUE(PopupShown());
    auto* box = CommonPopup::Instance();
    EXPECT_EQ(box->titleText->GetText(), "OUT OF COINS");
    EXPECT_TRUE(box->ribbon->ActiveSelf());
    EXPECT_EQ(box->bodyText->GetText(),
              "You don't have enough GC to play this game.\nYou can watch an ad to earn extra GC.");
    EXPECT_EQ(box->positiveBtnText->GetText(), "Watch Ad");
    EXPECT_EQ(box->negativeBtnText->GetText(), negative);
    EXPECT_TRUE(box->positiveBtn->Owner()->ActiveSelf());
    EXPECT_TRUE(box->negativeBtn->Owner()->ActiveSelf());
  }
  // Watches the ad to its end and closes it.
  void WatchAdToTheEnd() {
    ASSERT_TRUE(RunUntil([] { return Player() != nullptr; }, 2)) << "no ad started";
    ASSERT_TRUE(RunUntil([] { return Player()->Completed(); }, 31));
    Wait(0.5);
    ASSERT_TRUE(app.Tap("RewardedAdCanvas/EndCard/Box/CloseButton"));
    Wait(0.2);
    EXPECT_EQ(Player(), nullptr);
  }
  void SignInAsGuest() {
    ASSERT_NO_FATAL_FAILURE(ScenesFixture::SignInAsGuest());
    Wait(1.5);  // the first ad is loaded ahead
  }

  // The ad-unit name of the last rewarded ad shown.
  std::string LastRewardedImpression() const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
      if (!it->starts_with("ad_impression|")) continue;
      const auto p = nlohmann::json::parse(it->substr(it->find('|') + 1));
      const std::string name = p.value("adunit_name", "");
      if (name.find("_RewardedAd_") != std::string::npos) return name;
    }
    return "";
  }

  // The coins-in lines tracked so far.
  std::vector<std::string> CoinsIn() const {
    std::vector<std::string> lines;
    for (const auto& line : events_)
      if (line.starts_with("TokenAdded|")) lines.push_back(line);
    return lines;
  }

  std::vector<UIViewType> views_;
  engine::Event<UIViewType>::Subscription opened_;
  std::vector<std::string> events_;
  engine::Event<const std::string&>::Subscription tracked_ =
      Game::Managers::AnalyticsManager::OnEventTracked.Add(
          [this](const std::string& line) { events_.push_back(line); });
};

TEST_F(OutOfCoinsTest, EachSlotAsksForItsOwnAdAndOneClosedEarlyPaysNothing) {
  SignInAsGuest();
  const struct {
    const char* card;
    const char* unit;
  } cards[] = {
      {"Canvas/SlotView/FiestaParade/PlayButton", "_RewardedAd_LumoraMini_Fiesta_Game_Get_GC"},
      {"Canvas/SlotView/BrewHaul/PlayButton", "_RewardedAd_LumoraMini_BrewHaul_Game_Get_GC"},
      {"Canvas/SlotView/GrillKing/PlayButton", "_RewardedAd_LumoraMini_GrillKing_Game_Get_GC"},
  };
  EmptyWallet();
  for (const auto& c : cards) {
    SCOPED_TRACE(c.card);
    ASSERT_TRUE(app.Tap(c.card));
    Wait(0.2);
    ExpectOffer("Close");
    ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
    ASSERT_TRUE(RunUntil([] { return Player() != nullptr; }, 2)) << "no ad started";
    EXPECT_TRUE(LastRewardedImpression().ends_with(c.unit)) << LastRewardedImpression();
    Wait(2);
    ASSERT_TRUE(app.Tap("RewardedAdCanvas/Close"));
    Wait(1.5);  // the next ad is loaded ahead
    EXPECT_EQ(Player(), nullptr);
    EXPECT_EQ(Wallet(), 0);
    EXPECT_TRUE(CoinsIn().empty());
    EXPECT_TRUE(views_.empty());
    EXPECT_EQ(Active(), "Menu");
  }
}

// A free-spin run waiting in a slot plays at no stake: below the minimum its own slot still
// opens, the others still ask for an ad.
TEST_F(OutOfCoinsTest, ASlotWithAFreeSpinRunWaitingOpensBelowItsMinimum) {
  SignInAsGuest();
  EmptyWallet();
  Game::Managers::UserDataManager::Instance()->Journal().freeSpinRun =
      Game::Modules::User::FreeSpinRun{"Brew Haul", 10, "", ""};
  ASSERT_TRUE(app.Tap("Canvas/SlotView/FiestaParade/PlayButton"));
  Wait(0.2);
  ExpectOffer("Close");
  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/NegativeButton"));
  Wait(0.5);
  EXPECT_TRUE(views_.empty());
  ASSERT_TRUE(app.Tap("Canvas/SlotView/BrewHaul/PlayButton"));
  Wait(0.2);
  EXPECT_FALSE(PopupShown());
  EXPECT_EQ(views_, std::vector<UIViewType>{UIViewType::BHLoading});
}

TEST_F(OutOfCoinsTest, TheLobbyOffersAnAdBelowEachMinimumAndItsRewardOpensTheSlot) {
  SignInAsGuest();
  ASSERT_TRUE(AdManager::Instance()->rewardedAd);

  // Each slot's minimum (1000, 800, 1200): one coin short shows the offer, Close leaves it.
  const struct {
    const char* card;
    int64_t minimum;
  } cards[] = {{"Canvas/SlotView/FiestaParade/PlayButton", 1000},
               {"Canvas/SlotView/BrewHaul/PlayButton", 800},
               {"Canvas/SlotView/GrillKing/PlayButton", 1200}};
  for (const auto& c : cards) {
    SCOPED_TRACE(c.card);
    EmptyWallet();
    Game::Managers::UserDataManager::Instance()->AddOrReduceGC(c.minimum - 1, true);
    ASSERT_TRUE(app.Tap(c.card));
    Wait(0.2);
    ExpectOffer("Close");
    EXPECT_TRUE(views_.empty());
    ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/NegativeButton"));
    Wait(0.2);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Wallet(), c.minimum - 1);
    EXPECT_EQ(Player(), nullptr);
  }

  // With 0 GC the ad pays 50,000 and the slot opens.
  EmptyWallet();
  ASSERT_TRUE(app.Tap("Canvas/SlotView/FiestaParade/PlayButton"));
  Wait(0.2);
  ExpectOffer("Close");
  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
  WatchAdToTheEnd();
  EXPECT_EQ(Wallet(), 50000);
  EXPECT_EQ(CoinsIn(), std::vector<std::string>{"TokenAdded|Given|RewardedAd|50000"});
  events_.clear();
  ASSERT_TRUE(app.Tap("Canvas/SlotView/FiestaParade/PlayButton"));
  Wait(0.2);
  EXPECT_EQ(views_, std::vector<UIViewType>{UIViewType::FPLoading});
  ASSERT_TRUE(RunUntil([] { return Active() == "FiestaParade"; }, 15));
  Wait(0.5);
  ASSERT_TRUE(app.Tap("Canvas/FPIntroView/ContinueButton"));
  Wait(0.6);

  // In the slot, a balance below the smallest stake offers the ad; its reward reaches both the
  // shown balance and the wallet.
  auto* game = Game::SlotEngine::BaseSlotGame::Instance();
  ASSERT_NE(game, nullptr);
  auto maxBet = [] {
    return engine::Engine::Find("Canvas/ControlPanel/MaxButton")
        ->GetComponent<engine::Button>()
        ->IsInteractable();
  };
  EmptyWallet();
  game->UpdateUserCoins(0, true, false);
  Wait(0.1);
  EXPECT_FALSE(maxBet());
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  Wait(0.3);
  ExpectOffer("Home");
  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
  WatchAdToTheEnd();
  EXPECT_EQ(game->totalCurrentPlayerCoins, 50000);
  EXPECT_EQ(Wallet(), 50000);
  EXPECT_TRUE(maxBet()) << "the reward makes a higher bet affordable";
  EXPECT_EQ(CoinsIn(), std::vector<std::string>{"TokenAdded|Given|RewardedAd|50000"});
  EXPECT_EQ(Active(), "FiestaParade");
}

}  // namespace
}  // namespace lumora::test
