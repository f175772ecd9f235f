// The theme scenes themselves, played headless through their control panels, pay what the
// simulator says their math pays.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/slot_engine/data/SlotAssets.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/ScenePlayer.h"
#include "tools/slotsim/Simulation.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {
namespace {

struct Case {
  const char* key;
  const char* scene;
  // Must be large enough for at least one free-spin run to come up, which the test checks.
  int64_t spins;
};

class IngameAgreementTest : public ::testing::TestWithParam<Case> {};

TEST_P(IngameAgreementTest, TheWalletReturnAgreesWithTheSimulatedReturn) {
  const Case& c = GetParam();
  const Game::SlotEngine::SlotAssets assets(kDefaultAssetsDir);
  const ThemeMath math = LoadThemeMath(assets, *FindTheme(c.key));

  ScenePlayOptions play;
  play.scene = c.scene;
  play.spins = c.spins;
  // A fixed seed keeps the outcome repeatable: the allowance rests on 95% intervals, so even
  // matching returns would miss it for some seeds.
  play.seed = 20261223;
  const ScenePlayResult game = PlayScene(play);
  EXPECT_EQ(game.spins, c.spins);
  // Free spins must add nothing to the stake: the total stays one stakeGC per requested spin.
  EXPECT_EQ(game.staked, game.spins * game.stakeGC);
  // The run went through the feature, not only the base game.
  EXPECT_GT(game.freeSpinRuns, 0);

  RunOptions run;
  // A half-width shrinks with the root of the spin count, so for a like spread 1,000,000 spins
  // give one about 13 times narrower than 6,000.
  run.spins = 1'000'000;
  run.threads = 2;
  run.seed = play.seed;
  run.bet = math.bets.front();
  const Figures figures = ComputeFigures(RunSimulation(math, run));

  const double difference = game.ReturnToPlayer() - figures.totalReturn.value;
  // Both returns are estimates, so their errors combine as the root of the summed squares:
  // half-widths of 0.03 and 0.04 allow a gap of 0.05, not 0.07.
  const double allowed = std::hypot(game.HalfWidth95(), figures.totalReturn.halfWidth);
  EXPECT_LE(std::abs(difference), allowed)
      << "in game " << game.ReturnToPlayer() << " +/- " << game.HalfWidth95() << ", run "
      << figures.totalReturn.value << " +/- " << figures.totalReturn.halfWidth;
}

INSTANTIATE_TEST_SUITE_P(Themes, IngameAgreementTest,
                         ::testing::Values(Case{"fp", "FiestaParade", 6000},
                                           Case{"bh", "BrewHaul", 6000},
                                           Case{"gk", "GrillKing", 6000}),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace
}  // namespace Game::Slotsim
