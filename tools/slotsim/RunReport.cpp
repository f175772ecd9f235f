/*
 * Renders finished runs as console text, JSON, SVG charts and a Markdown report. Each renderer
 * reads a RunResult together with the Figures computed from it and changes neither. Values stay
 * fractions or stake multiples until they are formatted; the text shows per cent while the JSON
 * keeps the fractions. WriteReport ties the parts together: it computes the figures again, reuses
 * PrintRun for the text blocks and saves two charts per run beside report.md.
 */
#include "tools/slotsim/RunReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace Game::Slotsim {
namespace {
// Indexed like tierSpins and tierShare, so the order must match theirs. The loops over tiers start
// at 1 and leave out "none".
const char* kTierNames[4] = {"none", "big", "mega", "epic"};

// The format must hold exactly one conversion for a double. Text beyond 63 characters is cut off.
std::string Fmt(const char* format, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, v);
  return buf;
}

// Takes a fraction: 0.125 prints as "12.50 %".
std::string Pct(double v) { return Fmt("%.2f %%", 100 * v); }

// 12,345,678
std::string Grouped(int64_t v) {
  const std::string digits = std::to_string(v < 0 ? -v : v);
  std::string s = v < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes before a digit when the digits left, this one included, are a multiple of
    // three. "1234567" gets them at i = 1 (6 left) and i = 4 (3 left), giving "1,234,567"; i > 0
    // prevents a leading comma for "123456".
    if (i > 0 && (digits.size() - i) % 3 == 0) s += ',';
    s += digits[i];
  }
  return s;
}

std::string OneIn(double share) {
  // A share of 0.004 gives 1 / 0.004 = 250, so "1 in 250". A share of zero has no inverse and gets
  // words instead.
  return share > 0 ? "1 in " + Grouped(std::llround(1 / share)) : "none seen";
}

std::string ThemeName(const RunResult& run) {
  switch (run.theme->spec->id) {
    case ThemeId::FiestaParade:
      return "FiestaParade";
    case ThemeId::BrewHaul:
      return "BrewHaul";
    case ThemeId::GrillKing:
      return "GrillKing";
  }
  return "";
}

// A value of 0.95 with half-width 0.01 prints "95.00 % ± 1.00  [94.00, 96.00]".
std::string Interval(const Estimate& e) {
  return Pct(e.value) + " ± " + Fmt("%.2f", 100 * e.halfWidth) + "  [" +
         Fmt("%.2f", 100 * e.Low()) + ", " + Fmt("%.2f", 100 * e.High()) + "]";
}

// Stores the two ends of the interval, not the half-width.
nlohmann::ordered_json EstimateJson(const Estimate& e) {
  return {{"value", e.value}, {"low", e.Low()}, {"high", e.High()}};
}

void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream f(path);
  f << text;
  // A failed open leaves the stream in a failed state and the write does nothing, so this one
  // check covers both.
  if (!f) throw std::runtime_error("cannot write " + path.string());
}
}  // namespace

// Bucket 0 is no win at all and bucket 1 a win below one stake. From there bucket i includes its
// lower bound kBucketBounds[i - 1] and excludes its upper bound kBucketBounds[i], except for the
// last, which is open at the top.
std::string BucketLabel(int i) {
  if (i == 0) return "0";
  if (i == 1) return "(0, 1)";
  if (i == kBuckets - 1) return std::to_string(kBucketBounds[i - 1]) + "+";
  return "[" + std::to_string(kBucketBounds[i - 1]) + ", " + std::to_string(kBucketBounds[i]) + ")";
}

