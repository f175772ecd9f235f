#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tools/slotsim/BurgerOdds.h"
#include "tools/slotsim/ExactBase.h"
#include "tools/slotsim/FPOptionValues.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/Simulation.h"
#include "tools/slotsim/Theme.h"

namespace Game::Slotsim {

struct ParOptions {
  int32_t bet = 0;  // bet per line, a bet step of the theme
  int threads = 1;
  int64_t spins = 10000000;  // simulated rounds for what the enumeration cannot give
  uint64_t seed = 1;
  // Enumerate FiestaParade's options exactly (the slow part of its sheet).
  bool exactOptions = true;
};

// The observed return's range after `spins` paid spins, at 90, 95 and 99 % (normal
// approximation around the whole game's return, from its per-round deviation).
struct ReturnRange {
  int64_t spins = 0;
  std::array<double, 3> low{}, high{};
};

// A slot's PAR sheet: the base game exact, the features exact where they can be (FiestaParade's
// options, GrillKing's burger) and simulated otherwise, the whole game simulated.
struct ParSheet {
  const ThemeMath* theme = nullptr;
  int32_t bet = 0;
  int64_t stake = 0;  // GC per paid spin
  ExactFigures base;
  ExactBreakdown breakdown;
  std::vector<FPOptionValue> fpOptions;
  std::optional<BurgerOdds> burger;
  RunResult run;
  Figures whole;
  std::vector<ReturnRange> ranges;  // after 10^3 .. 10^7 spins

  // The whole game's volatility index: the 90 % normal point times the per-round deviation.
  double VolatilityIndex() const;
};

// Progress of the sheet's long steps, by step name.
using ParProgressFn =
    std::function<void(const std::string& step, int64_t done, int64_t total, double seconds)>;

// Builds the sheet. Throws std::invalid_argument for a bet that is not a bet step.
ParSheet BuildParSheet(const ThemeMath& theme, const ParOptions& options,
                       const ParProgressFn& progress = {});

// Writes par-<theme>.md and its CSV tables (strips, wins, best-wins, scatters, features,
// ranges) into `dir`, made if missing; returns the files written. Throws std::runtime_error
// when a file cannot be written.
std::vector<std::filesystem::path> WriteParSheet(const ParSheet& sheet,
                                                 const std::filesystem::path& dir);

}  // namespace Game::Slotsim
