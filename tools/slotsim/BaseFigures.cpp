/*
 * Measures base-game return, hit rate and trigger rate, either by enumerating all stop
 * combinations or by random sampling. Both ways build a grid from stops and hand it to Count,
 * which adds the weighted result to a BaseFigures. The exact way gives each thread its own
 * BaseFigures and merges them after the join, so the counting itself needs no lock.
 */
#include "tools/slotsim/BaseFigures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

#include "game/math/Rng.h"

namespace Game::Slotsim {
namespace {
using Game::Math::Grid;
using Game::Math::LineResult;

// Adds one spin of weight w; the win is measured in stakes.
void Count(const BaseSpin& spin, const Grid& grid, double w, BaseFigures& f,
           std::span<LineResult, BaseSpin::kMaxResults> buffer) {
  const int n = spin.Evaluate(grid, false, buffer);
  const int32_t lines = spin.Theme().lines.Count();
  double win = 0;
  bool trigger = false;
  if (n > 0) {
    // Paying at bet 1 makes the stake equal to the line count: a pay of 50 on 20 lines is 2.5
    // stakes.
    win = static_cast<double>(spin.Pay(buffer.first(n), 1)) / lines;
    // The scatter result comes after the line wins, so looking at the last entry is enough.
    trigger = buffer[n - 1].line < 0 && buffer[n - 1].symbolCode == spin.Theme().spec->scatterCode;
  }
  f.spins += w;
  f.win += w * win;
  f.winSquares += w * win * win;
  f.hits += win > 0 ? w : 0;
  f.triggers += trigger ? w : 0;
  f.maxWin = std::max(f.maxWin, win);
}
}  // namespace

double BaseFigures::ReturnError() const {
  const double mean = Return();
  // The variance of one spin divided by the number of spins, then the root: a mean square of 5, a
  // mean of 1 and 100 spins give 0.2. The max guards against a slightly negative variance from
  // rounding. Needs spins above zero.
  return std::sqrt(std::max(0.0, winSquares / spins - mean * mean) / spins);
}

void BaseFigures::Merge(const BaseFigures& o) {
  spins += o.spins;
  win += o.win;
  winSquares += o.winSquares;
  hits += o.hits;
  triggers += o.triggers;
  maxWin = std::max(maxWin, o.maxWin);
}

BaseFigures ExactBaseFigures(const BaseSpin& spin, int threads) {
  const auto outcomes = spin.BaseOutcomes();
  const ThemeMath& theme = spin.Theme();
  const int reels = theme.reels;
  BaseFigures total;
  for (const auto& outcome : outcomes) {
    const int first = outcome.reels.Reel(0).Length();
    std::atomic<int> next{0};
    // Sized before the threads start, so the references they hold stay valid. The calling thread
    // works on parts[0], so a count of 1 or less starts no extra thread.
    std::vector<BaseFigures> parts(std::max(1, threads));
    auto work = [&](BaseFigures& f) {
      std::array<LineResult, BaseSpin::kMaxResults> buffer;
      Grid grid(theme.rows, reels);
      std::array<int, Game::Math::kMaxReels> stops{};
      // The shared counter hands each stop of reel 0 to one thread, which then runs through all
      // stops of the other reels.
      for (int s0; (s0 = next.fetch_add(1)) < first;) {
        stops.fill(0);
        stops[0] = s0;
        while (true) {
          outcome.reels.FillGrid(std::span(stops.data(), reels), theme.rows, grid);
          Count(spin, grid, outcome.probability, f, buffer);
          // With two further reels of length 2, their stops go 00, 10, 01, 11, and then the carry
          // runs off the end and stops the loop.
          int r = 1;  // odometer over reels 1..n-1
          while (r < reels && ++stops[r] == outcome.reels.Reel(r).Length()) stops[r++] = 0;
          if (r == reels) break;
        }
      }
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < parts.size(); ++t) pool.emplace_back(work, std::ref(parts[t]));
    work(parts[0]);
    for (auto& t : pool) t.join();
    BaseFigures f;
    for (const auto& p : parts) f.Merge(p);
    // Each outcome's spins add up to its probability, so outcomes weigh in correctly.
    f.spins = 0;
    // The sums already carry the outcome's probability, so dividing by the number of combinations
    // leaves its share of the total. With probability 0.25 and wins of 900 stakes over 1000
    // combinations, win goes from 225 to 0.225. maxWin is no sum and stays unscaled.
    double combos = 1;
    for (int r = 0; r < reels; ++r) combos *= outcome.reels.Reel(r).Length();
    f.win /= combos;
    f.winSquares /= combos;
    f.hits /= combos;
    f.triggers /= combos;
    f.spins = outcome.probability;
    total.Merge(f);
  }
  return total;
}

BaseFigures SampleBaseFigures(const BaseSpin& spin, int64_t spins, uint64_t seed) {
  const auto outcomes = spin.BaseOutcomes();
  const ThemeMath& theme = spin.Theme();
  std::vector<double> cumulative;
  double c = 0;
  for (const auto& o : outcomes) cumulative.push_back(c += o.probability);
  Game::Math::Rng rng(seed);
  std::array<LineResult, BaseSpin::kMaxResults> buffer;
  Grid grid(theme.rows, theme.reels);
  std::array<int, Game::Math::kMaxReels> stops{};
  BaseFigures f;
  for (int64_t i = 0; i < spins; ++i) {
    // Scaling by c rather than 1 allows for probabilities whose sum is slightly off through
    // rounding.
    const double u = static_cast<double>(rng.Next() >> 11) * 0x1.0p-53 * c;
    // Picks the first cumulative value above u: with {0.25, 1}, u = 0.25 gives index 1. The min
    // keeps the index valid should u round up to the last value.
    const size_t k = std::min<size_t>(
        std::upper_bound(cumulative.begin(), cumulative.end(), u) - cumulative.begin(),
        outcomes.size() - 1);
    const auto& reels = outcomes[k].reels;
    reels.DrawStops(rng, std::span(stops.data(), theme.reels));
    reels.FillGrid(std::span(stops.data(), theme.reels), theme.rows, grid);
    Count(spin, grid, 1.0, f, buffer);
  }
  return f;
}

}  // namespace Game::Slotsim
