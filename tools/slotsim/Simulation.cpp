/*
 * Plays a run of paid spins on several threads, arranged so that the totals and convergence points
 * do not depend on the thread count. RunSimulation checks the options and builds the theme's game,
 * then RunShards cuts the run into shards that workers claim from a shared counter. PlayShard
 * plays each one from its own seed, and OrderedMerge adds the results to the shared RunResult in
 * index order. The threads are joined before a result is returned or a worker's exception is
 * rethrown.
 */
#include "tools/slotsim/Simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "game/math/Rng.h"
#include "tools/slotsim/BHGame.h"
#include "tools/slotsim/GKGame.h"

namespace Game::Slotsim {
namespace {

struct ShardResult {
  RunTotals totals;
  // Room for 65536 / 8192 = 8 points, enough as long as PlayShard gets at most kShardRounds
  // rounds.
  std::array<std::pair<int64_t, int64_t>, kShardRounds / kCheckpointRounds>
      points{};  // rounds, win
  int pointCount = 0;
};

// Plays one shard in steps of kCheckpointRounds and notes the running totals after each. A last
// shard of 34464 rounds gives five points, at 8192, 16384, 24576, 32768 and 34464. `out` is reset
// first because a worker reuses one ShardResult for all its shards.
template <class G>
void PlayShard(const G& game, typename G::Session& session, uint64_t seed, int64_t rounds,
               ShardResult& out, std::atomic<int64_t>& done) {
  Game::Math::Rng rng(seed);
  out = ShardResult{};
  RoundRecorder rec(out.totals, game.Stake());
  game.BeginSession(session, rng);
  for (int64_t i = 0; i < rounds;) {
    const int64_t end = std::min(rounds, i + kCheckpointRounds);
    const int64_t start = i;
    game.PlayRounds(session, rng, rec, end - i);
    i = end;
    out.points[out.pointCount++] = {out.totals.rounds, out.totals.baseWin + out.totals.featureWin};
    done.fetch_add(end - start, std::memory_order_relaxed);
  }
  rec.EndSession();
}

// Merges shards strictly in shard order, whichever thread finishes first.
class OrderedMerge {
 public:
  OrderedMerge(RunResult& result, int64_t stake) : result_(&result), stake_(stake) {}

  // A shard that arrives early waits in the map: if 2 and 1 finish before 0, both stay until 0
  // comes, and that one call then merges all three.
  void Add(int64_t index, ShardResult&& shard) {
    std::lock_guard lock(mutex_);
    waiting_.emplace(index, std::move(shard));
    while (!waiting_.empty() && waiting_.begin()->first == next_) {
      Merge(waiting_.begin()->second);
      waiting_.erase(waiting_.begin());
      ++next_;
    }
  }

 private:
  // The shard's points count from its own start, so the totals of the shards before it are added.
  // Those totals must not take in this shard until the loop is over.
  void Merge(const ShardResult& shard) {
    RunResult& r = *result_;
    for (int p = 0; p < shard.pointCount; ++p) {
      if (checkpoint_++ % stride_ != 0) continue;
      const int64_t rounds = r.totals.rounds + shard.points[p].first;
      const int64_t win = r.totals.baseWin + r.totals.featureWin + shard.points[p].second;
      r.convergence.push_back({rounds, static_cast<double>(win) / (static_cast<double>(rounds) *
                                                                   static_cast<double>(stake_))});
      // The 2049th point triggers the thinning: even positions stay, leaving 1025, and the stride
      // doubles. As checkpoints are numbered from 0, the points kept are just those the new stride
      // would have chosen.
      if (r.convergence.size() > kMaxConvergencePoints) {
        size_t kept = 0;
        for (size_t i = 0; i < r.convergence.size(); i += 2)
          r.convergence[kept++] = r.convergence[i];
        r.convergence.resize(kept);
        stride_ *= 2;
      }
    }
    r.totals.Merge(shard.totals);
  }

