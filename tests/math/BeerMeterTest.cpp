#include <gtest/gtest.h>

#include <vector>

#include "game/math/BHSpecialSymbolChain.h"
#include "game/math/BeerMeter.h"

namespace Game::Math {
namespace {

const std::vector<FreeSpinVsJackpot> kTiers{{3, 5, 2}, {6, 9, 5}, {10, 10, 20}};

TEST(BeerMeterTest, ShowResetsTheMeterAndFixesTheTotalBet) {
  BeerMeter meter(kTiers);
  meter.Show(1000);
  for (int i = 0; i < 7; ++i) meter.AddWildCount();
  meter.LevelUp();
  meter.UseFreeSpin();
  meter.Show(400);
  EXPECT_EQ(meter.FreeSpinLeftCount(), 10);
  EXPECT_EQ(meter.WildCount(), 0);
  EXPECT_EQ(meter.Level(), 1);
  EXPECT_EQ(meter.CurrentTier(), -1);
  EXPECT_EQ(meter.MaxWildCount(), 10);
  for (int i = 0; i < meter.TierCount(); ++i)
    EXPECT_EQ(meter.Multiplier(i), kTiers[i].jackpotMultuplier);
  EXPECT_EQ(meter.TotalCoins(), 400);
  EXPECT_EQ(meter.GetCurrentGainedGC(), 0);  // no tier reached: the meter pays nothing
}

struct WildCase {
  int wilds;
  int32_t tier;
  bool lastFilled;  // the last wild still raised the beer
  int64_t pays;     // at a total bet of 100
};

class WildCountTest : public testing::TestWithParam<WildCase> {};

// A count equal to a tier's minWild reaches it; counts between tiers keep the last one reached;
// past the full count the meter stays full and keeps its last tier.
TEST_P(WildCountTest, TiersAreReachedAtTheirMinWild) {
  BeerMeter meter(kTiers);
  meter.Show(100);
  BeerMeter::WildAdded last;
  for (int i = 0; i < GetParam().wilds; ++i) last = meter.AddWildCount();
  EXPECT_EQ(meter.WildCount(), GetParam().wilds);
  EXPECT_EQ(meter.CurrentTier(), GetParam().tier);
  EXPECT_EQ(last.filled, GetParam().lastFilled);
  EXPECT_EQ(meter.GetCurrentGainedGC(), GetParam().pays);
}

INSTANTIATE_TEST_SUITE_P(Counts, WildCountTest,
                         testing::Values(WildCase{1, -1, true, 0}, WildCase{2, -1, true, 0},
                                         WildCase{3, 0, true, 200}, WildCase{5, 0, true, 200},
                                         WildCase{6, 1, true, 500}, WildCase{9, 1, true, 500},
                                         WildCase{10, 2, true, 2000}, WildCase{11, 2, false, 2000},
                                         WildCase{25, 2, false, 2000}));

TEST(BeerMeterTest, EachLevelUpRaisesEveryTierByItsBase) {
  BeerMeter meter(kTiers);
  meter.Show(100);
  meter.LevelUp();
  meter.LevelUp();  // before any tier is reached
  EXPECT_EQ(meter.Level(), 3);
  for (int i = 0; i < meter.TierCount(); ++i) {
    EXPECT_EQ(meter.Multiplier(i), 3 * kTiers[i].jackpotMultuplier) << i;
  }
  for (int i = 0; i < 3; ++i) meter.AddWildCount();
  // The first tier after two level-ups pays 3 x its multiplier x the total bet.
  EXPECT_EQ(meter.GetCurrentGainedGC(), 3 * 2 * 100);
}

TEST(BeerMeterTest, AnExtraSpinOnTheLastSpinKeepsTheRunGoing) {
  BeerMeter meter(kTiers);
  meter.Show(100);
  for (int i = 0; i < 10; ++i) meter.UseFreeSpin();
  ASSERT_TRUE(meter.IsFinished());
  meter.SpinCountUpdateEffect();
  EXPECT_EQ(meter.FreeSpinLeftCount(), 1);
  EXPECT_FALSE(meter.IsFinished());
}

TEST(BeerMeterTest, TierTablesThatCannotWorkAreRefused) {
  EXPECT_THROW(BeerMeter(std::vector<FreeSpinVsJackpot>{}), std::invalid_argument);
  EXPECT_THROW(BeerMeter(std::vector<FreeSpinVsJackpot>{{3, 3, 1}, {3, 5, 2}}),
               std::invalid_argument);
  EXPECT_THROW(BeerMeter(std::vector<FreeSpinVsJackpot>{{0, 3, 1}}), std::invalid_argument);
}

// A run's meter saved mid-way and put back in a fresh meter plays on exactly as the first would:
// same counts, multipliers, pay and next wild.
TEST(BeerMeterTest, ARestoredMeterPlaysOnLikeTheOneItWasSavedFrom) {
  struct Case {
    int spinsUsed, extraSpins, levelUps, wilds;
  } cases[] = {{0, 0, 0, 0}, {3, 1, 2, 4}, {9, 0, 1, 10}, {10, 0, 0, 13}, {4, 2, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spinsUsed << " used, " << c.levelUps << " level-ups, "
                                    << c.wilds << " wilds");
    BeerMeter played(kTiers);
    played.Show(300);
    for (int i = 0; i < c.spinsUsed; ++i) played.UseFreeSpin();
    for (int i = 0; i < c.extraSpins; ++i) played.SpinCountUpdateEffect();
    for (int i = 0; i < c.levelUps; ++i) played.LevelUp();
    for (int i = 0; i < c.wilds; ++i) played.AddWildCount();

    BeerMeter restored(kTiers);
    restored.Show(100);
    restored.AddWildCount();
    restored.Restore(played.Snapshot());
    EXPECT_EQ(restored.Snapshot(), played.Snapshot());
    for (int i = 0; i < restored.TierCount(); ++i)
      EXPECT_EQ(restored.Multiplier(i), played.Multiplier(i)) << i;
    EXPECT_EQ(restored.GetCurrentGainedGC(), played.GetCurrentGainedGC());
    EXPECT_EQ(restored.IsFinished(), played.IsFinished());
    EXPECT_EQ(restored.AddWildCount().reachedTier, played.AddWildCount().reachedTier);
    restored.LevelUp();
    played.LevelUp();
    EXPECT_EQ(restored.GetCurrentGainedGC(), played.GetCurrentGainedGC());
  }
}

// A state no run can reach is refused and the meter keeps what it held.
TEST(BeerMeterTest, ARestoreOfAStateNoRunReachesIsRefused) {
  using State = BeerMeter::State;
  struct Case {
    const char* name;
    State state;
  } cases[] = {
      {"negative spins", {-1, 0, 1, -1, 100}},
      {"negative wilds", {5, -2, 1, -1, 100}},
      {"level 0", {5, 0, 0, -1, 100}},
      {"negative bet", {5, 0, 1, -1, -100}},
      {"tier not reached yet", {5, 2, 1, 0, 100}},
      {"tier below the count's", {5, 6, 1, 0, 100}},
      {"tier past the table", {5, 12, 1, 3, 100}},
      {"no tier with one reached", {5, 3, 1, -1, 100}},
      {"multipliers past 32 bits", {5, 0, 200'000'000, -1, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BeerMeter meter(kTiers);
    meter.Show(500);
    for (int i = 0; i < 4; ++i) meter.AddWildCount();
    meter.LevelUp();
    const State before = meter.Snapshot();
    EXPECT_THROW(meter.Restore(c.state), std::invalid_argument);
    EXPECT_EQ(meter.Snapshot(), before);
    EXPECT_EQ(meter.Multiplier(0), 2 * kTiers[0].jackpotMultuplier);
  }
}

constexpr int32_t kOneSpin = 12, kLevelUp = 11, kWild = 13, kPlain = 2;

// A grid with the given codes in the top row and plain cells elsewhere.
Grid TopRow(std::vector<int32_t> codes) {
  Grid g(3, 5);
  for (int reel = 0; reel < 5; ++reel) {
    for (int row = 0; row < 3; ++row) g.At(row, reel) = {kPlain, 0};
    g.At(0, reel) = {codes[reel], codes[reel] == kWild ? 1 : 0};
  }
  return g;
}

using Step = BHSpecialSymbolChain::Step;

struct ChainCase {
  const char* name;
  std::vector<int32_t> top;
  std::vector<Step> steps;  // the steps the chain walks, Evaluate last
};

class ChainTest : public testing::TestWithParam<ChainCase> {};

// The chain visits only the steps whose symbol the grid holds, in order, and moves on once per
// step: later completions of the same step, and stale ones, change nothing.
TEST_P(ChainTest, MovesOnExactlyOncePerStep) {
  BHSpecialSymbolChain chain(kOneSpin, kLevelUp, kWild);
  const auto& c = GetParam();
  std::vector<Step> walked{chain.Begin(TopRow(c.top))};
  while (walked.back() != Step::Evaluate) {
    const Step current = walked.back();
    const int32_t code = chain.CodeOf(current);
    for (int k = 0; k < 3; ++k) {
      const bool moved = chain.OnSpecialSymbolReturned(code);
      ASSERT_EQ(moved, k == 0) << "completion " << k;
      ASSERT_FALSE(chain.OnSpecialSymbolReturned(kPlain));
    }
    walked.push_back(chain.Current());
  }
  EXPECT_EQ(walked, c.steps);
  EXPECT_FALSE(chain.OnSpecialSymbolReturned(kWild));  // the grid is paid once
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ChainTest,
    testing::Values(ChainCase{"none", {2, 2, 2, 2, 2}, {Step::Evaluate}},
                    ChainCase{"all_three",
                              {kWild, kOneSpin, kLevelUp, kOneSpin, kWild},
                              {Step::OneSpin, Step::LevelUp, Step::Wild, Step::Evaluate}},
                    ChainCase{"spin_then_wild",
                              {kOneSpin, 2, kWild, 2, 2},
                              {Step::OneSpin, Step::Wild, Step::Evaluate}},
                    ChainCase{
                        "level_up_only", {2, kLevelUp, 2, 2, 2}, {Step::LevelUp, Step::Evaluate}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChainTest, EverySpecialSymbolCountsOnce) {
  BeerMeter meter(kTiers);
  meter.Show(100);
  BHSpecialSymbolChain chain(kOneSpin, kLevelUp, kWild);
  chain.ApplyAll(TopRow({kWild, kOneSpin, kWild, kLevelUp, kOneSpin}), meter);
  EXPECT_EQ(meter.WildCount(), 2);  // two wilds add 2
  EXPECT_EQ(meter.FreeSpinLeftCount(), 12);
  EXPECT_EQ(meter.Level(), 2);
}

}  // namespace
}  // namespace Game::Math
