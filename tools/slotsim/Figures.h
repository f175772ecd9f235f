#pragma once
#include <array>
#include <cstdint>

#include "tools/slotsim/RunTotals.h"
#include "tools/slotsim/Simulation.h"

namespace Game::Slotsim {

// An estimate with the half-width of its 95 % confidence interval.
struct Estimate {
  double value = 0;
  double halfWidth = 0;
  double Low() const { return value - halfWidth; }
  double High() const { return value + halfWidth; }
};

// The figures of a run, in stakes (multiples of the GC a paid spin costs) unless named GC.
struct Figures {
  int64_t spins = 0;
  Estimate totalReturn;
  Estimate baseReturn;
  Estimate featureReturn;
  double bonusReturn = 0;  // part of featureReturn paid outside spins (meter, jackpot)
  double hitFrequency = 0;
  double freeSpinFrequency = 0;  // runs per paid spin
  double spinsPerFeature = 0;
  double averageWin = 0;  // mean win of the rounds that won
  double largestWin = 0;
  int64_t largestWinGC = 0;
  double volatility = 0;  // standard deviation of the win per round
  std::array<double, kBuckets> distribution{};  // share of rounds per win bucket
  std::array<double, 4> tierShare{};             // share of spins shown (base and free) per tier
  std::array<int64_t, 4> tierSpins{};
  double fiveOfKindShare = 0;
};

// 1.96: the two-sided 95 % point of the normal distribution.
inline constexpr double kZ95 = 1.959963984540054;

Figures ComputeFigures(const RunResult& run);

}  // namespace Game::Slotsim