// Serves both the console and the code block of the Markdown report, so a change of layout shows
// in both.
void PrintRun(std::ostream& out, const RunResult& run, const Figures& f) {
  const RunOptions& o = run.options;
  out << ThemeName(run) << " (" << run.theme->spec->key << ") at bet " << o.bet
      << " per line, stake " << Grouped(run.stake) << " GC: " << Grouped(f.spins)
      << " spins, seed " << o.seed << ", " << o.threads << " threads, "
      << Fmt("%.2f", run.seconds) << " s ("
      << Fmt("%.1f", run.seconds > 0 ? static_cast<double>(f.spins) / run.seconds / 1e6 : 0)
      << "M spins/s)\n";
  out << "  total return     " << Interval(f.totalReturn) << "\n";
  out << "  base return      " << Interval(f.baseReturn) << "\n";
  out << "  feature return   " << Interval(f.featureReturn);
  // This part is already contained in the feature return, so it stands in brackets and must not be
  // added to it.
  if (f.bonusReturn > 0) out << "  (paid outside spins " << Pct(f.bonusReturn) << ")";
  out << "\n";
  out << "  hit frequency    " << Pct(f.hitFrequency) << " of base spins\n";
  // The frequency is inverted for reading: 0.005 runs per paid spin becomes "1 in 200 spins".
  out << "  free spins       " << OneIn(f.freeSpinFrequency) << " spins, "
      << Fmt("%.2f", f.spinsPerFeature) << " free spins per run";
  if (run.totals.cappedRuns > 0) out << ", " << run.totals.cappedRuns << " runs capped";
  out << "\n";
  out << "  average win      " << Fmt("%.2f", f.averageWin) << " x stake (spins that won)\n";
  out << "  largest win      " << Fmt("%.1f", f.largestWin) << " x stake (" << Grouped(f.largestWinGC)
      << " GC)\n";
  out << "  volatility       " << Fmt("%.2f", f.volatility)
      << " (standard deviation of the win per spin, in stakes)\n";
  out << "  win tiers        ";
  for (int t = 1; t < 4; ++t) {
    out << kTierNames[t] << " " << Grouped(f.tierSpins[t]) << " (" << OneIn(f.tierShare[t]) << ")"
        << (t < 3 ? ", " : " spins shown\n");
  }
  out << "  five of a kind   " << OneIn(f.fiveOfKindShare) << " spins shown\n";
  if (run.theme->fp) {
    out << "  options          ";
    // The second limit keeps i below kMaxOptions whatever number of options the theme has.
    for (int i = 0; i < run.theme->fp->info.OptionCount() && i < kMaxOptions; ++i) {
      const int64_t runs = run.totals.optionRuns[i];
      // An option that was never played has no average, and its count would be a zero divisor
      // below.
      if (runs == 0) continue;
      out << "#" << i << " x" << run.theme->fp->info.Option(i).multiplier << ": "
          << Fmt("%.1f", static_cast<double>(run.totals.optionWin[i]) /
                             static_cast<double>(runs) / static_cast<double>(run.stake))
          << " per run  ";
    }
    out << "\n";
  }
  out << "  wins by stake multiple:\n";
  for (int i = 0; i < kBuckets; ++i) {
    if (run.totals.buckets[i] == 0) continue;
    // Pads the label to 18 columns; the limit of 17 leaves at least one blank after a long label
    // and keeps the unsigned subtraction from wrapping. "[100, 200)" has 10 characters and gets 8
    // blanks.
    out << "    " << BucketLabel(i) << std::string(18 - std::min<size_t>(17, BucketLabel(i).size()), ' ')
        << Fmt("%9.5f %%", 100 * f.distribution[i]) << "  (" << Grouped(run.totals.buckets[i])
        << ")\n";
  }
}

