/*
 * Turns command-line arguments into ParOptions, has BuildParSheet compute the sheet and
 * WriteParSheet store it, then prints each written path. The theme is loaded before the bet is
 * parsed, because "min" and "max" only have a meaning against a theme.
 */
#include "tools/slotsim/ParCommand.h"

#include <memory>
#include <ostream>

#include "tools/slotsim/Args.h"
#include "tools/slotsim/CommandArgs.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/ParSheet.h"
#include "tools/slotsim/ProgressBar.h"

namespace Game::Slotsim {

int RunPar(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  const Args args(argv, {"theme", "bet", "out", "spins", "seed", "threads", "assets"},
                  {"quiet", "simulate-options"});
  const auto themes = ParseThemes(args.Required("theme"));
  if (themes.size() != 1) throw UsageError("par writes one theme's sheet at a time");
  const std::string dir = args.Required("out");
  const Game::SlotEngine::SlotAssets assets(args.Value("assets").value_or(kDefaultAssetsDir));
  const ThemeMath theme = LoadThemeMath(assets, *themes.front());
  ParOptions o;
  o.bet = ParseBet(args.Value("bet").value_or("min"), theme);
  const auto threads = args.Value("threads");
  o.threads = ParseThreads(threads ? &*threads : nullptr);
  if (auto v = args.Value("spins")) o.spins = ParseInteger("spins", *v, 1);
  o.exactOptions = !args.Flag("simulate-options");
  if (auto v = args.Value("seed")) o.seed = static_cast<uint64_t>(ParseInteger("seed", *v, 0));

  std::unique_ptr<ProgressBar> bar;
  std::string current;
  ParProgressFn progress;
  // With --quiet the callback stays empty, which BuildParSheet tests before wrapping it.
  if (!args.Flag("quiet")) {
    progress = [&](const std::string& step, int64_t done, int64_t total, double s) {
      // Steps arrive one after another under their own names, so a new name closes the old bar and
      // opens the next.
      if (step != current) {
        if (bar) bar->Finish();
        current = step;
        bar = std::make_unique<ProgressBar>(err, std::string(theme.spec->key) + " " + step,
                                            step == "whole game" ? "spins" : "combinations");
      }
      bar->Update(done, total, s);
    };
  }
  const ParSheet sheet = BuildParSheet(theme, o, progress);
  // The callback only finishes a bar when another step follows, so the last one is closed here. It
  // is null if no progress was reported.
  if (bar) bar->Finish();
  for (const auto& path : WriteParSheet(sheet, dir)) out << path.string() << "\n";
  return 0;
}

}  // namespace Game::Slotsim
