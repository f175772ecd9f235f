// The PAR sheet against the exact enumeration of the shipped themes: its win shares add up to
// the base return `exact` prints, and its partition of the stop combinations to the cycle.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "tests/slotsim/CliRun.h"

namespace {

using Game::Slotsim::Testing::CliRun;
using Game::Slotsim::Testing::Slotsim;
using Game::Slotsim::Testing::Slurp;
using Game::Slotsim::Testing::TempPath;

// Rows of a CSV file written by par (no quoted fields in the columns read here).
std::vector<std::vector<std::string>> ReadCsv(const std::filesystem::path& path) {
  // Fields are split at each comma with no handling of quotes. A trailing comma adds no empty last
  // field: "a,b," gives two fields, while "a,,b" gives three with an empty middle one. An empty
  // line becomes a row with no fields.
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(Slurp(path));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> row;
    std::istringstream fields(line);
    for (std::string f; std::getline(fields, f, ',');) row.push_back(f);
    rows.push_back(row);
  }
  return rows;
}

// Looks a column up by its header text, so the checks that use it don't depend on the order of the
// columns.
size_t Column(const std::vector<std::string>& header, const std::string& name) {
  const auto it = std::find(header.begin(), header.end(), name);
  EXPECT_NE(it, header.end()) << name;
  return static_cast<size_t>(it - header.begin());
}

// Takes a fraction and gives percent with six decimals: 0.65696794 becomes "65.696794". Comparing
// two such strings makes rounding to the last printed digit the tolerance.
std::string Percent6(double fraction) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", 100 * fraction);
  return buf;
}

class ParCliTest : public testing::TestWithParam<const char*> {};

// Both commands run on the same theme, and the JSON from exact is the reference for the CSV and
// Markdown files that par writes.
TEST_P(ParCliTest, SharesAddUpToTheExactReturnAndCombinationsToTheCycle) {
  const std::string theme = GetParam();
  const auto json = TempPath("exact.json");
  const auto dir = TempPath("par");
  const CliRun exact =
      Slotsim("exact --theme " + theme + " --threads 2 --quiet --json '" + json.string() + "'");
  ASSERT_EQ(exact.status, 0) << exact.err;
  const auto figures = nlohmann::json::parse(Slurp(json)).at("base");
  const CliRun par = Slotsim("par --theme " + theme + " --threads 2 --spins 20000 --quiet " +
                             "--simulate-options --out '" + dir.string() + "'");
  ASSERT_EQ(par.status, 0) << par.err;

  const auto wins = ReadCsv(dir / ("par-" + theme + "-wins.csv"));
  // Guards the use of wins[0] below and keeps a nearly empty table from reaching the sum.
  ASSERT_GT(wins.size(), 10u);
  const size_t shareColumn = Column(wins[0], "share of return %");
  double shares = 0;
  // Row 0 is the header. The column holds percent, so each value is divided by 100 to give the
  // fraction Percent6 expects.
  for (size_t i = 1; i < wins.size(); ++i) shares += std::stod(wins[i][shareColumn]) / 100;
  // The figure exact prints ("65.696794 %"), to its last digit.
  const std::string printed = Percent6(figures.at("return").get<double>());
  EXPECT_NE(exact.out.find(printed + " %"), std::string::npos) << exact.out;
  EXPECT_EQ(Percent6(shares), printed);

  const uint64_t cycle = figures.at("combinations").get<uint64_t>();
  for (const char* table : {"best-wins", "scatters"}) {
    const auto rows = ReadCsv(dir / ("par-" + theme + "-" + table + ".csv"));
    const size_t c = Column(rows[0], "combinations");
    // The counts are summed as integers, so a single combination missing or counted twice in
    // either table fails the comparison.
    uint64_t sum = 0;
    for (size_t i = 1; i < rows.size(); ++i) sum += std::stoull(rows[i][c]);
    EXPECT_EQ(sum, cycle) << table;
  }

  // The strips table counts every stop of every reel.
  const auto strips = ReadCsv(dir / ("par-" + theme + "-strips.csv"));
  ASSERT_EQ(strips.back()[0], "length");
  // Column 0 holds the row labels and the last column is left out, so a header of seven columns
  // checks columns 1 to 5. The inner loop likewise stops before the last row, which holds the
  // length to compare with.
  for (size_t reel = 1; reel + 1 < strips[0].size(); ++reel) {
    uint64_t stops = 0;
    for (size_t i = 1; i + 1 < strips.size(); ++i) stops += std::stoull(strips[i][reel]);
    EXPECT_EQ(stops, std::stoull(strips.back()[reel])) << "reel " << reel;
  }
  const std::string md = Slurp(dir / ("par-" + theme + ".md"));
  EXPECT_NE(md.find("| base game return | " + printed + " %"), std::string::npos);
  EXPECT_NE(md.find("## Return ranges"), std::string::npos);
  std::filesystem::remove(json);
  std::filesystem::remove_all(dir);
}

// Without a name generator the cases are numbered, as in Themes/ParCliTest and the test name
// followed by /0 for fp.
INSTANTIATE_TEST_SUITE_P(Themes, ParCliTest, testing::Values("fp", "bh", "gk"));

TEST(ParCliTest, ReturnRangesNarrowWithSpinsAroundTheWholeGameReturn) {
  const auto dir = TempPath("par");
  const CliRun par =
      Slotsim("par --theme bh --threads 2 --spins 50000 --quiet --out '" + dir.string() + "'");
  ASSERT_EQ(par.status, 0) << par.err;
  const auto rows = ReadCsv(dir / "par-bh-ranges.csv");
  ASSERT_EQ(rows.size(), 6u);  // header, 10^3 .. 10^7
  // Larger than any real width, so the first data row passes the narrowing check and sets the
  // width the next row must beat.
  double lastWidth = 1e300;
  for (size_t i = 1; i < rows.size(); ++i) {
    const double low90 = std::stod(rows[i][1]), high90 = std::stod(rows[i][2]);
    const double low99 = std::stod(rows[i][5]), high99 = std::stod(rows[i][6]);
    // The 99 range must reach strictly beyond the 90 range at both ends, and the two must share a
    // midpoint.
    EXPECT_LT(low99, low90);
    EXPECT_GT(high99, high90);
    EXPECT_NEAR((low90 + high90) / 2, (low99 + high99) / 2, 1e-9);
    // Rows run from fewer to more spins, so each width must be strictly smaller than the one
    // before; equal widths fail too.
    EXPECT_LT(high99 - low99, lastWidth);
    lastWidth = high99 - low99;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
