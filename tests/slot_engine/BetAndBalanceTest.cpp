/*
 * Checks how the bet per line moves over the configured steps and how the balance limits it, first
 * by calling the game's methods directly and then through taps on the control panel. A step is
 * affordable when step times pay lines is within the balance. The later tests follow the same rule
 * through a whole spin: a refused one that offers an ad, and an auto series that has to lower its
 * bet.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/slot_engine/SlotFixture.h"

namespace SlotEngineTests {
namespace {

using Game::SlotEngine::BaseSlotGame;
using Game::SlotEngine::PopupRequest;
using Game::SlotEngine::SlotServices;

// Bet steps of FiestaParade: 10, 20, 50, 100, 200, 300, 500 per line.
class BetAndBalanceTest : public SlotFixture {
 protected:
  // The line count is read after BuildSlot, which creates the game. The assertion pins the steps
  // because the case tables below are worked out from them.
  void SetUp() override {
    SlotFixture::SetUp();
    BuildSlot();
    L = game->TotalPayLines();
    ASSERT_EQ(game->data.bets.playAmountCycle,
              (std::vector<int32_t>{10, 20, 50, 100, 200, 300, 500}));
  }
  // Pay lines of the built game. Balances are written as coins per line times L, so they compare
  // directly with the bet steps.
  int64_t L = 0;
};

TEST_F(BetAndBalanceTest, CyclePayAmountMovesToTheNextAffordableStep) {
  struct Case {
    int64_t coinsPerLine;  // balance / lines
    int32_t bet;
    int32_t newBet;
    bool noHigherStep;
  };
  // The returned flag says that no affordable step lies above the new bet. With 50 coins per line,
  // a bet of 20 moves to 50 and returns true because 100 is out of reach; a bet of 50 wraps to 10
  // and returns false because 20 is affordable again.
  const Case cases[] = {
      {5, 20, 20, true},       // below the smallest stake: unchanged
      {1000, 500, 10, false},  // wraps from the largest step
      {50, 20, 50, true},      // the next step is not affordable
      {50, 50, 10, false},     // wraps past unaffordable steps
      {1000, 300, 500, true},  // reaches the largest step
      {1000, 10, 20, false},
  };
  for (const Case& c : cases) {
    game->totalCurrentPlayerCoins = c.coinsPerLine * L;
    game->currentBetAmount = c.bet;
    EXPECT_EQ(game->CyclePayAmount(), c.noHigherStep) << c.coinsPerLine << "/" << c.bet;
    EXPECT_EQ(game->currentBetAmount, c.newBet) << c.coinsPerLine << "/" << c.bet;
  }
}

TEST_F(BetAndBalanceTest, SetMaxPayTakesTheLargestAffordableStep) {
  // With 250 coins per line the answer is 200, since 300 costs too much. With 9 nothing is
  // affordable and the largest step, 500, is chosen, so the spin itself still has to check the
  // balance.
  const std::pair<int64_t, int32_t> cases[] = {{250, 200}, {10, 10}, {5000, 500}, {9, 500}};
  for (auto [perLine, expected] : cases) {
    game->totalCurrentPlayerCoins = perLine * L;
    game->currentBetAmount = 20;
    EXPECT_EQ(game->SetMaxPay(), expected) << perLine;
    EXPECT_EQ(game->currentBetAmount, expected) << perLine;
  }
}

TEST_F(BetAndBalanceTest, VerifyPayAmountLowersAnUnaffordableBet) {
  struct Case {
    int64_t coinsPerLine;
    int32_t bet;
    int32_t newBet;
    bool noHigherStep;
  };
  // With 120 coins per line a bet of 500 drops to 100, the largest step within 120. A bet that is
  // already affordable is never raised, even when higher steps are within reach.
  const Case cases[] = {
      {120, 500, 100, true},
      {1000, 10, 10, false},
      {1000, 500, 500, true},
      {5, 50, 50, true},  // nothing affordable: the bet stays
  };
  for (const Case& c : cases) {
    game->totalCurrentPlayerCoins = c.coinsPerLine * L;
    game->currentBetAmount = c.bet;
    EXPECT_EQ(game->VerifyPayAmount(), c.noHigherStep) << c.coinsPerLine << "/" << c.bet;
    EXPECT_EQ(game->currentBetAmount, c.newBet);
  }
}

TEST_F(BetAndBalanceTest, PanelButtonsFollowTheRules) {
  // 250 coins per line cover the 200 step but not 300. The coins text then shows the total stake,
  // 200 * L, and not the balance.
  game->totalCurrentPlayerCoins = 250 * L;
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/MaxButton"));
  EXPECT_EQ(game->CurrentBetAmount(), 200);
  EXPECT_FALSE(scene.panel->maxButton->Interactable());
  EXPECT_EQ(scene.panel->currentBetAmountText->GetText(),
            Game::Utility::CurrencyFormatter::FormatCurrency(200));
  EXPECT_EQ(scene.panel->totalCoinsText->GetText(),
            Game::Utility::CurrencyFormatter::FormatCurrency(200 * L));
  EXPECT_EQ(scene.panel->totalWaysText->GetText(), std::to_string(L));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/BetButton"));  // wraps to the first step
  EXPECT_EQ(game->CurrentBetAmount(), 10);
  EXPECT_TRUE(scene.panel->maxButton->Interactable());
}

TEST_F(BetAndBalanceTest, TooLowBalanceRefusesTheSpinAndOffersAnAd) {
  std::vector<PopupRequest> popups;
  auto sub = SlotServices::OnPopupShown.Add([&](const PopupRequest& p) { popups.push_back(p); });
  std::string adReason;
  // Stands in for an ad watched to its end: done runs at once, so the reward is credited before
  // onPositive returns.
  SlotServices::showRewardedAd = [&](const std::string& reason, std::function<void()> done) {
    adReason = reason;
    done();
  };
  std::vector<std::string> scenes;
  auto scenesSub =
      SlotServices::OnSceneLoadRequested.Add([&](const std::string& s) { scenes.push_back(s); });
  std::vector<std::tuple<int64_t, int64_t, bool>> balances;
  auto balanceSub = BaseSlotGame::OnUserTotalGCUpdated.Add(
      [&](int64_t o, int64_t n, bool f) { balances.emplace_back(o, n, f); });

  // One coin short of the smallest stake, so lowering the bet cannot rescue the spin.
  const int64_t low = 10 * L - 1;
  game->totalCurrentPlayerCoins = low;
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_EQ(game->spinsStarted, 0);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].body,
            "You don't have enough GC to play this game.\nYou can watch an ad to earn extra GC.");
  EXPECT_EQ(popups[0].positiveButton, "Watch Ad");
  EXPECT_EQ(popups[0].negativeButton, "Home");

  popups[0].onPositive();
  EXPECT_EQ(adReason, "GetGC_Fiesta_Game");
  ASSERT_EQ(balances.size(), 1u);
  // The old balance, the new one with the 50000 reward added, and the event's flag.
  EXPECT_EQ(balances[0], std::make_tuple(low, low + 50000, true));
  popups[0].onNegative();
  EXPECT_EQ(scenes, std::vector<std::string>{"Menu"});

  // Exactly the smallest stake is enough.
  game->totalCurrentPlayerCoins = 10 * L;
  game->currentBetAmount = 10;
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_EQ(game->spinsStarted, 1);
}

TEST_F(BetAndBalanceTest, AutoModeLowersTheBetWhenTheBalanceNoLongerCoversIt) {
  game->presentationSeconds = 0;
  game->currentBetAmount = 100;
  game->totalCurrentPlayerCoins = 100 * L + 60 * L;  // one spin at 100, then 50 at most
  game->baseSlotcheatMode = true;
  // Each reel shows one symbol that differs from its neighbours', so no line pays and no win tops
  // up the balance.
  const FP columns[5] = {FP::S, FP::C, FP::D, FP::H, FP::PIC5};
  Game::SlotEngine::SlotGrid lose(3);
  for (auto& row : lose) {
    for (FP c : columns) row.push_back(game->data.Icon(c));
  }
  game->forcedGrid = lose;
  game->StartAutoSpin(2);
  // The first spin leaves 60 coins per line. That no longer covers 100, so the second spin must
  // start at 50.
  ASSERT_TRUE(app.RunUntil([&] { return game->spinsStarted == 2; }, 30));
  EXPECT_EQ(game->CurrentBetAmount(), 50);
}

}  // namespace
}  // namespace SlotEngineTests
