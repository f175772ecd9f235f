/*
 * Runs the exact command: it turns the arguments into themes, bets and a thread count, enumerates
 * each theme's base game, and writes the figures as text and optionally as JSON. All arguments are
 * parsed and all themes loaded before the first enumeration. The base figures then feed the
 * feature part, which scales a run's value by the trigger rate to get a return per paid spin.
 * Results go to one stream and progress bars to the other, so redirected output stays free of
 * progress text.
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
#include "tools/slotsim/FPOptionValues.h"
#include "tools/slotsim/ProgressBar.h"
#include "tools/slotsim/RunReport.h"

namespace Game::Slotsim {
namespace {
// The format must take exactly one double. Text beyond 63 characters is cut off by snprintf rather
// than overrunning the buffer.
std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Odds get one decimal below 1000 and none from there on: 0.005 gives "1 in 200.0", 0.0005 gives
// "1 in 2000". Testing zero first avoids dividing by it.
std::string OneIn(double p) {
  if (p <= 0) return "never";
  return "1 in " + (1 / p < 1000 ? Fmt("%.1f", 1 / p) : Fmt("%.0f", 1 / p));
}

// The callback holds the bar by reference, so the bar must outlive the enumeration it is passed
// to. Quiet mode returns an empty function, which is also what the enumeration takes by default.
ExactProgressFn Progress(ProgressBar& bar, bool quiet) {
  if (quiet) return {};
  return [&bar](uint64_t done, uint64_t total, double s) {
    bar.Update(static_cast<int64_t>(done), static_cast<int64_t>(total), s);
  };
}

// The ordered JSON type keeps keys in the order they are assigned here. Shares and rates stay
// fractions, unlike the percentages in the text output.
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
  // The parser gets a pointer into threadsText, or null when the option is absent, so threadsText
  // has to be a named variable that lives through the call.
  const int threads = ParseThreads(threadsText ? &*threadsText : nullptr);
  const bool quiet = args.Flag("quiet");
  const Game::SlotEngine::SlotAssets assets(args.Value("assets").value_or(kDefaultAssetsDir));
  std::vector<std::unique_ptr<ThemeMath>> maths;
  std::vector<int32_t> bets;
  for (const ThemeSpec* spec : themes) {
    // Each theme sits in its own allocation, so references to it stay valid while the vector
    // grows.
    maths.push_back(std::make_unique<ThemeMath>(LoadThemeMath(assets, *spec)));
    // Bets are parsed per theme because the parser needs that theme's data. A bet rejected for the
    // last theme therefore throws before any enumeration time is spent on the first.
    bets.push_back(ParseBet(args.Value("bet").value_or("min"), *maths.back()));
  }

  out << ExactMethodText() << "\n";
  nlohmann::ordered_json json = nlohmann::ordered_json::array();
  for (size_t k = 0; k < maths.size(); ++k) {
    const ThemeMath& theme = *maths[k];
    const BaseSpin spin(theme);
    ExactOptions o;
    o.bet = bets[k];
    o.threads = threads;
    ProgressBar bar(err, std::string(theme.spec->key) + " base", "combinations");
    const ExactFigures f = ExactBaseFigures(spin, o, Progress(bar, quiet));
    bar.Finish();
    // The stake is the total bet at this bet per line; the jackpot return below divides by it.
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
      out << "  free-spin options (exact per spin; run value = multiplier x return x spins):\n";
      std::unique_ptr<ProgressBar> obar;
      // The callback runs before each option's enumeration, so it closes the previous option's bar
      // and opens a new one. Replacing the bar is fine at that point because the enumeration that
      // used the old one has ended.
      const auto values = ExactFPOptions(spin, o, [&](int i) {
        if (obar) obar->Finish();
        obar = std::make_unique<ProgressBar>(
            err, std::string(theme.spec->key) + " option " + std::to_string(i), "combinations");
        return Progress(*obar, quiet);
      });
      // The last option has no later callback to close its bar.
      if (obar) obar->Finish();
      auto options = nlohmann::ordered_json::array();
      for (const FPOptionValue& v : values) {
        out << "    #" << v.index << " x" << v.multiplier << ": " << Fmt("%.4f", v.returnPerSpin)
            << " per spin, retrigger " << OneIn(v.retrigger) << ", " << Fmt("%.3f", v.spinsPerRun)
            << " spins, " << Fmt("%.3f", v.runValue) << " x stake per run\n";
        options.push_back({{"index", v.index}, {"multiplier", v.multiplier},
                           {"returnPerSpin", v.returnPerSpin}, {"retrigger", v.retrigger},
                           {"spinsPerRun", v.spinsPerRun}, {"runValue", v.runValue}});
      }
      const double run = FPRunValue(theme, values);
      // Run value is in stakes per run, so multiplying by runs per base spin gives stakes per base
      // spin, which adds directly to the base return. A trigger rate of 0.01 and a run value of 20
      // give 0.2, printed as 20 %.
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
      // The jackpot is a fixed GC amount, so its expected payout per spin is divided by the stake
      // to match the other returns.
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
    // One theme is written as a bare object, several as an array. The file is opened only after
    // all themes are done, so an earlier exception leaves an existing file untouched.
    file << (json.size() == 1 ? json.front() : json).dump(2) << "\n";
    // A failed open also leaves the stream in a failed state, so one test after the write covers
    // it too.
    if (!file) throw std::runtime_error("cannot write " + *path);
  }
  return 0;
}

}  // namespace Game::Slotsim
