#pragma once
#include <cstdint>

#include "tools/slotsim/BaseSpin.h"

namespace Game::Slotsim {

// Base-game figures per spin, the free-spin feature's value left out.
struct BaseFigures {
  double spins = 0;       // spins counted (weighted for exact figures)
  double win = 0;         // total win in stakes
  double winSquares = 0;  // sum of squared wins in stakes
  double hits = 0;        // spins that won something
  double triggers = 0;    // spins with 3 or more scatters
  double maxWin = 0;      // largest win in stakes

  double Return() const { return win / spins; }
  double HitFrequency() const { return hits / spins; }
  double TriggerRate() const { return triggers / spins; }
  // Standard error of Return() for Monte Carlo figures.
  double ReturnError() const;
  void Merge(const BaseFigures& other);
};

// Exact figures: every replacement outcome and every combination of stops, with its weight.
BaseFigures ExactBaseFigures(const BaseSpin& spin, int threads);

// Monte Carlo figures over `spins` spins drawn from `seed`: replacement, then stops per spin.
BaseFigures SampleBaseFigures(const BaseSpin& spin, int64_t spins, uint64_t seed);

}  // namespace Game::Slotsim
