#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/slotsim/CliRun.h"

namespace {

using Game::Slotsim::Testing::CliRun;
using Game::Slotsim::Testing::Slotsim;

TEST(EvalCliTest, PrintsLineAndScatterResultsAsJson) {
  const CliRun r =
      Slotsim("eval --theme fp --grid 'WILD,WILD,WILD,PIC1,PIC1;S,H,D,C,SCAT;SCAT,SCAT,S,H,D'");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const auto doc = nlohmann::json::parse(r.out);
  const auto& results = doc.at("results");
  ASSERT_GE(results.size(), 2u);
  const auto& top = results.front();
  EXPECT_EQ(top.at("symbolCode"), "PIC1");
  EXPECT_EQ(top.at("payLine"), nlohmann::json({0, 0, 0, 0, 0}));
  EXPECT_EQ(top.at("paylineSymbols"), nlohmann::json({"WILD", "WILD", "WILD", "PIC1", "PIC1"}));
  EXPECT_EQ(top.at("wildX"), 1);
  EXPECT_EQ(top.at("startsWithWild"), 1);
  EXPECT_EQ(top.at("noOfWilds"), 3);
  const auto& scatter = results.back();
  EXPECT_EQ(scatter.at("symbolCode"), "SCAT");
  EXPECT_EQ(scatter.at("payLine"), nlohmann::json({4, 0, 1}));  // reels, row by row
}

TEST(EvalCliTest, BrewHaulIgnoresItsSpecialSymbolsAndBuildsNoScatterInFreeSpins) {
  const std::string grid =
      "--grid 'WILD,WILD,WILD,LEVEL_UP,_1_SPIN;SCATTER,HEART,SCATTER,CLUB,SCATTER;"
      "PIC2,CLUB,PIC3,SPADE,PIC4'";
  auto anywhere = [](const nlohmann::json& results) {
    return std::count_if(results.begin(), results.end(),
                         [](const auto& r) { return r.at("kind") == "anywhere"; });
  };
  for (const bool freeSpins : {false, true}) {
    const CliRun r =
        Slotsim(std::string("eval --theme bh ") + (freeSpins ? "--free-spins " : "") + grid);
    ASSERT_EQ(r.status, 0) << r.err;
    const auto results = nlohmann::json::parse(r.out).at("results");
    EXPECT_EQ(anywhere(results), freeSpins ? 0 : 1);
    bool topLine = false;
    for (const auto& line : results) {
      if (line.at("kind") != "line") continue;
      for (const char* ignored : {"SCATTER", "LEVEL_UP", "_1_SPIN"}) {
        EXPECT_NE(line.at("symbolCode"), ignored);
      }
      if (line.at("payLine") == nlohmann::json({0, 0, 0})) {
        topLine = true;
        EXPECT_EQ(line.at("symbolCode"), "WILD");  // the wilds before LEVEL_UP pay as wilds
        EXPECT_EQ(line.at("noOfWilds"), 3);
      }
    }
    EXPECT_TRUE(topLine);
  }
}

struct BadCase {
  const char* name;
  const char* args;
  const char* message;
};

class EvalCliErrorTest : public testing::TestWithParam<BadCase> {};

TEST_P(EvalCliErrorTest, OneClearLineAndStatusTwo) {
  const CliRun r = Slotsim(GetParam().args);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, EvalCliErrorTest,
    testing::Values(
        BadCase{"unknown_theme", "eval --theme zz --grid 'A,A,A,A,A;A,A,A,A,A;A,A,A,A,A'",
                "unknown theme \"zz\""},
        BadCase{"two_rows", "eval --theme fp --grid 'S,S,S,S,S;H,H,H,H,H'", "grid has 2 rows"},
        BadCase{"four_reels", "eval --theme gk --grid 'A,K,Q,J;A,K,Q,J,A;A,K,Q,J,A'",
                "grid row 0 has 4 cells"},
        BadCase{"unknown_code", "eval --theme fp --grid 'S,S,S,S,S;H,H,BOGUS,H,H;D,D,D,D,D'",
                "unknown code name \"BOGUS\""},
        BadCase{"code_outside_the_table",
                "eval --theme bh --grid 'none,PIC1,PIC1,PIC1,PIC1;"
                "PIC1,PIC1,PIC1,PIC1,PIC1;PIC1,PIC1,PIC1,PIC1,PIC1'",
                "not in the theme's symbol table"},
        BadCase{"missing_grid", "eval --theme fp", "missing --grid"},
        BadCase{"unknown_option", "eval --theme fp --bet 5 --grid 'S;S;S'", "unknown option --bet"},
        BadCase{"missing_assets", "eval --theme fp --assets /nonexistent --grid 'S;S;S'",
                "cannot open"},
        BadCase{"unknown_command", "simulate", "unknown command"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
