#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/slotsim/FPGame.h"
#include "tools/slotsim/RunTotals.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

// Work is cut into shards of this many rounds, each a session of its own with its own seed, so
// the figures do not depend on how many threads play them.
inline constexpr int64_t kShardRounds = 65536;
// Rounds between two points of the return's convergence within a shard.
inline constexpr int64_t kCheckpointRounds = 8192;
// Convergence points kept at most; beyond, every other one is dropped.
inline constexpr size_t kMaxConvergencePoints = 2048;

struct RunOptions {
  int64_t spins = 10000000;  // paid spins (rounds)
  int threads = 1;
  uint64_t seed = 1;
  int32_t bet = 0;  // bet per line, a bet step of the theme
  FPOptionChoice fpOption;
};

// Return to player after the first `rounds` rounds.
struct ConvergencePoint {
  int64_t rounds;
  double returnToPlayer;
};

struct RunResult {
  const ThemeMath* theme = nullptr;
  RunOptions options;
  int64_t stake = 0;  // GC per paid spin
  RunTotals totals;
  std::vector<ConvergencePoint> convergence;
  double seconds = 0;
};

// Called now and then from a monitor thread, and once at the end.
using ProgressFn = std::function<void(int64_t done, int64_t total, double seconds)>;

// The seed of shard `index` of a run seeded with `seed`.
uint64_t ShardSeed(uint64_t seed, int64_t index);

// Plays `options.spins` rounds of the whole game on `options.threads` threads. Throws
// std::invalid_argument for a bet that is not a bet step or a run of no spins.
RunResult RunSimulation(const ThemeMath& theme, const RunOptions& options,
                        const ProgressFn& progress = {});

}  // namespace Game::Slotsim
