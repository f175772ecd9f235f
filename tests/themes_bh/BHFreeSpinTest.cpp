#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/themes/bh/BHBackgroundController.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/themes_bh/BHFixture.h"

namespace BHTests {
namespace {

using Game::BH::JackpotTubeController;
using Game::Math::BHSpecialSymbolChain;

class BHFreeSpinTest : public BHFixture {
 protected:
  // Counts the special symbols' effects arriving at the meter.
  void CountArrivals() {
    Keep(JackpotTubeController::OnParticleAnimationCompleted.Add(
        [this](int32_t code) { arrivals.push_back(static_cast<Code>(code)); }));
  }
  // Runs the next free spin to its payment.
  void NextFreeSpinPaid() {
    const int paid = gridsPaid;
    ASSERT_TRUE(app.FastForwardUntil([&] { return gridsPaid > paid; }, 60));
  }
  std::string TextAt(const char* path) const {
    engine::SceneObject* o = engine::Engine::Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "";
  }

  std::vector<Code> arrivals;
};

TEST_F(BHFreeSpinTest, TheStartButtonShowsAFreshMeterAtTheRunsTotalBet) {
  BuildScene();
  EnterFreeSpins();
  ASSERT_TRUE(Find("Canvas/FreeSpinLayout/JackpotTube"));
  EXPECT_EQ(Meter().FreeSpinLeftCount(), 10);
  EXPECT_EQ(Meter().Level(), 1);
  EXPECT_EQ(Meter().WildCount(), 0);
  EXPECT_EQ(Meter().CurrentTier(), -1);
  EXPECT_EQ(Meter().TotalCoins(), 200);
  EXPECT_FALSE(game->baseSlotcheatMode);
  // Each tier shows its wild count and its jackpot at the run's bet.
  for (int i = 0; i < Meter().TierCount(); ++i) {
    EXPECT_EQ(Tube()->wildCountTexts[i]->GetText(), std::to_string(Meter().Tier(i).minWild));
    EXPECT_EQ(Tube()->multiplierTexts[i]->GetText(),
              Game::Utility::CurrencyFormatter::FormatCurrency(Meter().Tier(i).jackpotMultuplier *
                                                               200LL));
  }
  EXPECT_EQ(Game::BH::BHScene::Game()->FreeSpinsLeft(), 10);
  NextFreeSpinPaid();
  EXPECT_EQ(Meter().FreeSpinLeftCount(), 9);
  EXPECT_EQ(TextAt("Canvas/FreeSpinLayout/JackpotTube/FreeSpins/Value"), "9");
}

// Two wilds add two to the meter, each once, and the grid is paid once, after the chain.
TEST_F(BHFreeSpinTest, EachSpecialSymbolCountsOnceAndTheGridIsPaidOnce) {
  BuildScene();
  EnterFreeSpins();
  CountArrivals();
  SlotGrid grid = BlankWith({{0, 0}, {2, 4}}, Code::WILD);
  grid[1][2] = game->bhScriptableMainData.Icon(Code::LEVEL_UP);
  grid[2][1] = game->bhScriptableMainData.Icon(Code::_1_SPIN);
  Queue(grid);
  // Each step's cells are sent off 1 s after it starts, and 0.2 s apart.
  std::vector<std::pair<Code, float>> sentOff;
  auto sent = BHSlotGame::OnGotFreeSpinModeSpecialSymbol.Add(
      [&](Game::SlotEngine::ReelIconController*, float delay, int32_t code) {
        sentOff.emplace_back(static_cast<Code>(code), delay);
      });
  // Which spin each payment belongs to, and where the chain was then.
  int spins = 0;
  std::vector<int> paidSpins;
  auto started = BHSlotGame::OnSpinStarted.Add([&] { ++spins; });
  auto paid = BHSlotGame::OnSpinStopped.Add([&] {
    paidSpins.push_back(spins);
    EXPECT_EQ(game->ChainStep(), BHSpecialSymbolChain::Step::Evaluate);
  });
  NextFreeSpinPaid();
  EXPECT_EQ(arrivals, (std::vector<Code>{Code::_1_SPIN, Code::LEVEL_UP, Code::WILD, Code::WILD}));
  EXPECT_EQ(
      sentOff,
      (std::vector<std::pair<Code, float>>{
          {Code::_1_SPIN, 1.0f}, {Code::LEVEL_UP, 1.0f}, {Code::WILD, 1.0f}, {Code::WILD, 1.2f}}));
  EXPECT_EQ(Meter().WildCount(), 2);
  EXPECT_EQ(Meter().Level(), 2);
  EXPECT_EQ(Meter().FreeSpinLeftCount(), 10);  // 9 after the spin started, +1
  app.RunFor(6);  // the late return animations of the same step change nothing
  ASSERT_FALSE(paidSpins.empty());
  for (size_t i = 1; i < paidSpins.size(); ++i) EXPECT_GT(paidSpins[i], paidSpins[i - 1]);
  EXPECT_EQ(Meter().WildCount(), 2);
  EXPECT_EQ(arrivals.size(), 4u);
  EXPECT_EQ(CountSounds("Wild Collect"), 2);
  EXPECT_EQ(CountSounds("Wild Land"), 2);
  EXPECT_EQ(CountSounds("Levelup Land"), 1);
  EXPECT_EQ(CountSounds("Free Spin Symbol Collect"), 1);
}

// A _1_SPIN on the last free spin sets the count back to 1 before the end check.
TEST_F(BHFreeSpinTest, AnExtraSpinOnTheLastFreeSpinKeepsTheRunGoing) {
  BuildScene();
  EnterFreeSpins();
  for (int i = 0; i < 9; ++i) Queue(Blank());
  Queue(BlankWith({{1, 3}}, Code::_1_SPIN));
  for (int i = 0; i < 10; ++i) NextFreeSpinPaid();
  EXPECT_EQ(Meter().FreeSpinLeftCount(), 1);
  app.RunFor(0.5);
  EXPECT_TRUE(game->isFreeSpinEnabled);
  NextFreeSpinPaid();  // the eleventh
  EXPECT_EQ(Meter().FreeSpinLeftCount(), 0);
  ASSERT_TRUE(RunToResultPopup());
}

// After L level-ups tier i pays (L + 1) x its multiplier x the run's total bet; level-ups before
// any tier still raise every tier, and the displays count up to the new jackpots.
TEST_F(BHFreeSpinTest, TheMeterPaysTheTierReachedAfterItsLevelUps) {
  struct Case {
    int levelUps;
    int wilds;
    int tier;
  } cases[] = {{0, 3, 0}, {2, 3, 0}, {1, 6, 1}, {0, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.levelUps << " level-ups, " << c.wilds << " wilds");
    BuildScene();
    EnterFreeSpins();
    const int64_t start = game->totalCurrentPlayerCoins;
    SlotGrid levels = Blank();
    for (int k = 0; k < c.levelUps; ++k)
      levels[k][1 + 2 * k] = game->bhScriptableMainData.Icon(Code::LEVEL_UP);
    Queue(levels);
    // Wilds on the first reel only never make a line; three per spin.
    for (int left = c.wilds; left > 0; left -= 3) {
      SlotGrid wilds = Blank();
      for (int row = 0; row < std::min(3, left); ++row) {
        wilds[row][0] = game->bhScriptableMainData.Icon(Code::WILD);
      }
      Queue(wilds);
    }
    NextFreeSpinPaid();
    app.RunFor(6);  // the shake and the tiers' count
    for (int i = 0; i < Meter().TierCount(); ++i) {
      const int64_t jackpot =
          static_cast<int64_t>(c.levelUps + 1) * Meter().Tier(i).jackpotMultuplier * 200;
      EXPECT_EQ(Meter().Multiplier(i), (c.levelUps + 1) * Meter().Tier(i).jackpotMultuplier);
      EXPECT_EQ(Tube()->multiplierTexts[i]->GetText(),
                Game::Utility::CurrencyFormatter::FormatCurrency(jackpot));
    }
    ASSERT_TRUE(RunToResultPopup());
    EXPECT_EQ(Meter().CurrentTier(), c.tier);
    const int64_t meterWin = c.tier < 0 ? 0
                                        : static_cast<int64_t>(c.levelUps + 1) *
                                              Meter().Tier(c.tier).jackpotMultuplier * 200;
    EXPECT_EQ(Tube()->GetCurrentGainedGC(), meterWin);
    app.RunFor(3.5);  // the popup's count
    EXPECT_EQ(TextAt("Canvas/Popups/CongratulationPopup/Panel/Amount"),
              Game::Utility::CurrencyFormatter::FormatCurrency(meterWin));
    EXPECT_EQ(game->totalCurrentPlayerCoins, start + meterWin);
    // The meter's pay is coins in, reported as the theme's jackpot.
    EXPECT_EQ(CountEvents("TokenAdded|Won|Jackpot|"), meterWin > 0 ? 1 : 0);
    if (meterWin > 0) {
      EXPECT_EQ(CountEvents("TokenAdded|Won|Jackpot|" + std::to_string(meterWin)), 1);
    }
    TearDown();
    SetUp();
  }
}

// With no tier reached the meter stays where it is, the controls come back and the result
// shows the free-spin wins alone.
TEST_F(BHFreeSpinTest, WithNoTierTheResultIsTheFreeSpinWinsAlone) {
  BuildScene();
  EnterFreeSpins();
  const engine::Vec2 home = Tube()->Owner()->Position();
  Queue(Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5",
              "HEART,DIAMOND,CLUB,SPADE,PIC5"}));
  NextFreeSpinPaid();
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), 800);
  ASSERT_TRUE(RunToResultPopup());
  EXPECT_EQ(Tube()->Owner()->Position().x, home.x);
  EXPECT_EQ(Tube()->Owner()->Position().y, home.y);
  EXPECT_TRUE(Game::SlotEngine::ControlPanelView::Instance()->spinButton->Interactable());
  app.RunFor(3.5);
  EXPECT_EQ(TextAt("Canvas/Popups/CongratulationPopup/Panel/Amount"),
            Game::Utility::CurrencyFormatter::FormatCurrency(800));
  EXPECT_EQ(CountSounds("Beer Meter End"), 0);
}

