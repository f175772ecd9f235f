#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "tools/slotsim/Figures.h"
#include "tools/slotsim/Simulation.h"

namespace Game::Slotsim {

// Label of win bucket i in stakes: "0", "(0, 1)", "[1, 2)", ..., "1000000+".
std::string BucketLabel(int i);

// The figures of one run as text lines.
void PrintRun(std::ostream& out, const RunResult& run, const Figures& f);

// The figures of one run as JSON (options, figures, distribution, tiers, convergence).
nlohmann::ordered_json RunJson(const RunResult& run, const Figures& f);

// Writes report.md and per theme <key>_distribution.svg and <key>_convergence.svg into `dir`
// (created when missing). Throws std::runtime_error when a file cannot be written.
void WriteReport(const std::filesystem::path& dir, const std::vector<RunResult>& runs);

// SVG bar chart of the share of rounds per win bucket (log scale).
std::string DistributionSvg(const RunResult& run, const Figures& f);
// SVG line chart of the return after each checkpoint, with the final 95 % band narrowing as
// 1 / sqrt(spins).
std::string ConvergenceSvg(const RunResult& run, const Figures& f);

}  // namespace Game::Slotsim
