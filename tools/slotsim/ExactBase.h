#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/RunTotals.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

struct ExactBreakdown;

struct ExactOptions {
  int32_t bet = 1;         // bet per line, for the win tiers
  bool freeSpins = false;  // evaluate as free spins (their ignore list and scatter rules)
  int threads = 1;
  // Only this share of the first reel's windows (for benchmarks); 1 for the whole cycle.
  double firstReelShare = 1.0;
  // When set, also gathers where the return comes from (a slower walk).
  ExactBreakdown* breakdown = nullptr;
};

// One kind of win: a line of `count` of `symbol` (with or without wilds among its cells), or
// `count` scatters anywhere.
struct WinKind {
  int32_t symbol = 0;
  int32_t count = 0;
  bool withWilds = false;
  bool scatter = false;
  auto operator<=>(const WinKind&) const = default;
};

// Where the base return comes from, over every replacement outcome and stop combination.
// Counts are stop combinations (or line wins) summed over the outcomes' cycles; probabilities
// and shares weight each outcome by its probability.
struct ExactBreakdown {
  struct Entry {
    WinKind kind;
    uint64_t wins = 0;       // line wins (summed over lines) or spins showing the scatters
    double perSpin = 0;      // expected number of such wins per spin
    double payX = 0;         // what one such win pays, in stakes (average where wild values vary)
    double share = 0;        // stakes per spin: its part of the return
    uint64_t bestOf = 0;     // stop combinations whose largest single win is of this kind
    double bestProbability = 0;
  };
  std::vector<Entry> entries;  // by kind
  uint64_t noWin = 0;          // stop combinations that pay nothing
  double noWinProbability = 0;
  // Spins by the number of scatters anywhere, 0..15.
  std::array<uint64_t, 16> scatterSpins{};
  std::array<double, 16> scatterProbability{};
};

// Exact figures of single spins over every replacement outcome and stop combination, weighted
// by their probabilities. Wins in stakes.
struct ExactFigures {
  double returnToPlayer = 0;
  double secondMoment = 0;  // mean squared win
  double hitFrequency = 0;
  double triggerRate = 0;  // 3 or more scatters
  double maxWin = 0;
  std::array<double, kBuckets> distribution{};
  std::array<double, 4> tierShare{};
  int outcomes = 0;
  uint64_t combinations = 0;  // stop combinations covered, over all outcomes
  uint64_t evaluations = 0;   // grids evaluated one by one
  double seconds = 0;

  double Volatility() const;
};

// Called now and then with the combinations covered so far.
using ExactProgressFn = std::function<void(uint64_t done, uint64_t total, double seconds)>;

// Enumerates every replacement outcome of `set` and every combination of stops. Reels are
// walked from the left; identical windows are taken once with their multiplicity; once the first
// three reels rule out every line, the last two reels only add scatters, summed from their
// scatter-count distribution; a fourth reel that ends every run leaves the fifth to the same
// sum; and where runs reach the fourth or fifth reel, windows that agree on the rows those lines
// cross are taken together.
ExactFigures ExactBaseFigures(const BaseSpin& spin, const StripSet& set, bool perSpinReplacement,
                              const ExactOptions& options, const ExactProgressFn& progress = {});

// The base game of the theme.
inline ExactFigures ExactBaseFigures(const BaseSpin& spin, const ExactOptions& options,
                                     const ExactProgressFn& progress = {}) {
  const ThemeMath& t = spin.Theme();
  return ExactBaseFigures(spin, {t.strips, t.placeholders}, t.spec->perSpinReplacement, options,
                          progress);
}

// What the enumeration does and what it sums analytically, for the command's output.
std::string ExactMethodText();

}  // namespace Game::Slotsim
