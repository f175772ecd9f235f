// Prints a theme's base-game figures: exact (every stop combination and replacement outcome) or
// sampled. Usage: slot_base_figures fp|bh|gk exact [threads] | sample [spins] [seed]
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "tools/slotsim/BaseFigures.h"
#include "tools/slotsim/DefaultAssets.h"

int main(int argc, char** argv) {
  using namespace Game::Slotsim;
  // Theme and mode are both required; a missing argument or an unknown theme exits with 2 before
  // any assets are loaded.
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s fp|bh|gk exact [threads] | sample [spins] [seed]\n", argv[0]);
    return 2;
  }
  const ThemeSpec* spec = FindTheme(argv[1]);
  if (!spec) return 2;
  const Game::SlotEngine::SlotAssets assets(kDefaultAssetsDir);
  const ThemeMath theme = LoadThemeMath(assets, *spec);
  const BaseSpin spin(theme);
  const std::string mode = argv[2];
  BaseFigures f;
  // Any mode other than "exact" is sampled, and the text given is printed as the mode's name.
  if (mode == "exact") {
    const int threads =
        argc > 3 ? std::atoi(argv[3]) : static_cast<int>(std::thread::hardware_concurrency());
    f = ExactBaseFigures(spin, threads);
  } else {
    // Without further arguments a sample takes 1000000 spins from the fixed seed 1.
    const long long spins = argc > 3 ? std::atoll(argv[3]) : 1000000;
    const unsigned long long seed = argc > 4 ? std::strtoull(argv[4], nullptr, 10) : 1;
    f = SampleBaseFigures(spin, spins, seed);
  }
  // The factor 196 is 1.96 standard errors times 100, a 95% margin in percentage points: an error
  // of 0.001 prints as 0.196%. A trigger rate of 0.005 prints as 1 in 200.0. The temporary string
  // behind c_str() lives until the printf call ends.
  std::printf("%s %s: return %.4f%%%s, hit frequency %.3f%%, free spins 1 in %.1f, max win %.0fx\n",
              spec->key.data(), mode.c_str(), 100 * f.Return(),
              mode == "exact" ? "" : (" +- " + std::to_string(196 * f.ReturnError()) + "%").c_str(),
              100 * f.HitFrequency(), 1 / f.TriggerRate(), f.maxWin);
  return 0;
}