// The meter's bet is the one of the run's start, whatever the bet does later.
TEST_F(BHFreeSpinTest, TheMetersTotalBetIsFixedWhenTheRunStarts) {
  BuildScene();
  EnterFreeSpins();
  game->currentBetAmount = 750;
  Queue(BlankWith({{0, 0}, {1, 0}, {2, 0}}, Code::WILD));
  // While the meter drains, the win box is lit.
  std::vector<bool> lit;
  auto light = [] { return Find("Canvas/ControlPanel/WinBox/Highlighter") != nullptr; };
  engine::Vec2 drainedAt{};
  auto drainStarts = JackpotTubeController::OnEmptyTubeAnimationStarted.Add([&] {
    lit.push_back(light());
    drainedAt = Tube()->Owner()->WorldPosition();
  });
  auto drainEnds =
      JackpotTubeController::OnEmptyTubeAnimationFinished.Add([&] { lit.push_back(light()); });
  ASSERT_TRUE(RunToResultPopup());
  EXPECT_EQ(Tube()->GetCurrentGainedGC(), Meter().Tier(0).jackpotMultuplier * 200LL);
  EXPECT_EQ(lit, (std::vector<bool>{true, false}));
  // The meter paid from the middle of the screen, the rest of the scene dimmed.
  EXPECT_NEAR(drainedAt.x, Tube()->worldCentre.x, 0.5);
  EXPECT_NEAR(drainedAt.y, Tube()->worldCentre.y, 0.5);
  EXPECT_NEAR(Tube()->overLay->Alpha(), 0.8f, 0.01);
  EXPECT_FLOAT_EQ(Tube()->tubeFillTransform->FillAmount(), 0.0f);
}

