/*
 * Plays a theme's scene, then simulates the same theme at the same bet, and tests whether the two
 * returns are statistically compatible. The scene's result supplies its own return and half-width,
 * while the simulated run gets them through ComputeFigures. The verdict goes to the text output,
 * the optional JSON file and the exit status.
 */
#include "tools/slotsim/IngameCommand.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tools/slotsim/Args.h"
#include "tools/slotsim/CommandArgs.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/Figures.h"
#include "tools/slotsim/ProgressBar.h"
#include "tools/slotsim/ScenePlayer.h"
#include "tools/slotsim/Simulation.h"

namespace Game::Slotsim {

namespace {

// The default branch also takes an id without a case of its own, so a new theme needs a case here
// to get its own scene.
const char* SceneOf(ThemeId id) {
  switch (id) {
    case ThemeId::FiestaParade: return "FiestaParade";
    case ThemeId::BrewHaul: return "BrewHaul";
    default: return "GrillKing";
  }
}

// Takes a fraction, not a percentage: 0.9534 gives "95.34 %". Differences may be negative and keep
// their sign.
std::string Percent(double v) {
  std::ostringstream s;
  s << std::fixed << std::setprecision(2) << v * 100 << " %";
  return s.str();
}

}  // namespace

int RunIngame(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err) {
  const Args args(argv, {"theme", "spins", "seed", "bet", "run-spins", "threads", "json", "assets"},
                  {"quiet"});
  const auto themes = ParseThemes(args.Required("theme"));
  // Everything below uses themes.front() alone, so a selection of several themes is refused here.
  if (themes.size() != 1) throw UsageError("ingame plays one theme at a time: fp, bh or gk");
  const Game::SlotEngine::SlotAssets assets(args.Value("assets").value_or(kDefaultAssetsDir));
  const ThemeMath math = LoadThemeMath(assets, *themes.front());

  ScenePlayOptions play;
  play.scene = SceneOf(themes.front()->id);
  if (auto v = args.Value("spins")) play.spins = ParseInteger("spins", *v, 1);
  if (auto v = args.Value("seed")) play.seed = static_cast<uint64_t>(ParseInteger("seed", *v, 0));
  // The bet is parsed against the theme's maths, which is why the assets are loaded before this
  // option is read.
  play.bet = ParseBet(args.Value("bet").value_or("min"), math);

  RunOptions run;
  // This size belongs to the simulated run alone; --spins sets only how many spins the scene
  // plays.
  run.spins = 2'000'000;
  if (auto v = args.Value("run-spins")) run.spins = ParseInteger("run-spins", *v, 1);
  const auto threads = args.Value("threads");
  run.threads = ParseThreads(threads ? &*threads : nullptr);
  run.seed = play.seed;
  run.bet = play.bet;
  const bool quiet = args.Flag("quiet");

  ProgressBar bar(err, std::string(themes.front()->key) + " in game", "spins");
  const auto began = std::chrono::steady_clock::now();
  ScenePlayProgress progress;
  // With --quiet the callback stays empty and the bar is never drawn, so Finish below prints
  // nothing.
  if (!quiet)
    progress = [&](int64_t done, int64_t total) {
      const std::chrono::duration<double> s = std::chrono::steady_clock::now() - began;
      bar.Update(done, total, s.count());
    };
  const ScenePlayResult game = PlayScene(play, progress);
  // The bar's line has to end before the report starts, or both would share a line on a terminal.
  bar.Finish();

  const RunResult simulated = RunSimulation(math, run);
  const Figures figures = ComputeFigures(simulated);

  // Two independent estimates agree when their difference lies within the interval of the
  // difference.
  const double difference = game.ReturnToPlayer() - figures.totalReturn.value;
  // Independent errors add in squares: half-widths of 3 % and 4 % allow a difference of 5 %, not 7
  // %.
  const double allowed = std::hypot(game.HalfWidth95(), figures.totalReturn.halfWidth);
  // A difference exactly at the limit still agrees. At the 95 % level about one comparison in
  // twenty disagrees by chance even when the true returns are equal, so a single exit status of 1
  // is no proof of a mismatch.
  const bool agrees = std::abs(difference) <= allowed;

  out << play.scene << " in game, bet " << play.bet << " per line (" << game.stakeGC
      << " GC a spin), seed " << play.seed << "\n";
  out << "  paid spins           " << game.spins << " (" << game.freeSpinRuns
      << " free-spin features, " << std::fixed << std::setprecision(0) << game.gameSeconds
      << " s of game time)\n";
  out << "  staked / paid        " << game.staked << " / " << game.paid << " GC\n";
  out << "  return in game       " << Percent(game.ReturnToPlayer()) << " +/- "
      << Percent(game.HalfWidth95()) << "\n";
  out << "  return of run        " << Percent(figures.totalReturn.value) << " +/- "
      << Percent(figures.totalReturn.halfWidth) << " over " << run.spins << " spins\n";
  out << "  agreement            " << (agrees ? "agrees" : "DISAGREES") << " (difference "
      << Percent(difference) << ", allowed " << Percent(allowed) << ")\n";

  // The text is already printed here, so a failed write still leaves the result on the output.
  // Returns are stored as fractions, not per cent.
  if (auto path = args.Value("json")) {
    nlohmann::ordered_json j;
    j["theme"] = themes.front()->key;
    j["bet"] = play.bet;
    j["seed"] = play.seed;
    j["spins"] = game.spins;
    j["freeSpinRuns"] = game.freeSpinRuns;
    j["staked"] = game.staked;
    j["paid"] = game.paid;
    j["returnInGame"] = game.ReturnToPlayer();
    j["returnInGameHalfWidth"] = game.HalfWidth95();
    j["returnOfRun"] = figures.totalReturn.value;
    j["returnOfRunHalfWidth"] = figures.totalReturn.halfWidth;
    j["agrees"] = agrees;
    std::ofstream file(*path);
    file << j.dump(2) << "\n";
    if (!file) throw std::runtime_error("cannot write " + *path);
  }
  return agrees ? 0 : 1;
}

}  // namespace Game::Slotsim
