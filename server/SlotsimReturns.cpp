/*
 * Runs the slot simulation for each report theme that maps to a slotsim key and writes the total
 * return and its half width into that theme.
 */
#include "server/SlotsimReturns.h"

#include "tools/slotsim/CommandArgs.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/Simulation.h"
#include "tools/slotsim/Theme.h"

namespace server {
namespace {

const char* KeyOf(const std::string& theme) {
  if (theme == "FiestaParade") return "fp";
  if (theme == "BrewHaul") return "bh";
  if (theme == "GrillKing") return "gk";
  return nullptr;
}

}  // namespace

void FillSimulatedReturns(AnalyticsReport& report, std::int64_t spins,
                          const std::string& assetsDir) {
  using namespace Game::Slotsim;
  // Leaves before the assets are opened, so a count of zero or less needs no slot data.
  if (spins <= 0) return;
  const Game::SlotEngine::SlotAssets assets(assetsDir.empty() ? kDefaultAssetsDir : assetsDir);
  for (auto& theme : report.themes) {
    const char* key = KeyOf(theme.name);
    const ThemeSpec* spec = key ? FindTheme(key) : nullptr;
    // A theme without a key or a spec keeps the values it came with.
    if (!spec) continue;
    const ThemeMath math = LoadThemeMath(assets, *spec);
    RunOptions options;
    options.spins = spins;
    // One thread and a fixed seed keep the figures repeatable.
    options.threads = 1;
    options.seed = 1;
    options.bet = ParseBet("min", math);
    const Figures figures = ComputeFigures(RunSimulation(math, options));
    theme.simulatedReturn = figures.totalReturn.value;
    theme.simulatedHalfWidth = figures.totalReturn.halfWidth;
  }
}

}  // namespace server