// Past the last tier the count goes on; the meter stays full and makes no more fill sounds.
TEST_F(BHFreeSpinTest, WildsPastTheLastTierKeepCountingOnAFullMeter) {
  BuildScene();
  EnterFreeSpins();
  const int full = Meter().MaxWildCount();
  const engine::Vec2 from = Tube()->Owner()->WorldPosition() + engine::Vec2{400, 0};
  for (int i = 0; i < full; ++i) {
    Tube()->AddWildCount(from);
    ASSERT_TRUE(app.FastForwardUntil(
        [&] { return !Tube()->IsBeerFillingSoundPlaying() && Tube()->ParticlesInFlight() == 0; },
        10));
  }
  EXPECT_EQ(Meter().CurrentTier(), Meter().TierCount() - 1);
  EXPECT_FLOAT_EQ(Tube()->tubeFillTransform->FillAmount(), 1.0f);
  EXPECT_EQ(CountSounds("Beer Meter Price Reached"), 1);
  const int fills = CountSounds("Beer Filling");
  Tube()->AddWildCount(from);
  ASSERT_TRUE(app.FastForwardUntil([&] { return Tube()->ParticlesInFlight() == 0; }, 10));
  app.RunFor(1.2);
  EXPECT_EQ(TextAt("Canvas/FreeSpinLayout/JackpotTube/WildCounter/Count"),
            std::to_string(full + 1));
  EXPECT_FLOAT_EQ(Tube()->tubeFillTransform->FillAmount(), 1.0f);
  EXPECT_EQ(CountSounds("Beer Filling"), fills);
  EXPECT_EQ(CountSounds("Beer Meter Price Reached"), 1);
  EXPECT_EQ(Meter().CurrentTier(), Meter().TierCount() - 1);
}

