// Whole-game simulation and exact enumeration speed of the three themes.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <thread>

#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/ExactBase.h"
#include "tools/slotsim/Simulation.h"

namespace {
using namespace Game::Slotsim;

const ThemeMath& Theme(int id) {
  static std::map<int, std::unique_ptr<ThemeMath>> themes;
  auto& t = themes[id];
  if (!t) {
    const auto* spec = AllThemes()[static_cast<size_t>(id)];
    t = std::make_unique<ThemeMath>(
        LoadThemeMath(Game::SlotEngine::SlotAssets(kDefaultAssetsDir), *spec));
  }
  return *t;
}

const char* Name(int id) { return id == 0 ? "fp" : id == 1 ? "bh" : "gk"; }

// Whole-game rounds (a paid spin and its free-spin run) on one thread, at the lowest bet.
void BM_WholeGameOneCore(benchmark::State& state) {
  const ThemeMath& theme = Theme(static_cast<int>(state.range(0)));
  RunOptions o;
  // The game is built once per run (with its head index, tens of milliseconds): keep that small
  // against the spins.
  o.spins = 512 * kShardRounds;
  o.threads = 1;
  o.bet = theme.bets.front();
  uint64_t seed = 1;
  for (auto _ : state) {
    o.seed = seed++;
    benchmark::DoNotOptimize(RunSimulation(theme, o).totals.rounds);
  }
  state.SetItemsProcessed(state.iterations() * o.spins);
  state.SetLabel(Name(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WholeGameOneCore)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on 1, 2 and every core: spins per second of the whole run.
void BM_RunScaling(benchmark::State& state) {
  const ThemeMath& theme = Theme(static_cast<int>(state.range(0)));
  RunOptions o;
  o.threads = static_cast<int>(state.range(1));
  o.spins = 256 * kShardRounds * o.threads;
  o.bet = theme.bets.front();
  uint64_t seed = 1;
  for (auto _ : state) {
    o.seed = seed++;
    benchmark::DoNotOptimize(RunSimulation(theme, o).totals.rounds);
  }
  state.SetItemsProcessed(state.iterations() * o.spins);
  state.SetLabel(std::string(Name(static_cast<int>(state.range(0)))) + " threads " +
                 std::to_string(o.threads));
}
void ScalingArgs(benchmark::internal::Benchmark* b) {
  const int all = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int theme = 0; theme < 3; ++theme) {
    for (int threads : {1, 2, all}) b->Args({theme, threads});
  }
}
BENCHMARK(BM_RunScaling)->Apply(ScalingArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

// Stop combinations per second of the exact base enumeration on one thread, over a share of
// the first reel's windows.
void BM_ExactOneCore(benchmark::State& state) {
  const ThemeMath& theme = Theme(static_cast<int>(state.range(0)));
  const BaseSpin spin(theme);
  ExactOptions o;
  o.threads = 1;
  o.bet = theme.bets.front();
  o.firstReelShare = 0.125;
  uint64_t combinations = 0;
  for (auto _ : state) {
    const ExactFigures f = ExactBaseFigures(spin, o);
    combinations += f.combinations;
    benchmark::DoNotOptimize(f.returnToPlayer);
  }
  state.SetItemsProcessed(static_cast<int64_t>(combinations));
  state.SetLabel(Name(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ExactOneCore)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
