/*
 * Builds a theme's PAR sheet and writes it as one Markdown file with CSV files beside it.
 * BuildParSheet first enumerates the base game exactly, then adds the feature values that can be
 * computed exactly, and finally simulates the whole game, from which the return ranges are
 * derived. WriteParSheet turns that result into Table objects, each holding the same rows at full
 * precision for CSV and rounded for Markdown. Returns and shares are kept as fractions and
 * multiplied by 100 only when they are formatted.
 */
#include "tools/slotsim/ParSheet.h"

// Index: building the sheet; table rows; Markdown; CSV files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

#include "game/math/BurgerFeature.h"
#include "tools/slotsim/BaseSpin.h"

namespace Game::Slotsim {
namespace {

// Two-sided normal points for 90, 95 and 99 %.
constexpr std::array<double, 3> kZ = {1.6448536269514722, kZ95, 2.5758293035489004};
// Runs parallel to kZ: entry i names the confidence level of point i, and RangeTable relies on the
// shared order.
constexpr std::array<const char*, 3> kLevels = {"90 %", "95 %", "99 %"};

// ---- building the sheet ----------------------------------------------------------------------

std::vector<ReturnRange> Ranges(const Figures& whole) {
  // Yields five rows, for 1000, 10000, 100000, 1000000 and 10000000 spins.
  std::vector<ReturnRange> out;
  for (int64_t n = 1000; n <= 10000000; n *= 10) {
    ReturnRange r;
    r.spins = n;
    for (size_t i = 0; i < kZ.size(); ++i) {
      // The deviation of a mean shrinks with the square root of the number of spins. With a
      // volatility of 10 stakes and 10000 spins, the 95 % half-width is 1.96 x 10 / 100 = 0.196,
      // or 19.6 percentage points either way.
      const double half = kZ[i] * whole.volatility / std::sqrt(static_cast<double>(n));
      r.low[i] = whole.totalReturn.value - half;
      r.high[i] = whole.totalReturn.value + half;
    }
    out.push_back(r);
  }
  return out;
}

// Adapts the sheet's progress callback to the enumeration's signature by fixing the step name and
// converting the unsigned counts.
ExactProgressFn Step(const ParProgressFn& progress, std::string name) {
  // An empty callback must stay empty: a wrapper around it would look callable and throw
  // std::bad_function_call when used.
  if (!progress) return {};
  // Both values are captured by copy, so the returned function stays valid after this call's
  // arguments are gone.
  return [progress, name](uint64_t done, uint64_t total, double s) {
    progress(name, static_cast<int64_t>(done), static_cast<int64_t>(total), s);
  };
}

// ---- formatting ------------------------------------------------------------------------------

std::string Fmt(const char* format, double v) {
  // The format must consume exactly one double. snprintf cuts longer text at 63 characters and
  // still terminates it.
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}
// Full precision for the CSV files, so sums can be checked against the enumeration.
std::string Full(double v) {
  // 17 significant digits are enough to read back the identical double.
  return Fmt("%.17g", v);
}
// Takes a fraction, so 0.95 becomes "95.000000"; callers must not multiply by 100 first.
std::string Percent(double v) {
  return Fmt("%.6f", 100 * v);
}
// Odds below 1000 keep two decimals and longer ones none: 0.004 gives "250.00" and 0.0005 gives
// "2000". Zero is caught first because it has no finite reciprocal.
std::string OneIn(double p) {
  if (p <= 0) return "never";
  return 1 / p < 1000 ? Fmt("%.2f", 1 / p) : Fmt("%.0f", 1 / p);
}
// A code without a name is shown as its number, so a row never loses its label.
std::string Name(const ThemeMath& t, int32_t code) {
  const std::string_view n = CodeName(t.spec->id, code);
  return n.empty() ? std::to_string(code) : std::string(n);
}
std::string DisplayName(ThemeId id) {
  switch (id) {
    case ThemeId::FiestaParade:
      return "FiestaParade";
    case ThemeId::BrewHaul:
      return "BrewHaul";
    case ThemeId::GrillKing:
      return "GrillKing";
  }
  // Reached only by a value outside the enumerators handled above. Leaving out a default label
  // lets compilers warn when a new theme has no case.
  return "";
}
// Line wins read like "3 x NAME with wilds". A scatter kind takes its name from the theme's rules,
// and its symbol and withWilds fields are ignored.
std::string KindName(const ThemeMath& t, const WinKind& k) {
  if (k.scatter) return std::to_string(k.count) + " x " + Name(t, t.spec->rules.scatterCode);
  return std::to_string(k.count) + " x " + Name(t, k.symbol) + (k.withWilds ? " with wilds" : "");
}

// A table written both ways: Markdown rows in the sheet and a CSV file beside it.
struct Table {
  // Also the key by which WriteParSheet looks a table up for its Markdown section.
  std::string file;  // CSV name suffix, e.g. "wins"
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> csv;  // full precision
  std::vector<std::vector<std::string>> md;   // as printed
  // Adding both forms together keeps row i of csv and row i of md about the same thing. Each must
  // have one cell per header column, in header order, since the writers do not check the count.
  void Row(std::vector<std::string> csvRow, std::vector<std::string> mdRow) {
    csv.push_back(std::move(csvRow));
    md.push_back(std::move(mdRow));
  }
};

// Quotes a field only if it holds a comma, a quote or a line feed, and doubles the quotes inside
// it: a,"b" is written as "a,""b""".
std::string CsvField(const std::string& s) {
  if (s.find_first_of(",\"\n") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) q += c == '"' ? std::string("\"\"") : std::string(1, c);
  return q + "\"";
}

// Cells are written unescaped, so they must not contain a pipe or a line break, which would split
// the row.
void WriteMarkdownTable(std::ostream& out, const Table& t) {
  out << "|";
  for (const auto& h : t.header) out << " " << h << " |";
  out << "\n|";
  // The first column holds labels and is left-aligned; the others are right-aligned so that digits
  // line up.
  for (size_t i = 0; i < t.header.size(); ++i) out << (i == 0 ? " --- |" : " ---: |");
  out << "\n";
  for (const auto& row : t.md) {
    out << "|";
    for (const auto& c : row) out << " " << c << " |";
    out << "\n";
  }
  out << "\n";
}

void WriteCsv(const std::filesystem::path& path, const Table& t) {
  std::ofstream f(path);
  for (size_t i = 0; i < t.header.size(); ++i) f << (i ? "," : "") << CsvField(t.header[i]);
  f << "\n";
  for (const auto& row : t.csv) {
    for (size_t i = 0; i < row.size(); ++i) f << (i ? "," : "") << CsvField(row[i]);
    f << "\n";
  }
  // A failed open or insertion leaves the stream's error state set, so this one test after the
  // last row sees either.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

// ---- table rows ------------------------------------------------------------------------------

Table StripTable(const ThemeMath& t) {
  Table table{"strips", {"symbol"}, {}, {}};
  for (size_t r = 0; r < t.strips.size(); ++r)
    table.header.push_back("reel " + std::to_string(r + 1));
  table.header.push_back("total");
  // The union over all reels, sorted by code: a symbol missing from one reel still gets a row,
  // with 0 in that column.
  std::set<int32_t> codes;
  for (const auto& strip : t.strips) codes.insert(strip.begin(), strip.end());
  for (int32_t code : codes) {
    std::vector<std::string> row{Name(t, code)};
    int64_t total = 0;
    for (const auto& strip : t.strips) {
      const auto n = std::count(strip.begin(), strip.end(), code);
      total += n;
      row.push_back(std::to_string(n));
    }
    row.push_back(std::to_string(total));
    table.Row(row, row);
  }
  // The closing row gives the strip lengths. Each stop was counted under exactly one code, so the
  // counts in a column add up to the length below them.
  std::vector<std::string> lengths{"length"};
  int64_t total = 0;
  for (const auto& strip : t.strips) {
    total += static_cast<int64_t>(strip.size());
    lengths.push_back(std::to_string(strip.size()));
  }
  lengths.push_back(std::to_string(total));
  table.Row(lengths, lengths);
  return table;
}

// A theme without placeholders yields a table with headers only, for which WriteParSheet writes
// neither a CSV file nor a section.
Table ReplacementTable(const ThemeMath& t) {
  Table table{"replacements", {"placeholder", "becomes", "weight", "probability"}, {}, {}};
  for (const auto& p : t.placeholders) {
    // Held as a double so that the divisions below are not integer ones: weights 1 and 3 give 0.25
    // and 0.75.
    const double sum = p.weights.Total();
    for (const auto& e : p.weights.Positive()) {
      table.Row(
          {Name(t, p.symbol), Name(t, e.symbol), std::to_string(e.weight), Full(e.weight / sum)},
          {Name(t, p.symbol), Name(t, e.symbol), std::to_string(e.weight),
           Fmt("%.4f", e.weight / sum)});
    }
  }
  return table;
}

// Besides the rows, hands back the sum of their shares through shareSum, which the summary prints
// next to the base game return.
Table WinTable(const ParSheet& s, double& shareSum) {
  const ThemeMath& t = *s.theme;
  Table table{"wins",
              {"win", "symbol", "count", "with wilds", "scatter", "wins per cycle", "per spin",
               "1 in", "pays x stake", "share of return %"},
              {},
              {}};
  shareSum = 0;
  for (const auto& e : s.breakdown.entries) {
    if (e.wins == 0) continue;
    shareSum += e.share;
    const std::string symbol =
        e.kind.scatter ? Name(t, t.spec->rules.scatterCode) : Name(t, e.kind.symbol);
    const std::string wilds = e.kind.withWilds ? "yes" : "no";
    const std::string scatter = e.kind.scatter ? "yes" : "no";
    // Where the odds are undefined the CSV gets 0, keeping the column numeric, while the Markdown
    // says "never". Full needs the share multiplied by 100, whereas Percent does that itself.
    table.Row({KindName(t, e.kind), symbol, std::to_string(e.kind.count), wilds, scatter,
               std::to_string(e.wins), Full(e.perSpin), Full(e.perSpin > 0 ? 1 / e.perSpin : 0),
               Full(e.payX), Full(100 * e.share)},
              {KindName(t, e.kind), symbol, std::to_string(e.kind.count), wilds, scatter,
               std::to_string(e.wins), Fmt("%.8f", e.perSpin), OneIn(e.perSpin),
               Fmt("%.3f", e.payX), Percent(e.share)});
  }
  return table;
}

// Counts spins where WinTable counts wins: a spin with two line wins adds two there but only one
// here, under the larger.
Table BestTable(const ParSheet& s) {
  const ThemeMath& t = *s.theme;
  Table table{
      "best-wins", {"largest win of the spin", "combinations", "probability", "1 in"}, {}, {}};
  table.Row({"no win", std::to_string(s.breakdown.noWin), Full(s.breakdown.noWinProbability),
             Full(s.breakdown.noWinProbability > 0 ? 1 / s.breakdown.noWinProbability : 0)},
            {"no win", std::to_string(s.breakdown.noWin), Fmt("%.8f", s.breakdown.noWinProbability),
             OneIn(s.breakdown.noWinProbability)});
  for (const auto& e : s.breakdown.entries) {
    // A kind can win and still never be the largest win of its spin; it then appears in WinTable
    // only.
    if (e.bestOf == 0) continue;
    table.Row({KindName(t, e.kind), std::to_string(e.bestOf), Full(e.bestProbability),
               Full(e.bestProbability > 0 ? 1 / e.bestProbability : 0)},
              {KindName(t, e.kind), std::to_string(e.bestOf), Fmt("%.8f", e.bestProbability),
               OneIn(e.bestProbability)});
  }
  return table;
}

Table ScatterTable(const ParSheet& s) {
  Table table{"scatters",
              {"scatters anywhere", "combinations", "probability", "1 in", "unlocks free spins"},
              {},
              {}};
  // The index is the number of scatters showing, so k also serves as the row label and is compared
  // with the unlock threshold. Counts that no combination produces are left out.
  for (size_t k = 0; k < s.breakdown.scatterSpins.size(); ++k) {
    const uint64_t n = s.breakdown.scatterSpins[k];
    if (n == 0) continue;
    const double p = s.breakdown.scatterProbability[k];
    const std::string unlocks = k >= Game::Math::SlotRules::kScattersToUnlock ? "yes" : "no";
    table.Row({std::to_string(k), std::to_string(n), Full(p), Full(p > 0 ? 1 / p : 0), unlocks},
              {std::to_string(k), std::to_string(n), Fmt("%.8f", p), OneIn(p), unlocks});
  }
  return table;
}

// Gathers feature values of different origin, and the last column tells them apart: "exact" for
// computed ones, "data" for those read from the theme and "simulated" for those measured in the
// run.
Table FeatureTable(const ParSheet& s) {
  const ThemeMath& t = *s.theme;
  const double stake = static_cast<double>(s.stake);
  Table table{"features",
              {"feature", "how", "chosen / reached", "average value x stake", "source"},
              {},
              {}};
  // The body reads t.fp, so fpOptions must be empty for a theme without that data. It is also
  // empty when the options are left to the simulation.
  for (const FPOptionValue& v : s.fpOptions) {
    // Indexes below kFixedOptions are the fixed options; those from there on are outcomes of the
    // mystery option.
    const bool mystery = v.index >= t.fp->info.kFixedOptions;
    const std::string name = (mystery ? "mystery outcome #" : "option #") +
                             std::to_string(v.index) + " x" + std::to_string(v.multiplier);
    const std::string how = Fmt("%.3f", v.spinsPerRun) + " spins, " + Fmt("%.4f", v.returnPerSpin) +
                            " per spin, retrigger 1 in " + OneIn(v.retrigger);
    // Each fixed option counts as chosen a quarter of the time, and the mystery option's quarter
    // is split evenly among its outcomes: with five of them, 0.25 / 5 = 0.05 each.
    const std::string chosen =
        mystery ? Fmt("%.4f", 0.25 / static_cast<double>(t.fp->info.MysteryOptions().size()))
                : "0.25";
    table.Row({name, how, chosen, Full(v.runValue), "exact"},
              {name, how, chosen, Fmt("%.3f", v.runValue), "exact"});
  }
  if (t.bh) {
    for (const auto& tier : t.bh->tiers) {
      const std::string name = "meter tier from " + std::to_string(tier.minWild) + " wilds";
      const std::string value = std::to_string(tier.jackpotMultuplier);
      table.Row({name, "pays x total bet", "", value, "data"},
                {name, "pays x total bet", "", value, "data"});
    }
  }
  if (s.burger) {
    // The jackpot is a fixed GC amount, so it is worth fewer stakes at a higher bet: 1000 GC would
    // be 20 stakes of 50 but only 10 of 100.
    const double jackpot = static_cast<double>(Game::Math::BurgerFeature::kJackpotGC) / stake;
    table.Row({"burger jackpot", Full(s.burger->spinsPerRun) + " spins per run",
               Full(s.burger->jackpot), Full(jackpot), "exact"},
              {"burger jackpot", Fmt("%.3f", s.burger->spinsPerRun) + " spins per run",
               OneIn(s.burger->jackpot) + " runs", Fmt("%.0f", jackpot), "exact"});
  }
  const auto& tot = s.run.totals;
  const double runs = static_cast<double>(tot.features);
  // Testing t.fp first ends the loop at once for other themes, before the pointer is used. The
  // kMaxOptions limit keeps i inside the per-option totals.
  for (int i = 0; t.fp && i < t.fp->info.OptionCount() && i < kMaxOptions; ++i) {
    if (tot.optionRuns[i] == 0) continue;
    const double value =
        static_cast<double>(tot.optionWin[i]) / static_cast<double>(tot.optionRuns[i]) / stake;
    const std::string name = "option #" + std::to_string(i) + " (played)";
    const std::string chosen = runs > 0 ? Full(static_cast<double>(tot.optionRuns[i]) / runs) : "0";
    // The full-precision text is parsed back here so that the Markdown can show the same share
    // with four decimals.
    table.Row({name, "", chosen, Full(value), "simulated"},
              {name, std::to_string(tot.optionRuns[i]) + " runs", Fmt("%.4f", std::stod(chosen)),
               Fmt("%.3f", value), "simulated"});
  }
  // Mean GC per run, converted to stakes: 30000 GC over 10 runs at a stake of 50 gives 60. Without
  // a run it is 0 instead of a division by zero.
  const double value = runs > 0 ? static_cast<double>(tot.featureWin) / runs / stake : 0;
  const std::string how = Fmt("%.3f", s.whole.spinsPerFeature) + " spins per run";
  // Added for every theme, so this table always has at least one row.
  table.Row({"free-spin run (all)", how, Full(s.whole.freeSpinFrequency), Full(value), "simulated"},
            {"free-spin run (all)", how, "1 in " + OneIn(s.whole.freeSpinFrequency) + " spins",
             Fmt("%.3f", value), "simulated"});
  return table;
}

// Two columns per level, low then high, in the order in which the loop below appends the values.
Table RangeTable(const ParSheet& s) {
  Table table{"ranges", {"spins"}, {}, {}};
  for (const char* level : kLevels) {
    table.header.push_back(std::string(level) + " low %");
    table.header.push_back(std::string(level) + " high %");
  }
  for (const ReturnRange& r : s.ranges) {
    std::vector<std::string> csv{std::to_string(r.spins)}, md{std::to_string(r.spins)};
    for (size_t i = 0; i < kZ.size(); ++i) {
      csv.push_back(Full(100 * r.low[i]));
      csv.push_back(Full(100 * r.high[i]));
      md.push_back(Fmt("%.2f", 100 * r.low[i]));
      md.push_back(Fmt("%.2f", 100 * r.high[i]));
    }
    table.Row(csv, md);
  }
  return table;
}

}  // namespace

// The 90 % half-width for a single spin, in stakes: a volatility of 10 gives about 16.4. Dividing
// it by the square root of n gives the half-width of the mean over n spins.
double ParSheet::VolatilityIndex() const {
  return kZ[0] * whole.volatility;
}

ParSheet BuildParSheet(const ThemeMath& theme, const ParOptions& options,
                       const ParProgressFn& progress) {
  // Checked first, so a wrong bet fails before any enumeration starts.
  if (!theme.HasBet(options.bet)) throw std::invalid_argument("not a bet step of the theme");
  ParSheet s;
  // Only the address is kept, and WriteParSheet reads through it, so the theme must outlive the
  // sheet.
  s.theme = &theme;
  s.bet = options.bet;
  const BaseSpin spin(theme);
  s.stake = spin.Evaluator().TotalBet(options.bet);
  ExactOptions o;
  o.bet = options.bet;
  o.threads = options.threads;
  // Asks the base enumeration to fill the sheet's breakdown as well, from which the win, best-win
  // and scatter tables are made.
  o.breakdown = &s.breakdown;
  s.base = ExactBaseFigures(spin, o, Step(progress, "base game"));
  // The same options object is reused for the feature options, which must not write into the base
  // game's breakdown.
  o.breakdown = nullptr;
  if (options.exactOptions) {
    s.fpOptions = ExactFPOptions(
        spin, o, [&](int i) { return Step(progress, "option " + std::to_string(i)); });
  }
  if (theme.gk) s.burger = ComputeBurgerOdds(theme, options.bet);
  RunOptions r;
  r.spins = options.spins;
  r.threads = options.threads;
  r.seed = options.seed;
  r.bet = options.bet;
  ProgressFn simProgress;
  if (progress) {
    // RunPar compares this step name to label its bar in spins rather than combinations, so the
    // two texts must stay equal.
    simProgress = [&progress](int64_t done, int64_t total, double sec) {
      progress("whole game", done, total, sec);
    };
  }
  s.run = RunSimulation(theme, r, simProgress);
  s.whole = ComputeFigures(s.run);
  // Needs the return and volatility that ComputeFigures has just taken from the simulated run.
  s.ranges = Ranges(s.whole);
  return s;
}

std::vector<std::filesystem::path> WriteParSheet(const ParSheet& s,
                                                 const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  const ThemeMath& t = *s.theme;
  const std::string key(t.spec->key);
  double shareSum = 0;
  // WinTable sets shareSum while this list is built, so the sum is ready when the summary is
  // written.
  const std::vector<Table> tables = {StripTable(t), ReplacementTable(t), WinTable(s, shareSum),
                                     BestTable(s),  ScatterTable(s),     FeatureTable(s),
                                     RangeTable(s)};
  std::vector<std::filesystem::path> written;
  for (const Table& table : tables) {
    // A table with headers only gets no CSV file.
    if (table.csv.empty()) continue;
    const auto path = dir / ("par-" + key + "-" + table.file + ".csv");
    WriteCsv(path, table);
    written.push_back(path);
  }
  // The result is dereferenced without a check, so the name must be the file key of one of the
  // tables above. The reference points into that vector.
  auto find = [&](const std::string& file) -> const Table& {
    return *std::find_if(tables.begin(), tables.end(),
                         [&](const Table& x) { return x.file == file; });
  };

  // The text is composed in memory, so the Markdown file is opened only once its whole content
  // exists.
  std::ostringstream md;
  md << "# PAR sheet: " << DisplayName(t.spec->id) << " (" << key << ")\n\n";
  md << "Bet " << s.bet << " per line on " << t.lines.Count() << " lines: " << s.stake
     << " GC a paid spin. Amounts are in stakes (multiples of that). The base game is enumerated "
        "exactly over "
     << s.base.outcomes << " replacement outcome(s) and " << s.base.combinations
     << " stop combinations; what the enumeration cannot reach is simulated over "
     << s.run.totals.rounds << " paid spins (seed " << s.run.options.seed << ").\n\n";
  md << "## Summary\n\n";
  md << "| figure | value | source |\n| --- | ---: | --- |\n";
  md << "| base game return | " << Percent(s.base.returnToPlayer) << " % | exact |\n";
  md << "| sum of the win shares below | " << Percent(shareSum) << " % | exact |\n";
  md << "| base hit frequency | " << Percent(s.base.hitFrequency) << " % (1 in "
     << OneIn(s.base.hitFrequency) << ") | exact |\n";
  md << "| free spins unlocked | 1 in " << OneIn(s.base.triggerRate) << " spins | exact |\n";
  md << "| base volatility (deviation per spin) | " << Fmt("%.3f", s.base.Volatility())
     << " | exact |\n";
  md << "| largest base win | " << Fmt("%.1f", s.base.maxWin) << " | exact |\n";
  md << "| whole-game return | " << Fmt("%.4f", 100 * s.whole.totalReturn.value) << " % ± "
     << Fmt("%.4f", 100 * s.whole.totalReturn.halfWidth) << " (95 %) | simulated |\n";
  md << "| feature return | " << Fmt("%.4f", 100 * s.whole.featureReturn.value) << " % ± "
     << Fmt("%.4f", 100 * s.whole.featureReturn.halfWidth) << " | simulated |\n";
  md << "| whole-game hit frequency | " << Fmt("%.4f", 100 * s.whole.hitFrequency)
     << " % | simulated |\n";
  md << "| volatility (deviation per paid spin) | " << Fmt("%.3f", s.whole.volatility)
     << " | simulated |\n";
  md << "| volatility index (90 %) | " << Fmt("%.3f", s.VolatilityIndex()) << " | simulated |\n";
  md << "| largest round win | " << Fmt("%.1f", s.whole.largestWin) << " | simulated |\n\n";

  md << "## Reel strips (symbols per reel)\n\n";
  WriteMarkdownTable(md, find("strips"));
  if (!t.placeholders.empty()) {
    md << "Placeholders are replaced before the reels are read:\n\n";
    WriteMarkdownTable(md, find("replacements"));
  }
  md << "## Wins of the base game\n\nEvery line win (summed over the lines) and scatter pay, by "
        "symbol and run length, with and without wilds among its cells. The shares add up to the "
        "base game return.\n\n";
  WriteMarkdownTable(md, find("wins"));
  md << "## Spins by their largest win\n\nEach stop combination once, by its largest single "
        "win; the combinations add up to the cycle ("
     << s.base.combinations << ").\n\n";
  WriteMarkdownTable(md, find("best-wins"));
  md << "## Scatters\n\n";
  WriteMarkdownTable(md, find("scatters"));
  md << "## Free-spin feature\n\n";
  WriteMarkdownTable(md, find("features"));
  md << "## Return ranges\n\nThe whole game's observed return after a number of paid spins lies "
        "in these ranges with the given confidence (normal approximation around "
     << Fmt("%.4f", 100 * s.whole.totalReturn.value) << " % with deviation "
     << Fmt("%.3f", s.whole.volatility) << " per spin).\n\n";
  WriteMarkdownTable(md, find("ranges"));

  const auto mdPath = dir / ("par-" + key + ".md");
  std::ofstream f(mdPath);
  f << md.str();
  if (!f) throw std::runtime_error("cannot write " + mdPath.string());
  // Written last but put first, so that callers list the sheet itself ahead of its CSV files.
  written.insert(written.begin(), mdPath);
  return written;
}

}  // namespace Game::Slotsim
