// The whole-game simulation: the same figures whatever the thread count, agreement with the
// exact base game, and each theme's targets.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>

#include "tools/slotsim/BurgerOdds.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/ExactBase.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/Simulation.h"

namespace Game::Slotsim {
namespace {

const ThemeMath& Theme(const std::string& key) {
  static std::map<std::string, std::unique_ptr<ThemeMath>> themes;
  auto& t = themes[key];
  if (!t) {
    t = std::make_unique<ThemeMath>(
        LoadThemeMath(Game::SlotEngine::SlotAssets(kDefaultAssetsDir), *FindTheme(key)));
  }
  return *t;
}

class PerTheme : public testing::TestWithParam<const char*> {};

TEST_P(PerTheme, SameSeedSameFiguresWhateverTheThreads) {
  const ThemeMath& theme = Theme(GetParam());
  RunOptions o;
  o.spins = 5 * kShardRounds + 123;  // a partial last shard
  o.seed = 42;
  o.bet = theme.bets.back();
  o.threads = 1;
  const RunResult one = RunSimulation(theme, o);
  o.threads = 4;
  const RunResult four = RunSimulation(theme, o);
  const RunTotals& a = one.totals;
  const RunTotals& b = four.totals;
  EXPECT_EQ(a.rounds, o.spins);
  EXPECT_EQ(a.rounds, b.rounds);
  EXPECT_EQ(a.baseWin, b.baseWin);
  EXPECT_EQ(a.featureWin, b.featureWin);
  EXPECT_EQ(a.features, b.features);
  EXPECT_EQ(a.freeSpins, b.freeSpins);
  EXPECT_EQ(a.baseHits, b.baseHits);
  EXPECT_EQ(a.maxRoundWin, b.maxRoundWin);
  EXPECT_TRUE(a.roundWinSquares == b.roundWinSquares);
  EXPECT_TRUE(a.sumB2 == b.sumB2 && a.sumF2 == b.sumF2 && a.sumBF == b.sumBF);
  EXPECT_EQ(a.cycles, b.cycles);
  EXPECT_EQ(a.buckets, b.buckets);
  EXPECT_EQ(a.tierSpins, b.tierSpins);
  ASSERT_EQ(one.convergence.size(), four.convergence.size());
  for (size_t i = 0; i < one.convergence.size(); ++i) {
    EXPECT_EQ(one.convergence[i].rounds, four.convergence[i].rounds);
    EXPECT_EQ(one.convergence[i].returnToPlayer, four.convergence[i].returnToPlayer);
  }
  o.seed = 43;
  EXPECT_NE(RunSimulation(theme, o).totals.baseWin, a.baseWin);  // the seed does matter
}

INSTANTIATE_TEST_SUITE_P(Themes, PerTheme, testing::Values("fp", "bh", "gk"),
                         [](const auto& info) { return std::string(info.param); });

// Exact enumeration of the base game: well under a second for BrewHaul and GrillKing, a few
// seconds on two threads for FiestaParade's nine stack replacements of 64^5 stops each.
class AgreementTest : public testing::TestWithParam<const char*> {};

TEST_P(AgreementTest, ExactBaseGameLiesInsideTheRunsInterval) {
  const ThemeMath& theme = Theme(GetParam());
  ExactOptions eo;
  eo.bet = theme.bets.front();
  eo.threads = 2;
  const ExactFigures exact = ExactBaseFigures(BaseSpin(theme), eo);
  RunOptions o;
  o.spins = 3000000;
  o.threads = 2;
  o.seed = 7;
  o.bet = eo.bet;
  const RunResult run = RunSimulation(theme, o);
  const Figures f = ComputeFigures(run);
  EXPECT_GT(exact.returnToPlayer, f.baseReturn.Low());
  EXPECT_LT(exact.returnToPlayer, f.baseReturn.High());
  EXPECT_LT(f.baseReturn.halfWidth, 0.005);
  // Hit and trigger frequencies within three binomial standard errors.
  const double n = static_cast<double>(f.spins);
  auto inside = [n](double p, double estimate) {
    return std::abs(estimate - p) < 3 * std::sqrt(p * (1 - p) / n);
  };
  EXPECT_PRED2(inside, exact.hitFrequency, f.hitFrequency);
  EXPECT_PRED2(inside, exact.triggerRate, f.freeSpinFrequency);
}

INSTANTIATE_TEST_SUITE_P(Themes, AgreementTest, testing::Values("fp", "bh", "gk"),
                         [](const auto& info) { return std::string(info.param); });

struct TargetCase {
  const char* theme;
  bool topBet;
};

class TargetTest : public testing::TestWithParam<TargetCase> {};

// 10,000,000 spins with a fixed seed: the total return's 95 % interval is then about +-0.5 %.
TEST_P(TargetTest, ReturnHitsFreeSpinsAndTiersMeetTheTargets) {
  const ThemeMath& theme = Theme(GetParam().theme);
  RunOptions o;
  o.spins = 10000000;
  o.threads = 2;
  o.seed = 2024;
  o.bet = GetParam().topBet ? theme.bets.back() : theme.bets.front();
  const Figures f = ComputeFigures(RunSimulation(theme, o));
  EXPECT_GE(f.totalReturn.value, 0.95);
  EXPECT_LE(f.totalReturn.value, 0.97);
  EXPECT_LT(f.totalReturn.halfWidth, 0.006);
  EXPECT_GE(f.hitFrequency, 0.20);
  EXPECT_LE(f.hitFrequency, 0.40);
  EXPECT_GE(f.freeSpinFrequency, 1.0 / 250);
  EXPECT_LE(f.freeSpinFrequency, 1.0 / 100);
  if (GetParam().topBet) {
    for (int tier = 1; tier < 4; ++tier) EXPECT_GT(f.tierSpins[tier], 0) << "tier " << tier;
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, TargetTest,
                         testing::Values(TargetCase{"fp", false}, TargetCase{"fp", true},
                                         TargetCase{"bh", false}, TargetCase{"bh", true},
                                         TargetCase{"gk", false}, TargetCase{"gk", true}),
                         [](const auto& info) {
                           return std::string(info.param.theme) + (info.param.topBet ? "_top" : "_lowest");
                         });

// The fries odds follow the bet, so the jackpot of 150,000,000 GC is the same share of the
// return at every bet (computed exactly over the extra reel).
TEST(BurgerOddsTest, JackpotShareIsTheSameAtEveryBet) {
  const ThemeMath& theme = Theme("gk");
  ExactOptions eo;
  eo.threads = 2;
  const double trigger = ExactBaseFigures(BaseSpin(theme), eo).triggerRate;
  for (int32_t bet : theme.bets) {
    const BurgerOdds odds = ComputeBurgerOdds(theme, bet);
    const double share = trigger * odds.jackpot * 150000000.0 / (bet * theme.lines.Count());
    EXPECT_NEAR(share, 0.0025, 0.0001) << "bet " << bet;
  }
}

}  // namespace
}  // namespace Game::Slotsim