// The ordered JSON type keeps the keys in the order they are set here.
nlohmann::ordered_json RunJson(const RunResult& run, const Figures& f) {
  const RunOptions& o = run.options;
  nlohmann::ordered_json j;
  j["theme"] = run.theme->spec->key;
  j["bet"] = o.bet;
  j["stake"] = run.stake;
  j["spins"] = f.spins;
  j["seed"] = o.seed;
  j["threads"] = o.threads;
  j["seconds"] = run.seconds;
  j["totalReturn"] = EstimateJson(f.totalReturn);
  j["baseReturn"] = EstimateJson(f.baseReturn);
  j["featureReturn"] = EstimateJson(f.featureReturn);
  j["bonusReturn"] = f.bonusReturn;
  j["hitFrequency"] = f.hitFrequency;
  j["freeSpinFrequency"] = f.freeSpinFrequency;
  // 0 stands for no free-spin run seen, since the inverse would not exist.
  j["freeSpinsEvery"] = f.freeSpinFrequency > 0 ? 1 / f.freeSpinFrequency : 0;
  j["freeSpinRuns"] = run.totals.features;
  j["spinsPerFeature"] = f.spinsPerFeature;
  j["cappedRuns"] = run.totals.cappedRuns;
  j["longestRun"] = run.totals.maxRunSpins;
  j["averageWin"] = f.averageWin;
  j["largestWin"] = f.largestWin;
  j["largestWinGC"] = f.largestWinGC;
  j["volatility"] = f.volatility;
  j["bonusPays"] = run.totals.bonusPays;
  auto tiers = nlohmann::ordered_json::object();
  for (int t = 1; t < 4; ++t) {
    tiers[kTierNames[t]] = {{"spins", f.tierSpins[t]}, {"share", f.tierShare[t]}};
  }
  j["winTiers"] = tiers;
  j["fiveOfKindShare"] = f.fiveOfKindShare;
  auto dist = nlohmann::ordered_json::array();
  // Empty buckets are kept, unlike in the printed list, so the array has kBuckets entries for
  // every run.
  for (int i = 0; i < kBuckets; ++i) {
    dist.push_back({{"stakes", BucketLabel(i)},
                    {"from", i == 0 ? 0 : kBucketBounds[i - 1]},
                    {"rounds", run.totals.buckets[i]},
                    {"share", f.distribution[i]}});
  }
  j["distribution"] = dist;
  if (run.theme->fp) {
    auto options = nlohmann::ordered_json::array();
    for (int i = 0; i < run.theme->fp->info.OptionCount() && i < kMaxOptions; ++i) {
      // Options without runs are listed too, with an average win of 0 in place of a division by
      // zero.
      const double runs = static_cast<double>(run.totals.optionRuns[i]);
      options.push_back({{"index", i},
                         {"multiplier", run.theme->fp->info.Option(i).multiplier},
                         {"runs", run.totals.optionRuns[i]},
                         {"averageWin", runs > 0 ? static_cast<double>(run.totals.optionWin[i]) /
                                                       runs / static_cast<double>(run.stake)
                                                 : 0.0}});
    }
    j["options"] = options;
  }
  auto conv = nlohmann::ordered_json::array();
  // Each point becomes a pair: spins played, then the return up to there.
  for (const auto& p : run.convergence) conv.push_back({p.rounds, p.returnToPlayer});
  j["convergence"] = conv;
  return j;
}

// Draws one bar per win bucket on a logarithmic scale, so that rare large wins stay visible next
// to the common outcomes.
std::string DistributionSvg(const RunResult& run, const Figures& f) {
  constexpr int kW = 760, kH = 360, kLeft = 70, kRight = 20, kTop = 40, kBottom = 90;
  const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  // Log scale from 1e-9 (or the smallest share seen) to 1.
  double minShare = 1;
  for (int i = 0; i < kBuckets; ++i) {
    // Empty buckets are left out because zero has no logarithm.
    if (f.distribution[i] > 0) minShare = std::min(minShare, f.distribution[i]);
  }
  // Rounding down to a whole decade puts the foot of the axis at or below the smallest bar: a
  // share of 0.00003 has the logarithm -4.52, so the axis starts at 1e-5. The limit of 1e-12
  // bounds the number of decades.
  const double lo = std::floor(std::log10(std::max(minShare, 1e-12)));
  // SVG's y grows downwards, hence 1 - v. With lo = -5 and plotH = 230, a share of 1 lands at 40,
  // the foot at 270, and 0.001 has v = 0.4 and lands at 40 + 230 * 0.6 = 178.
  auto y = [&](double share) {
    const double v = (std::log10(share) - lo) / (0 - lo);
    return kTop + plotH * (1 - v);
  };
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH
    << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  s << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  s << "<text x=\"" << kW / 2 << "\" y=\"20\" text-anchor=\"middle\" font-size=\"14\">"
    << ThemeName(run) << ": wins by stake multiple (share of spins, log scale)</text>\n";
  // lo is a whole number, so steps of 1 give one grid line per decade and end exactly at 0, a
  // share of 1.
  for (double e = lo; e <= 0; e += 1) {
    const double yy = y(std::pow(10, e));
    s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << yy << "\" y2=\""
      << yy << "\" stroke=\"#ddd\"/>\n";
    s << "<text x=\"" << kLeft - 6 << "\" y=\"" << yy + 4 << "\" text-anchor=\"end\">1e"
      << static_cast<int>(e) << "</text>\n";
  }
  const double bw = static_cast<double>(plotW) / kBuckets;
  for (int i = 0; i < kBuckets; ++i) {
    const double x = kLeft + i * bw;
    // An empty bucket gets no bar, as y cannot take zero, but its label is still drawn so the
    // columns keep their places.
    if (f.distribution[i] > 0) {
      const double yy = y(f.distribution[i]);
      s << "<rect x=\"" << x + 2 << "\" y=\"" << yy << "\" width=\"" << bw - 4 << "\" height=\""
        << kTop + plotH - yy << "\" fill=\"" << (i == 0 ? "#999" : "#3a7bd5") << "\"><title>"
        << BucketLabel(i) << ": " << f.distribution[i] << "</title></rect>\n";
    }
    s << "<text transform=\"translate(" << x + bw / 2 << "," << kTop + plotH + 10
      << ") rotate(45)\">" << BucketLabel(i) << "</text>\n";
  }
  s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft << "\" y1=\"" << kTop << "\" y2=\""
    << kTop + plotH << "\" stroke=\"black\"/>\n";
  s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << kTop + plotH
    << "\" y2=\"" << kTop + plotH << "\" stroke=\"black\"/>\n";
  s << "</svg>\n";
  return s.str();
}