  RunResult* result_;
  int64_t stake_;
  std::mutex mutex_;
  std::map<int64_t, ShardResult> waiting_;
  int64_t next_ = 0;
  int64_t checkpoint_ = 0;
  int64_t stride_ = 1;
};

template <class G>
void RunShards(const G& game, RunResult& result, const ProgressFn& progress) {
  const RunOptions& o = result.options;
  const int64_t shards = (o.spins + kShardRounds - 1) / kShardRounds;
  // RunSimulation refuses runs without spins, so there is at least one shard and the clamp's range
  // is valid.
  const int threads = static_cast<int>(std::clamp<int64_t>(o.threads, 1, shards));
  OrderedMerge merge(result, game.Stake());
  std::atomic<int64_t> nextShard{0};
  std::atomic<int64_t> done{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorMutex;

  auto work = [&] {
    typename G::Session session;
    ShardResult shard;
    try {
      for (int64_t i; !failed && (i = nextShard.fetch_add(1)) < shards;) {
        const int64_t rounds = std::min(kShardRounds, o.spins - i * kShardRounds);
        PlayShard(game, session, ShardSeed(o.seed, i), rounds, shard, done);
        merge.Add(i, std::move(shard));
      }
    } catch (...) {
      std::lock_guard lock(errorMutex);
      if (!error) error = std::current_exception();
      failed = true;
    }
  };

  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  std::mutex waitMutex;
  std::condition_variable finished;
  bool allDone = false;
  std::thread monitor;
  if (progress) {
    monitor = std::thread([&] {
      std::unique_lock lock(waitMutex);
      while (!finished.wait_for(lock, std::chrono::milliseconds(250), [&] { return allDone; })) {
        progress(done.load(), o.spins, elapsed());
      }
    });
  }
  std::vector<std::thread> pool;
  for (int t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  result.seconds = elapsed();
  if (progress) {
    {
      // Set under the mutex so that the monitor cannot miss the wake-up between testing the flag
      // and going to sleep.
      std::lock_guard lock(waitMutex);
      allDone = true;
    }
    finished.notify_all();
    monitor.join();
    if (!error) progress(o.spins, o.spins, result.seconds);
  }
  if (error) std::rethrow_exception(error);
}

}  // namespace

uint64_t ShardSeed(uint64_t seed, int64_t index) {
  // Two splitmix64 steps, so neighbouring seeds and shard indexes give unrelated streams.
  auto mix = [](uint64_t z) {
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  };
  // Mixing the seed before the index goes in keeps pairs apart: with a plain XOR, seed 1 with
  // shard 2 and seed 2 with shard 1 would both give 3.
  return mix(mix(seed) ^ static_cast<uint64_t>(index));
}

RunResult RunSimulation(const ThemeMath& theme, const RunOptions& options,
                        const ProgressFn& progress) {
  if (options.spins <= 0) throw std::invalid_argument("the number of spins must be at least 1");
  if (!theme.HasBet(options.bet)) {
    throw std::invalid_argument(std::to_string(options.bet) + " is not a bet step of " +
                                std::string(theme.spec->key));
  }
  RunResult result;
  // The result keeps a pointer to `theme`, which has to outlive it. RunShards reads its options
  // from the result, so they are stored before the call.
  result.theme = &theme;
  result.options = options;
  switch (theme.spec->id) {
    case ThemeId::FiestaParade: {
      const FPGame game(theme, options.bet, options.fpOption);
      result.stake = game.Stake();
      RunShards(game, result, progress);
      break;
    }
    case ThemeId::BrewHaul: {
      const BHGame game(theme, options.bet);
      result.stake = game.Stake();
      RunShards(game, result, progress);
      break;
    }
    case ThemeId::GrillKing: {
      const GKGame game(theme, options.bet);
      result.stake = game.Stake();
      RunShards(game, result, progress);
      break;
    }
  }
  return result;
}

}  // namespace Game::Slotsim
