/*
 * Runs the exact enumeration for the chosen themes and reports it as text on `out` and, with
 * --json, as a file written at the end. RunExact loads every theme and reads its bet first, then
 * takes the themes one by one through ExactBaseFigures. With --feature, a theme with `fp` data
 * gets a run value per free-spin option and a total return, and one with `gk` data gets the extra
 * reel's odds and the jackpot's return. Both multiply by the trigger rate of the base figures, so
 * the base game has to be computed first.
 */
#include "tools/slotsim/ExactCommand.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>

#include "game/math/BurgerFeature.h"
#include "game/math/SlotRules.h"
#include "tools/slotsim/Args.h"
#include "tools/slotsim/BurgerOdds.h"
#include "tools/slotsim/CommandArgs.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/ExactBase.h"
#include "tools/slotsim/ProgressBar.h"
#include "tools/slotsim/RunReport.h"

namespace Game::Slotsim {
namespace {
// `format` must take exactly one double. snprintf cuts the text at 63 characters instead of
// overrunning the buffer.
std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Keeps one decimal below 1000 and none from there on: 0.004 gives "1 in 250.0", 0.0005 gives "1
// in 2000". The zero case also avoids a division by zero.
std::string OneIn(double p) {
  if (p <= 0) return "never";
  return "1 in " + (1 / p < 1000 ? Fmt("%.1f", 1 / p) : Fmt("%.0f", 1 / p));
}

// The empty function for `quiet` makes ExactBaseFigures start no monitor thread. Otherwise the
// callback holds a reference to `bar`, which must live until the enumeration returns.
ExactProgressFn Progress(ProgressBar& bar, bool quiet) {
  if (quiet) return {};
  return [&bar](uint64_t done, uint64_t total, double s) {
    bar.Update(static_cast<int64_t>(done), static_cast<int64_t>(total), s);
  };
}

// Shares are plain fractions here, while the text output turns the return and the hit frequency
// into percentages.
nlohmann::ordered_json FiguresJson(const ExactFigures& f) {
  nlohmann::ordered_json j;
  j["return"] = f.returnToPlayer;
  j["hitFrequency"] = f.hitFrequency;
  j["triggerRate"] = f.triggerRate;
  j["volatility"] = f.Volatility();
  j["largestWin"] = f.maxWin;
  j["tiers"] = {{"big", f.tierShare[1]}, {"mega", f.tierShare[2]}, {"epic", f.tierShare[3]}};
  auto dist = nlohmann::ordered_json::array();
  for (int i = 0; i < kBuckets; ++i) dist.push_back({{"stakes", BucketLabel(i)}, {"share", f.distribution[i]}});
  j["distribution"] = dist;
  j["outcomes"] = f.outcomes;
  j["combinations"] = f.combinations;
  j["evaluations"] = f.evaluations;
  j["seconds"] = f.seconds;
  return j;
}
}  // namespace

int RunExact(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  const Args args(argv, {"theme", "bet", "threads", "json", "assets"}, {"feature", "quiet"});
  const auto themes = ParseThemes(args.Required("theme"));
  const auto threadsText = args.Value("threads");
  const int threads = ParseThreads(threadsText ? &*threadsText : nullptr);
  const bool quiet = args.Flag("quiet");
  const Game::SlotEngine::SlotAssets assets(args.Value("assets").value_or(kDefaultAssetsDir));
  std::vector<std::unique_ptr<ThemeMath>> maths;
  std::vector<int32_t> bets;
  // All themes are loaded and all bets read before the first enumeration, so a bet that does not
  // fit the last theme fails at once and not after the others have run. With "all", a numeric
  // --bet has to be a step of every theme.
  for (const ThemeSpec* spec : themes) {
    maths.push_back(std::make_unique<ThemeMath>(LoadThemeMath(assets, *spec)));
    bets.push_back(ParseBet(args.Value("bet").value_or("min"), *maths.back()));
  }

  out << ExactMethodText() << "\n";
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (size_t k = 0; k < maths.size(); ++k) {
    const ThemeMath& theme = *maths[k];
    const BaseSpin spin(theme);
    ExactOptions o;
    // Changes only the win tiers of these figures, whose thresholds are GC amounts; the rest is
    // computed at bet 1 and given in stakes.
    o.bet = bets[k];
    o.threads = threads;
    ProgressBar bar(err, std::string(theme.spec->key) + " base", "combinations");
    const ExactFigures f = ExactBaseFigures(spin, o, Progress(bar, quiet));
    // The monitor thread has been joined by now, so nothing else updates the bar.
    bar.Finish();
    const double stake = static_cast<double>(spin.Evaluator().TotalBet(o.bet));
    out << theme.spec->key << " base game, exact, at bet " << o.bet << " (stake "
        << Fmt("%.0f", stake) << " GC):\n";
    out << "  return          " << Fmt("%.6f %%", 100 * f.returnToPlayer) << "\n";
    out << "  hit frequency   " << Fmt("%.6f %%", 100 * f.hitFrequency) << "\n";
    out << "  free spins      " << Fmt("%.8f", f.triggerRate) << " per spin (" << OneIn(f.triggerRate)
        << ")\n";
    out << "  volatility      " << Fmt("%.3f", f.Volatility()) << " stakes; largest win "
        << Fmt("%.1f", f.maxWin) << " x stake\n";
    out << "  win tiers       big " << OneIn(f.tierShare[1]) << ", mega " << OneIn(f.tierShare[2])
        << ", epic " << OneIn(f.tierShare[3]) << " base spins\n";
    out << "  enumerated      " << f.outcomes << " replacement outcome(s), " << f.combinations
        << " stop combinations, " << f.evaluations << " grids evaluated one by one, in "
        << Fmt("%.2f", f.seconds) << " s ("
        << ProgressBar::ShortCount(static_cast<double>(f.combinations) / f.seconds / threads)
        << " combinations/s per thread on " << threads << ")\n";
    nlohmann::ordered_json j;
    j["theme"] = theme.spec->key;
    j["bet"] = o.bet;
    j["stake"] = stake;
    j["threads"] = threads;
    j["base"] = FiguresJson(f);

    if (args.Flag("feature") && theme.fp) {
      // Per option: its free spins are independent once its replacement is drawn, so a run is
      // worth multiplier x return per free spin x expected spins, with E[spins] = 10 / (1 - 10 q)
      // for a retrigger chance q (Wald's identity; the 1000-spin cap is left out).
      const auto& info = theme.fp->info;
      ExactOptions fo = o;
      // Switches the enumeration to the free-spin ignore list and scatter rule; bet and threads
      // stay as in the base game.
      fo.freeSpins = true;
      double fixedSum = 0, mysterySum = 0;
      auto options = nlohmann::ordered_json::array();
      out << "  free-spin options (exact per spin; run value = multiplier x return x spins):\n";
      for (int i = 0; i < info.OptionCount(); ++i) {
        ProgressBar obar(err, std::string(theme.spec->key) + " option " + std::to_string(i),
                         "combinations");
        const ExactFigures of =
            ExactBaseFigures(spin, theme.fp->options[static_cast<size_t>(i)], false, fo,
                             Progress(obar, quiet));
        obar.Finish();
        const int32_t m = info.Option(i).multiplier;
        const double q = of.triggerRate;
        // A chance of 0.02 gives 10 / (1 - 0.2) = 12.5 spins. From 0.1 upwards each spin adds at
        // least one more on average, so there is no finite mean and 0 is used.
        const double spins = 10 * q < 1 ? Game::Math::SlotRules::kFreeSpinsPerRun / (1 - 10 * q) : 0;
        // A multiplier of 0 or less counts as 1. With multiplier 3, 0.9 stakes per spin and 12.5
        // spins, a run is worth 33.75 stakes.
        const double value = (m > 0 ? m : 1) * of.returnToPlayer * spins;
        (i < info.kFixedOptions ? fixedSum : mysterySum) += value;
        out << "    #" << i << " x" << m << ": " << Fmt("%.4f", of.returnToPlayer)
            << " per spin, retrigger " << OneIn(q) << ", " << Fmt("%.3f", spins) << " spins, "
            << Fmt("%.3f", value) << " x stake per run\n";
        options.push_back({{"index", i}, {"multiplier", m}, {"returnPerSpin", of.returnToPlayer},
                           {"retrigger", q}, {"spinsPerRun", spins}, {"runValue", value}});
      }
      const double mystery = mysterySum / static_cast<double>(info.MysteryOptions().size());
      // The mystery choice counts as one more option, worth the average of its possible outcomes.
      // Fixed options worth 30, 32 and 34 and a mystery average of 28 give (96 + 28) / 4 = 31
      // stakes per run; at a trigger rate of 0.005 that adds 0.155 to the return.
      const double run = (fixedSum + mystery) / (info.kFixedOptions + 1);
      const double feature = f.triggerRate * run;
      out << "  feature return  " << Fmt("%.4f %%", 100 * feature) << " (run value "
          << Fmt("%.3f", run) << " with each fixed option and the mystery chosen 1 time in 4)\n";
      out << "  total return    " << Fmt("%.4f %%", 100 * (f.returnToPlayer + feature)) << "\n";
      j["options"] = options;
      j["featureReturn"] = feature;
      j["totalReturn"] = f.returnToPlayer + feature;
    }
    if (args.Flag("feature") && theme.gk) {
      const BurgerOdds b = ComputeBurgerOdds(theme, o.bet);
      // Trigger rate times jackpot chance gives jackpots per base spin. The prize is a fixed GC
      // amount, so it is divided by the stake, and its share of the return halves when the stake
      // doubles.
      const double jackpotReturn =
          f.triggerRate * b.jackpot * static_cast<double>(Game::Math::BurgerFeature::kJackpotGC) / stake;
      out << "  burger (exact over the extra reel): " << Fmt("%.4f", b.spinsPerRun)
          << " spins per run; ingredients collected:";
      for (size_t i = 0; i < b.collected.size(); ++i) out << " " << i << ": " << Fmt("%.5f", b.collected[i]);
      out << "\n  jackpot         " << Fmt("%.3e", b.jackpot) << " per run, return "
          << Fmt("%.4f %%", 100 * jackpotReturn) << " at this bet\n";
      j["burger"] = {{"spinsPerRun", b.spinsPerRun}, {"collected", b.collected},
                     {"jackpotPerRun", b.jackpot}, {"jackpotReturn", jackpotReturn}};
    }
    json.push_back(std::move(j));
  }
  if (auto path = args.Value("json")) {
    std::ofstream file(*path);
    // One theme is written as a bare object, several as an array, so readers of the file must
    // expect both shapes.
    file << (json.size() == 1 ? json.front() : json).dump(2) << "\n";
    // A stream that failed to open stays failed through the write, so this one check covers the
    // open as well.
    if (!file) throw std::runtime_error("cannot write " + *path);
  }
  return 0;
}

}  // namespace Game::Slotsim