// Plots the return so far against the spin count on a logarithmic x axis, with the final return
// and the band expected around it.
std::string ConvergenceSvg(const RunResult& run, const Figures& f) {
  constexpr int kW = 760, kH = 360, kLeft = 70, kRight = 20, kTop = 40, kBottom = 50;
  const int plotW = kW - kLeft - kRight, plotH = kH - kTop - kBottom;
  const auto& pts = run.convergence;
  const double x0 = pts.empty() ? 1 : std::log10(static_cast<double>(pts.front().rounds));
  // The tiny offset keeps x1 above x0 when the only point lies at the final spin count; X divides
  // by their difference.
  const double x1 = std::max(x0 + 1e-9, std::log10(static_cast<double>(f.spins)));
  // The band of the final estimate, widened back to each point's spin count.
  const double final = f.totalReturn.value;
  // A half-width shrinks with the root of the spin count, so this product is constant. A
  // half-width of 0.01 after 1,000,000 spins gives 10, and at 10,000 spins the band is 10 / 100 =
  // 0.1.
  const double sigma = f.totalReturn.halfWidth * std::sqrt(static_cast<double>(f.spins));
  // The scale follows the return itself (and the final band); the early band, far wider, is
  // clipped to the plot.
  double lo = final - 2 * f.totalReturn.halfWidth, hi = final + 2 * f.totalReturn.halfWidth;
  // The range takes in every point, so the blue line fits the plot without clipping; only the
  // dashed band uses the clip path.
  for (const auto& p : pts) {
    lo = std::min(lo, p.returnToPlayer);
    hi = std::max(hi, p.returnToPlayer);
  }
  // The minimum of 0.001 keeps hi above lo even when the half-width is 0 and all points equal the
  // final return; Y divides by hi - lo.
  const double pad = std::max(1e-3, (hi - lo) * 0.05);
  lo -= pad;
  hi += pad;
  auto X = [&](double rounds) { return kLeft + plotW * (std::log10(rounds) - x0) / (x1 - x0); };
  auto Y = [&](double v) { return kTop + plotH * (1 - (v - lo) / (hi - lo)); };
  std::ostringstream s;
  s << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kW << "\" height=\"" << kH
    << "\" font-family=\"sans-serif\" font-size=\"11\">\n";
  s << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
  s << "<clipPath id=\"plot\"><rect x=\"" << kLeft << "\" y=\"" << kTop << "\" width=\"" << plotW
    << "\" height=\"" << plotH << "\"/></clipPath>\n";
  s << "<text x=\"" << kW / 2 << "\" y=\"20\" text-anchor=\"middle\" font-size=\"14\">"
    << ThemeName(run) << ": return to player against spins played (log scale)</text>\n";
  for (int k = 0; k <= 5; ++k) {
    const double v = lo + (hi - lo) * k / 5;
    s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << Y(v) << "\" y2=\""
      << Y(v) << "\" stroke=\"#ddd\"/>\n";
    s << "<text x=\"" << kLeft - 6 << "\" y=\"" << Y(v) + 4 << "\" text-anchor=\"end\">"
      << Fmt("%.2f%%", 100 * v) << "</text>\n";
  }
  // Labels stand at whole powers of ten inside the range: a first point at 5,000 spins gives x0 =
  // 3.7, so the first label is 1e4.
  for (double e = std::ceil(x0); e <= x1; e += 1) {
    s << "<text x=\"" << X(std::pow(10, e)) << "\" y=\"" << kTop + plotH + 16
      << "\" text-anchor=\"middle\">1e" << static_cast<int>(e) << "</text>\n";
  }
  if (!pts.empty()) {
    std::ostringstream upper, lower, line;
    // One pass fills three point lists that share their x, so band and line stay aligned.
    for (const auto& p : pts) {
      const double band = sigma / std::sqrt(static_cast<double>(p.rounds));
      const double x = X(static_cast<double>(p.rounds));
      upper << x << "," << Y(final + band) << " ";
      lower << x << "," << Y(final - band) << " ";
      line << x << "," << Y(p.returnToPlayer) << " ";
    }
    s << "<polyline points=\"" << upper.str() << "\" fill=\"none\" stroke=\"#e8a33d\" "
      << "stroke-dasharray=\"4 3\" clip-path=\"url(#plot)\"/>\n";
    s << "<polyline points=\"" << lower.str() << "\" fill=\"none\" stroke=\"#e8a33d\" "
      << "stroke-dasharray=\"4 3\" clip-path=\"url(#plot)\"/>\n";
    s << "<polyline points=\"" << line.str() << "\" fill=\"none\" stroke=\"#3a7bd5\" "
      << "stroke-width=\"1.5\"/>\n";
  }
  s << "<line x1=\"" << kLeft << "\" x2=\"" << kLeft + plotW << "\" y1=\"" << Y(final)
    << "\" y2=\"" << Y(final) << "\" stroke=\"#555\" stroke-dasharray=\"2 2\"/>\n";
  s << "<text x=\"" << kLeft + plotW << "\" y=\"" << kH - 8 << "\" text-anchor=\"end\">"
    << "blue: return so far; dashed: final " << Pct(final) << " with its 95 % band at each "
    << "spin count</text>\n";
  s << "</svg>\n";
  return s.str();
}

