/*
 * Turns the raw sums of a run into figures per paid spin. The three returns share one ratio
 * estimator, which treats a renewal cycle rather than a single spin as the independent
 * observation, so their intervals hold even when spins inside a cycle depend on each other. The
 * remaining figures are plain quotients of counters and carry no interval.
 */
#include "tools/slotsim/Figures.h"

#include <algorithm>
#include <cmath>

namespace Game::Slotsim {
namespace {
double D(UInt128 v) { return static_cast<double>(v); }

// Ratio estimate over renewal cycles: r = sum X / sum N, with the variance of a ratio estimator
// sum (X - r N)^2 / (n (n - 1) Nbar^2), in stakes.
Estimate Ratio(double sumX, double sumX2, double sumXN, double sumN, double sumN2, double cycles,
               double stake) {
  Estimate e;
  e.value = sumX / sumN / stake;
  // With fewer than two cycles there is no spread to measure, so halfWidth stays 0, which then
  // means unknown and not exact.
  if (cycles < 2) return e;
  const double r = sumX / sumN;
  // Expanding the square lets running sums replace a list of cycles. Rounding can push a result
  // near zero below it, and the clamp keeps the square root from giving NaN.
  const double s = std::max(0.0, sumX2 - 2 * r * sumXN + r * r * sumN2);
  const double nbar = sumN / cycles;
  e.halfWidth = kZ95 * std::sqrt(s / (cycles * (cycles - 1))) / nbar / stake;
  return e;
}
}  // namespace

Figures ComputeFigures(const RunResult& run) {
  const RunTotals& t = run.totals;
  const double stake = static_cast<double>(run.stake);
  const double rounds = static_cast<double>(t.rounds);
  const double n = static_cast<double>(t.cycles);
  Figures f;
  f.spins = t.rounds;
  const double b = static_cast<double>(t.baseWin), fw = static_cast<double>(t.featureWin);
  f.baseReturn = Ratio(b, D(t.sumB2), D(t.sumBN), rounds, D(t.sumN2), n, stake);
  f.featureReturn = Ratio(fw, D(t.sumF2), D(t.sumFN), rounds, D(t.sumN2), n, stake);
  // Base and feature wins of one cycle may vary together, so the square of their sum needs the
  // cross term 2BF.
  f.totalReturn = Ratio(b + fw, D(t.sumB2) + 2 * D(t.sumBF) + D(t.sumF2), D(t.sumBN) + D(t.sumFN),
                        rounds, D(t.sumN2), n, stake);
  f.bonusReturn = static_cast<double>(t.bonusWin) / rounds / stake;
  f.hitFrequency = static_cast<double>(t.baseHits) / rounds;
  f.freeSpinFrequency = static_cast<double>(t.features) / rounds;
  f.spinsPerFeature =
      t.features > 0 ? static_cast<double>(t.freeSpins) / static_cast<double>(t.features) : 0;
  // Bucket 0 holds the rounds that won nothing: of 1000 rounds with 700 there, the total win is
  // divided by 300.
  const double winners = rounds - static_cast<double>(t.buckets[0]);
  f.averageWin = winners > 0 ? (b + fw) / winners / stake : 0;
  f.largestWinGC = t.maxRoundWin;
  f.largestWin = static_cast<double>(t.maxRoundWin) / stake;
  const double mean = (b + fw) / rounds;
  f.volatility = std::sqrt(std::max(0.0, D(t.roundWinSquares) / rounds - mean * mean)) / stake;
  for (int i = 0; i < kBuckets; ++i) f.distribution[i] = static_cast<double>(t.buckets[i]) / rounds;
  const double shown = rounds + static_cast<double>(t.freeSpins);
  for (int i = 0; i < 4; ++i) {
    f.tierSpins[i] = t.tierSpins[i];
    f.tierShare[i] = static_cast<double>(t.tierSpins[i]) / shown;
  }
  f.fiveOfKindShare = static_cast<double>(t.fiveOfKind) / shown;
  return f;
}

}  // namespace Game::Slotsim
