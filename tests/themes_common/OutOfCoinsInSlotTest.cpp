#include "engine/platform/Toast.h"
#include "game/services/AdManager.h"
#include "game/services/ads/RewardedAdPlayer.h"
#include "game/ui/CommonPopup.h"
#include "tests/themes_common/SlotWayFixture.h"

namespace ThemeTests {
namespace {

using Game::Managers::AdManager;
using Game::UI::CommonPopup;

class OutOfCoinsInSlotTest : public SlotWayFixture {
 protected:
  static bool Offered() {
    auto* box = CommonPopup::Instance();
    return box && box->IsShown() && box->titleText->GetText() == BaseSlotGame::kNotEnoughGCTitle &&
           box->ribbon->ActiveSelf() &&
           box->bodyText->GetText() == BaseSlotGame::kNotEnoughGCBody &&
           box->positiveBtnText->GetText() == "Watch Ad" &&
           box->negativeBtnText->GetText() == "Home";
  }
  static Game::Services::Ads::RewardedAdPlayer* Player() {
    auto* ads = AdManager::Instance();
    return ads && ads->ShowingAd() ? ads->ShowingAd()->Player() : nullptr;
  }
  // Empties the wallet and the shown balance, then taps spin.
  void SpinWithNoCoins() {
    Game::Managers::UserDataManager::Instance()->AddOrReduceGC(-Wallet(), true);
    game->UpdateUserCoins(0, true, false);
    engine::Toast::Clear();
    ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/ControlPanel/SpinButton"); }, 5));
    Wait(0.3);
  }
};

// Every slot meets an empty balance the same way: no spin and no toast, but the one message box
// offering the ad, whose reward reaches the shown balance and the wallet; "Home" leaves.
TEST_P(OutOfCoinsInSlotTest, AnEmptyBalanceOffersTheAdAndHomeLeaves) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  Wait(1.5);  // the first ad is loaded ahead
  ASSERT_NO_FATAL_FAILURE(SpinWithNoCoins());
  EXPECT_FALSE(game->isSpinning);
  EXPECT_FALSE(engine::Toast::Current().has_value()) << engine::Toast::Current()->text;
  ASSERT_TRUE(Offered());

  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
  ASSERT_TRUE(RunUntil([] { return Player() != nullptr; }, 2)) << "no ad started";
  ASSERT_TRUE(RunUntil([] { return Player()->Completed(); }, 31));
  Wait(0.5);
  ASSERT_TRUE(app.Tap("RewardedAdCanvas/EndCard/Box/CloseButton"));
  Wait(0.2);
  EXPECT_EQ(game->totalCurrentPlayerCoins, 50000);
  EXPECT_EQ(Wallet(), 50000);
  EXPECT_EQ(engine::Scenes::Active(), GetParam().scene);

  ASSERT_NO_FATAL_FAILURE(SpinWithNoCoins());
  ASSERT_TRUE(Offered());
  ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/NegativeButton"));
  EXPECT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 10));
  EXPECT_EQ(Wallet(), 0);
}

INSTANTIATE_TEST_SUITE_P(EverySlot, OutOfCoinsInSlotTest,
                         ::testing::Values(kWays[0], kWays[2], kWays[4]), WayName);

}  // namespace
}  // namespace ThemeTests