// Writes the summary table over all runs first, then a section per run. Existing files of the same
// names are replaced.
void WriteReport(const std::filesystem::path& dir, const std::vector<RunResult>& runs) {
  std::error_code ec;
  // The overload with an error code lets the failure be reported with the directory's name; a
  // directory that already exists is no error.
  std::filesystem::create_directories(dir, ec);
  if (ec) throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
  std::ostringstream md;
  md << "# slotsim run report\n\n";
  md << "Each spin is a paid base spin together with the free-spin run it unlocks. Returns are "
        "in per cent of the stake with 95 % confidence intervals.\n\n";
  md << "| theme | bet | spins | total return | base return | feature return | hit frequency | "
        "free spins | volatility | largest win |\n";
  md << "|---|---|---|---|---|---|---|---|---|---|\n";
  // Filled in the order of runs, so the second loop can use the same index instead of computing
  // the figures again.
  std::vector<Figures> figures;
  for (const RunResult& run : runs) {
    const Figures f = ComputeFigures(run);
    figures.push_back(f);
    md << "| " << ThemeName(run) << " | " << run.options.bet << " | " << Grouped(f.spins) << " | "
       << Interval(f.totalReturn) << " | " << Interval(f.baseReturn) << " | "
       << Interval(f.featureReturn) << " | " << Pct(f.hitFrequency) << " | "
       << OneIn(f.freeSpinFrequency) << " | " << Fmt("%.2f", f.volatility) << " | "
       << Fmt("%.1f", f.largestWin) << " x |\n";
  }
  for (size_t k = 0; k < runs.size(); ++k) {
    const RunResult& run = runs[k];
    const Figures& f = figures[k];
    const std::string key(run.theme->spec->key);
    md << "\n## " << ThemeName(run) << "\n\n```\n";
    // The fence around this text keeps the column alignment that Markdown would otherwise
    // collapse.
    PrintRun(md, run, f);
    md << "```\n\n";
    // The links are relative and must match the names of the files written below. Runs that share
    // a key would overwrite each other's charts.
    md << "![win distribution](" << key << "_distribution.svg)\n\n";
    md << "![return convergence](" << key << "_convergence.svg)\n";
    WriteFile(dir / (key + "_distribution.svg"), DistributionSvg(run, f));
    WriteFile(dir / (key + "_convergence.svg"), ConvergenceSvg(run, f));
  }
  // Written last, so an error while saving a chart leaves no new report that links to it.
  WriteFile(dir / "report.md", md.str());
}

}  // namespace Game::Slotsim