// The end popup's button leads back to the base game: day again, base strips, no meter, and
// spins are charged again.
TEST_F(BHFreeSpinTest, TheResultPopupLeadsBackToTheBaseGame) {
  BuildScene();
  int ended = 0;
  auto sub = BHSlotGame::OnFreeSpinEnded.Add([&] { ++ended; });
  auto* background =
      engine::Engine::Find("Canvas/Background")->GetComponent<Game::BH::BHBackgroundController>();
  EnterFreeSpins();
  EXPECT_EQ(background->Current(), Game::BH::BackgroundType::Night);
  ASSERT_TRUE(RunToResultPopup());
  EXPECT_EQ(ended, 0);
  app.RunFor(4);
  ASSERT_TRUE(app.Tap("Canvas/Popups/CongratulationPopup/BackButton"));
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_EQ(background->Current(), Game::BH::BackgroundType::Day);
  EXPECT_FALSE(Find("Canvas/FreeSpinLayout"));
  EXPECT_EQ(game->controller->reelSetupIcons.size(), 5u);
  for (size_t r = 0; r < 5; ++r) {
    EXPECT_EQ(game->controller->reelSetupIcons[r].size(),
              game->bhScriptableMainData.reelSetupData.reelSetupSymbols[r].symbols.size());
  }
  app.FastForwardUntil([] { return Find("Canvas/Popups/CongratulationPopup") == nullptr; }, 3);
  const int64_t before = game->totalCurrentPlayerCoins;
  SpinOn(Blank());
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - 200);
}

// In free spins scatters are neither paid nor a retrigger.
TEST_F(BHFreeSpinTest, ScattersInFreeSpinsPayNothingAndAddNoSpins) {
  BuildScene();
  EnterFreeSpins();
  Queue(BlankWith({{0, 0}, {1, 2}, {2, 4}}, Code::SCATTER));
  NextFreeSpinPaid();
  EXPECT_TRUE(game->spinResults.empty());
  EXPECT_FALSE(game->scatterResult);
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), 0);
  EXPECT_EQ(Meter().FreeSpinLeftCount(), 9);
}

// A tap during a free spin's win ends its presentation at once; the next free spin follows 1 s
// later.
TEST_F(BHFreeSpinTest, AManualStopEndsTheWinAndTheNextFreeSpinFollowsOneSecondLater) {
  BuildScene();
  EnterFreeSpins();
  Queue(Rows(
      {"PIC2,PIC2,PIC2,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5", "HEART,DIAMOND,CLUB,SPADE,PIC5"}));
  NextFreeSpinPaid();
  int completed = 0, started = 0;
  auto done = Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Add([&] { ++completed; });
  auto next = BHSlotGame::OnSpinStarted.Add([&] { ++started; });
  app.RunFor(1.0);
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_EQ(completed, 1);
  app.RunFor(0.9);
  EXPECT_EQ(started, 0);
  app.RunFor(0.2);
  EXPECT_EQ(started, 1);
  EXPECT_TRUE(game->isSpinning);
}

// With the run's count at 0 the end flow takes over: the slot is not reset for another spin.
TEST_F(BHFreeSpinTest, NoSpinIsScheduledOnceTheMetersCountIsZero) {
  BuildScene();
  EnterFreeSpins();
  app.FastForwardUntil([&] { return game->isSpinning; }, 5);
  while (Tube()->FreeSpinLeftCount() > 0) Tube()->UseFreeSpin();
  int resets = 0;
  auto sub = BHSlotGame::OnSpinComplete.Add([&] { ++resets; });
  game->ResetSlot();
  EXPECT_EQ(resets, 0);
  EXPECT_FALSE(game->IsInvoking("StartSpin"));
}

}  // namespace
}  // namespace BHTests
