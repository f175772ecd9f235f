/*
 * Plays the chosen themes one after another and reports each as soon as it ends. A first loop
 * resolves every theme's maths and options, and a second one simulates, prints and collects the
 * results. The JSON file and the report directory are written only after the last theme, from
 * those collected results.
 */
#include "tools/slotsim/RunCommand.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "tools/slotsim/Args.h"
#include "tools/slotsim/CommandArgs.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/ProgressBar.h"
#include "tools/slotsim/RunReport.h"
#include "tools/slotsim/Simulation.h"

namespace Game::Slotsim {
namespace {
// Without the argument, or for a theme that has no fp data, the default choice is returned, so a
// run over several themes applies the option only where it fits.
FPOptionChoice ParseOption(const std::string* text, const ThemeMath& theme) {
  FPOptionChoice c;
  if (!text || !theme.fp) return c;
  if (*text == "mystery") {
    c.kind = FPOptionChoice::Kind::Mystery;
    return c;
  }
  const int last = theme.fp->info.OptionCount() - 1;
  try {
    // The parser's own error is replaced by one that names the valid range and the word mystery.
    c.index = static_cast<int32_t>(ParseInteger("fp-option", *text, 0));
  } catch (const UsageError&) {
    throw UsageError("--fp-option needs an option index 0.." + std::to_string(last) +
                     " or mystery, not \"" + *text + "\"");
  }
  if (c.index > last) {
    throw UsageError("--fp-option " + *text + ": FiestaParade's options are 0.." +
                     std::to_string(last) + " or mystery");
  }
  c.kind = FPOptionChoice::Kind::Fixed;
  return c;
}
}  // namespace

int RunRun(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  const Args args(argv, {"theme", "spins", "threads", "seed", "bet", "fp-option", "json", "report",
                         "assets"},
                  {"quiet"});
  const auto themes = ParseThemes(args.Required("theme"));
  RunOptions base;
  if (auto v = args.Value("spins")) base.spins = ParseInteger("spins", *v, 1);
  const auto threads = args.Value("threads");
  base.threads = ParseThreads(threads ? &*threads : nullptr);
  if (auto v = args.Value("seed")) base.seed = static_cast<uint64_t>(ParseInteger("seed", *v, 0));
  const Game::SlotEngine::SlotAssets assets(args.Value("assets").value_or(kDefaultAssetsDir));
  const auto fpOption = args.Value("fp-option");

  // Everything is checked before the first spin, so a bad bet fails at once.
  std::vector<std::unique_ptr<ThemeMath>> maths;
  // Entry k belongs to maths[k]; the loop that plays the themes relies on both growing together.
  std::vector<RunOptions> options;
  for (const ThemeSpec* spec : themes) {
    // The maths sit behind pointers, so their addresses hold while the vector grows. Results refer
    // to their theme by pointer, so maths must outlive runs.
    maths.push_back(std::make_unique<ThemeMath>(LoadThemeMath(assets, *spec)));
    RunOptions o = base;
    o.bet = ParseBet(args.Value("bet").value_or("min"), *maths.back());
    o.fpOption = ParseOption(fpOption ? &*fpOption : nullptr, *maths.back());
    options.push_back(o);
  }
  // Only a lone theme without options is refused; among several themes the argument is simply
  // ignored for those it does not fit.
  if (fpOption && !maths.front()->fp && themes.size() == 1) {
    throw UsageError("--fp-option applies to FiestaParade only");
  }

  std::vector<RunResult> runs;
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (size_t k = 0; k < maths.size(); ++k) {
    ProgressBar bar(err, std::string(maths[k]->spec->key), "spins");
    ProgressFn progress;
    if (!args.Flag("quiet")) {
      // The callback holds the bar by reference, so the bar has to live until RunSimulation
      // returns.
      progress = [&bar](int64_t done, int64_t total, double s) { bar.Update(done, total, s); };
    }
    RunResult run = RunSimulation(*maths[k], options[k], progress);
    bar.Finish();
    const Figures f = ComputeFigures(run);
    PrintRun(out, run, f);
    json.push_back(RunJson(run, f));
    // The move comes last because the printing and the JSON above still read the run.
    runs.push_back(std::move(run));
  }
  if (auto path = args.Value("json")) {
    std::ofstream file(*path);
    // One theme is written as a bare object, several as an array, so readers must expect both
    // shapes.
    file << (json.size() == 1 ? json.front() : json).dump(2) << "\n";
    if (!file) throw std::runtime_error("cannot write " + *path);
  }
  if (auto dir = args.Value("report")) WriteReport(*dir, runs);
  return 0;
}

}  // namespace Game::Slotsim
