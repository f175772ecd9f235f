/*
 * Checks weighted draws, bet odds, the pay table and the random generator beneath the first two.
 * The generators have fixed seeds, so a run draws the same numbers each time, and the distribution
 * checks compare counts with statistical limits instead of exact values. The tables are built from
 * authored entries, and the tests pin down how repeats are handled: a repeated symbol in a weight
 * table is refused, while in odds and pay tables the later entry wins.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/math/BetOdds.h"
#include "game/math/PayTable.h"
#include "game/math/Rng.h"
#include "game/math/WeightTable.h"
#include "tests/math/ChiSquare.h"

namespace Game::Math {
namespace {

using Testing::ChiSquare;
using Testing::ChiSquareLimit;

struct DrawCase {
  const char* name;
  std::vector<WeightTable::Entry> entries;
};

class WeightedDrawTest : public testing::TestWithParam<DrawCase> {};

// Draw frequencies follow weight / sum of positive weights; non-positive weights never come up.
TEST_P(WeightedDrawTest, FrequenciesFollowThePositiveWeights) {
  const auto table = WeightTable::Build(GetParam().entries);
  Rng rng(7);
  std::map<int32_t, double> seen;
  const int draws = 200000;
  for (int i = 0; i < draws; ++i) seen[table.Draw(rng)] += 1;
  std::vector<double> observed, expected;
  for (const auto& e : GetParam().entries) {
    if (e.weight <= 0) {
      // count does not insert, so this check leaves the map unchanged.
      EXPECT_EQ(seen.count(e.symbol), 0u) << "symbol " << e.symbol;
      continue;
    }
    // operator[] gives 0 for a symbol that never came up, so a positive weight that is never drawn
    // still counts against the fit.
    observed.push_back(seen[e.symbol]);
    // Weights 1, 3 and 6 add up to 10, so 200000 draws should give about 20000, 60000 and 120000.
    expected.push_back(static_cast<double>(draws) * e.weight / table.Total());
  }
  // One degree of freedom is lost because the counts must add up to the number of draws.
  EXPECT_LT(ChiSquare(observed, expected), ChiSquareLimit(static_cast<int>(observed.size()) - 1));
}

INSTANTIATE_TEST_SUITE_P(
    Tables, WeightedDrawTest,
    testing::Values(DrawCase{"small", {{2, 1}, {3, 3}, {4, 6}}},
                    DrawCase{"zero_and_negative_left_out", {{2, 5}, {3, 0}, {4, -4}, {5, 15}}},
                    // Over the expansion limit the cumulative search serves the same list.
                    DrawCase{"large_weights", {{2, 10000}, {3, 30000}, {4, 60000}}}),
    [](const auto& info) { return info.param.name; });

TEST(WeightTableTest, PicksFollowTheExpandedListInAuthoredOrder) {
  for (int32_t scale : {1, 5000}) {  // expanded and cumulative forms
    // With scale 1 the list reads 9, 9, 7: picks 0 and 1 give 9 and pick 2 gives 7. With scale
    // 5000 the switch lies between 9999 and 10000. Symbol 4 has weight 0 and takes up no positions
    // in either form.
    const WeightTable::Entry entries[] = {{9, 2 * scale}, {4, 0}, {7, 1 * scale}};
    const auto table = WeightTable::Build(entries);
    ASSERT_EQ(table.Total(), static_cast<uint32_t>(3 * scale));
    EXPECT_EQ(table.Pick(0), 9);
    EXPECT_EQ(table.Pick(2 * scale - 1), 9);
    EXPECT_EQ(table.Pick(2 * scale), 7);
    EXPECT_EQ(table.Pick(3 * scale - 1), 7);
  }
}

TEST(WeightTableTest, AllZeroWeightsHaveNothingToDrawFrom) {
  const WeightTable::Entry zeros[] = {{2, 0}, {3, 0}};
  EXPECT_THROW(WeightTable::Build(zeros), std::invalid_argument);
  EXPECT_THROW(WeightTable::Build({}), std::invalid_argument);
}

TEST(WeightTableTest, RepeatedSymbolIsRefused) {
  // The weights of the two entries for symbol 2 are not added together; the table is refused.
  const WeightTable::Entry twice[] = {{2, 1}, {3, 1}, {2, 4}};
  EXPECT_THROW(WeightTable::Build(twice), std::invalid_argument);
}

TEST(BetOddsTest, OneInFourComesUpAboutOneTimeInFour) {
  const BetOdds::Entry entries[] = {{100, 4.0f}};
  const auto odds = BetOdds::Build(entries);
  Rng rng(11);
  const int rolls = 100000;
  int hits = 0;
  for (int i = 0; i < rolls; ++i) hits += odds.GetProbabilityForSymbol(100, rng) ? 1 : 0;
  // Binomial(100000, 0.25): sd 137; allow 5 sd.
  EXPECT_NEAR(hits, rolls / 4, 5 * 137);
}

TEST(BetOddsTest, OneInOneAlmostAlwaysHits) {
  Rng rng(3);
  int hits = 0;
  for (int i = 0; i < 10000; ++i) hits += BetOdds::Roll(rng, 1.0f) ? 1 : 0;
  // One miss is tolerated, since odds of one in 1 are not promised to hit without exception.
  EXPECT_GE(hits, 9999);
}

TEST(BetOddsTest, LaterEntryForTheSameStepWinsAndMissingStepsAreRefused) {
  const BetOdds::Entry entries[] = {{10, 50.0f}, {20, 40.0f}, {10, 5.0f}};
  const auto odds = BetOdds::Build(entries);
  EXPECT_EQ(odds.OneIn(10), 5.0f);
  EXPECT_EQ(odds.OneIn(20), 40.0f);
  EXPECT_THROW(odds.OneIn(30), std::out_of_range);
}

class PayTableTest : public testing::Test {
 protected:
  void SetUp() override {
    // Count 4 is listed twice, and the later 25 replaces the 20.
    const PayTable::LineWinPay pays[] = {{3, 5}, {4, 20}, {5, 100}, {4, 25}};
    table_.SetSymbol(2, pays);
  }
  PayTable table_;
};

TEST_F(PayTableTest, CountsAreClampedSoSixPaysAsFive) {
  EXPECT_EQ(table_.GetPayoutData(2, 3), 5);
  EXPECT_EQ(table_.GetPayoutData(2, 5), 100);
  EXPECT_EQ(table_.GetPayoutData(2, 6), 100);
  EXPECT_EQ(table_.GetPayoutData(2, 15), 100);
}

TEST_F(PayTableTest, LaterDuplicateCountWins) {
  EXPECT_EQ(table_.GetPayoutData(2, 4), 25);
}

TEST_F(PayTableTest, MissingSymbolOrCountIsAnAuthoringError) {
  EXPECT_THROW(table_.GetPayoutData(3, 3), std::out_of_range);
  EXPECT_THROW(table_.GetPayoutData(2, 2), std::out_of_range);
  // The same lookup that throws above gives 0 here, for callers to whom a missing pay is not an
  // error.
  EXPECT_EQ(table_.PayOrZero(2, 2), 0);
}

TEST_F(PayTableTest, LaterEntryOfASymbolReplacesTheWholeEntry) {
  // The new entry is not merged with the old one: counts 4 and 5 are gone afterwards, so even the
  // clamped count 5 throws.
  const PayTable::LineWinPay pays[] = {{3, 7}};
  table_.SetSymbol(2, pays);
  EXPECT_EQ(table_.GetPayoutData(2, 3), 7);
  EXPECT_THROW(table_.GetPayoutData(2, 5), std::out_of_range);
}

TEST(RngTest, SameSeedSameSequenceAndIndexesStayInRange) {
  Rng a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const uint64_t x = a.Next();
    EXPECT_EQ(x, b.Next());
    // Two seeds may agree on a single value by chance, so one difference in 100 draws is enough.
    differs |= x != c.Next();
  }
  EXPECT_TRUE(differs);
  // UniformIndex excludes n, so n = 1 can only give 0. Value below may return both ends of its
  // range.
  for (uint32_t n : {1u, 2u, 3u, 7u, 1000u}) {
    for (int i = 0; i < 1000; ++i) EXPECT_LT(a.UniformIndex(n), n);
  }
  for (int i = 0; i < 1000; ++i) {
    const float v = a.Value();
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

}  // namespace
}  // namespace Game::Math
