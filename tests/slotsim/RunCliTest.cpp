/*
 * Runs the simulator's command line through Slotsim and checks its exit status, its two output
 * streams and the files it writes. Bad command lines come from a table and go through one
 * parameterised test, which expects status 2 and a single line on stderr. The tests of run write
 * JSON to a temporary path, parse it back and remove it, checking how the figures relate to each
 * other instead of fixed values. The test of exact looks only for expected words in stdout.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "tests/slotsim/CliRun.h"

namespace {

using Game::Slotsim::Testing::CliRun;
using Game::Slotsim::Testing::Slotsim;
using Game::Slotsim::Testing::Slurp;
using Game::Slotsim::Testing::TempPath;

// One refused command line. The name becomes part of the test's name, so it must be unique in the
// table and hold only letters, digits and underscores. The message is a part of the expected
// stderr text, not the whole line.
struct BadCase {
  const char* name;
  const char* args;
  const char* message;
};

class BadArgumentsTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadArgumentsTest, OneClearLineAndStatusTwo) {
  const CliRun r = Slotsim(GetParam().args);
  // Status 2 with an empty stdout means the command was refused before it printed any figures.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  // Exactly one newline means the message ends its line and nothing, such as a usage text, follows
  // it.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

// In a grid, semicolons separate rows and commas separate cells, and the messages count rows from
// 0: 'A,K,Q,J;...' is reported as row 0 with 4 cells. Some cases break two rules at once and so
// pin which is reported first: 'S;S;S' has one cell per row, yet the unknown option or the assets
// that can't be opened must be named. With the theme "all", a bet is refused as soon as it fails
// for fp. The lambda at the end puts each case's name in place of a number.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadArgumentsTest,
    testing::Values(
        BadCase{"run_unknown_theme", "run --theme zz --spins 10", "unknown theme \"zz\""},
        BadCase{"run_bet_not_a_step", "run --theme fp --bet 7 --spins 10",
                "bet \"7\" is not a bet step of fp"},
        BadCase{"run_all_bet_not_a_step", "run --theme all --bet 5 --spins 10",
                "is not a bet step of fp"},
        BadCase{"run_zero_spins", "run --theme bh --spins 0", "--spins must be at least 1"},
        BadCase{"run_spins_not_a_number", "run --theme bh --spins many",
                "--spins needs a whole number"},
        BadCase{"run_zero_threads", "run --theme bh --spins 10 --threads 0",
                "--threads must be at least 1"},
        BadCase{"run_bad_option", "run --theme fp --spins 10 --fp-option 9",
                "FiestaParade's options"},
        BadCase{"run_missing_theme", "run --spins 10", "missing --theme"},
        BadCase{"exact_unknown_theme", "exact --theme zz", "unknown theme \"zz\""},
        BadCase{"exact_bet_not_a_step", "exact --theme gk --bet 3",
                "bet \"3\" is not a bet step of gk"},
        BadCase{"ingame_unknown_theme", "ingame --theme zz --spins 10", "unknown theme \"zz\""},
        BadCase{"ingame_every_theme", "ingame --theme all --spins 10", "one theme at a time"},
        BadCase{"ingame_bet_not_a_step", "ingame --theme gk --bet 7 --spins 10",
                "bet \"7\" is not a bet step of gk"},
        BadCase{"ingame_zero_spins", "ingame --theme fp --spins 0", "--spins must be at least 1"},
        BadCase{"ingame_missing_theme", "ingame --spins 10", "missing --theme"},
        BadCase{"eval_unknown_theme", "eval --theme zz --grid 'A,A,A,A,A;A,A,A,A,A;A,A,A,A,A'",
                "unknown theme \"zz\""},
        BadCase{"eval_two_rows", "eval --theme fp --grid 'S,S,S,S,S;H,H,H,H,H'", "grid has 2 rows"},
        BadCase{"eval_four_reels", "eval --theme gk --grid 'A,K,Q,J;A,K,Q,J,A;A,K,Q,J,A'",
                "grid row 0 has 4 cells"},
        BadCase{"eval_unknown_code", "eval --theme fp --grid 'S,S,S,S,S;H,H,BOGUS,H,H;D,D,D,D,D'",
                "unknown code name \"BOGUS\""},
        BadCase{"eval_code_outside_the_table",
                "eval --theme bh --grid 'none,PIC1,PIC1,PIC1,PIC1;"
                "PIC1,PIC1,PIC1,PIC1,PIC1;PIC1,PIC1,PIC1,PIC1,PIC1'",
                "not in the theme's symbol table"},
        BadCase{"eval_missing_grid", "eval --theme fp", "missing --grid"},
        BadCase{"eval_unknown_option", "eval --theme fp --seed 5 --grid 'S;S;S'",
                "unknown option --seed"},
        BadCase{"eval_missing_assets", "eval --theme fp --assets /nonexistent --grid 'S;S;S'",
                "cannot open"},
        BadCase{"par_every_theme", "par --theme all --out /tmp/x", "one theme's sheet at a time"},
        BadCase{"par_missing_out", "par --theme bh", "missing --out"},
        BadCase{"par_bet_not_a_step", "par --theme gk --bet 3 --out /tmp/x",
                "bet \"3\" is not a bet step of gk"},
        BadCase{"unknown_command", "simulate", "unknown command"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RunCliTest, WritesFiguresJsonAndAReportWithCharts) {
  const auto json = TempPath("figures.json");
  const auto dir = TempPath("report");
  // There is no --quiet here, since the progress text is looked for in stderr below.
  const CliRun r =
      Slotsim("run --theme all --spins 200000 --threads 2 --seed 3 --bet max --json '" +
              json.string() + "' --report '" + dir.string() + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  // The progress bar goes to stderr, the figures to stdout.
  EXPECT_NE(r.err.find("spins/s"), std::string::npos);
  EXPECT_NE(r.out.find("total return"), std::string::npos);
  const auto doc = nlohmann::json::parse(Slurp(json));
  // One entry for each of the three themes that "all" stands for.
  ASSERT_EQ(doc.size(), 3u);
  for (const auto& t : doc) {
    // The spin count applies to each theme in full and isn't shared out among the three.
    EXPECT_EQ(t.at("spins"), 200000);
    const auto& ret = t.at("totalReturn");
    // The value must lie within its own range; equality is allowed at both ends.
    EXPECT_LE(ret.at("low").get<double>(), ret.at("value").get<double>());
    EXPECT_GE(ret.at("high").get<double>(), ret.at("value").get<double>());
    // Total return is split into a base and a feature part with nothing left over. The tolerance
    // only absorbs floating-point rounding.
    EXPECT_NEAR(t.at("baseReturn").at("value").get<double>() +
                    t.at("featureReturn").at("value").get<double>(),
                ret.at("value").get<double>(), 1e-9);
    // The shares are fractions, not percent, so the buckets together must give 1. A round missing
    // from the buckets or counted in two of them would move the sum by 1/200000, far above the
    // tolerance.
    double share = 0;
    for (const auto& b : t.at("distribution")) share += b.at("share").get<double>();
    EXPECT_NEAR(share, 1.0, 1e-9);
    EXPECT_GT(t.at("convergence").size(), 2u);
    for (const char* tier : {"big", "mega", "epic"}) EXPECT_TRUE(t.at("winTiers").contains(tier));
  }
  const std::string md = Slurp(dir / "report.md");
  for (const char* key : {"fp", "bh", "gk"}) {
    for (const char* chart : {"_distribution.svg", "_convergence.svg"}) {
      // Gives names such as fp_distribution.svg. The report must mention each one, and the file
      // must lie in the same directory as report.md.
      const std::string file = std::string(key) + chart;
      EXPECT_NE(md.find(file), std::string::npos) << file;
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the file begins with the tag. A missing match gives npos, which differs from 0.
      EXPECT_EQ(Slurp(dir / file).rfind("<svg", 0), 0u) << file;
    }
  }
  std::filesystem::remove(json);
  std::filesystem::remove_all(dir);
}

// The same seed and spin count are run with one thread and with three, and the whole JSON
// documents are compared, so any figure that depends on how the spins are divided among threads
// fails here.
TEST(RunCliTest, ThreadCountDoesNotChangeTheFigures) {
  auto figures = [](int threads) {
    const auto json = TempPath("t" + std::to_string(threads) + ".json");
    const CliRun r = Slotsim("run --theme fp --spins 300000 --quiet --seed 9 --threads " +
                             std::to_string(threads) + " --json '" + json.string() + "'");
    // The lambda returns a value, and ASSERT macros work only in functions returning void, so a
    // failed run is recorded here without stopping.
    EXPECT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(Slurp(json));
    std::filesystem::remove(json);
    // These two fields describe the run itself and not its results. The thread count differs by
    // design, so leaving it in would make the documents unequal.
    doc.erase("threads");
    doc.erase("seconds");
    return doc;
  };
  EXPECT_EQ(figures(1), figures(3));
}

TEST(ExactCliTest, SaysWhatItEnumeratesAndGivesTheFigures) {
  // The figures must reach stdout even with --quiet. The strings are matched with exact case,
  // anywhere in the output and in any order.
  const CliRun r = Slotsim("exact --theme gk --threads 2 --quiet --feature");
  ASSERT_EQ(r.status, 0) << r.err;
  for (const char* text : {"Enumerated:", "Summed analytically:", "return", "hit frequency",
                           "free spins", "jackpot"}) {
    EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
}

}  // namespace
