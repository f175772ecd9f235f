/*
 * Runs slotsim's eval command on hand-written grids and checks its exit status, error text and
 * JSON results. A grid is three rows split by semicolons, each with five comma-separated cells,
 * and it is single-quoted because the shell would otherwise end the command at a semicolon. Tests
 * assert a zero status before parsing, so a failed run shows its error text instead of a parse
 * exception.
 */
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
  // The checks rely on order: the best line comes first and the scatter result last.
  const auto& top = results.front();
  EXPECT_EQ(top.at("symbolCode"), "PIC1");
  EXPECT_EQ(top.at("payLine"), nlohmann::json({0, 0, 0, 0, 0}));
  EXPECT_EQ(top.at("paylineSymbols"), nlohmann::json({"WILD", "WILD", "WILD", "PIC1", "PIC1"}));
  EXPECT_EQ(top.at("wildX"), 1);
  EXPECT_EQ(top.at("startsWithWild"), 1);
  EXPECT_EQ(top.at("noOfWilds"), 3);
  // Here payLine holds reels, not rows: the middle row has SCAT on reel 4 and the bottom row on
  // reels 0 and 1, giving 4, 0, 1.
  const auto& scatter = results.back();
  EXPECT_EQ(scatter.at("symbolCode"), "SCAT");
  EXPECT_EQ(scatter.at("payLine"), nlohmann::json({4, 0, 1}));  // reels, row by row
}

TEST(EvalCliTest, TheWinIsPaidAtTheBetPerLineAndOnlyABetStepIsTaken) {
  const std::string grid = "--grid 'PIC1,PIC1,PIC1,S,H;S,H,D,C,S;H,D,C,S,H'";
  const CliRun low = Slotsim("eval --theme fp " + grid);
  const CliRun high = Slotsim("eval --theme fp --bet max " + grid);
  ASSERT_EQ(low.status, 0) << low.err;
  ASSERT_EQ(high.status, 0) << high.err;
  const auto a = nlohmann::json::parse(low.out), b = nlohmann::json::parse(high.out);
  ASSERT_LT(a.at("bet").get<int>(), b.at("bet").get<int>());
  // Two zero wins would satisfy the proportion below whatever the bets.
  ASSERT_GT(a.at("win").get<int64_t>(), 0);
  // Line wins scale with the bet per line.
  EXPECT_EQ(a.at("win").get<int64_t>() * b.at("bet").get<int64_t>(),
            b.at("win").get<int64_t>() * a.at("bet").get<int64_t>());
  // Each reel shows one symbol in all rows, so every line reads H, D, C, S, PIC5 and has no run.
  const CliRun blank = Slotsim("eval --theme fp --grid 'H,D,C,S,PIC5;H,D,C,S,PIC5;H,D,C,S,PIC5'");
  ASSERT_EQ(blank.status, 0) << blank.err;
  EXPECT_EQ(nlohmann::json::parse(blank.out).at("win"), 0);
  const CliRun offStep = Slotsim("eval --theme fp --bet 7 " + grid);
  // Slotsim gives -1 when the process did not exit normally, which passes here too; the message
  // check ties the failure to the bet.
  EXPECT_NE(offStep.status, 0);
  EXPECT_NE(offStep.err.find("bet"), std::string::npos) << offStep.err;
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
    // The middle row's three scatters make one result in the base game and none in free spins.
    EXPECT_EQ(anywhere(results), freeSpins ? 0 : 1);
    // Without this flag the loop would pass even if the top line were missing from the results.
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

}  // namespace
