/*
 * Tests how a line result becomes an amount. The fixture holds a small pay table and one middle
 * payline; Middle() runs the real evaluator on a row of cells, and PayResult or PayResults then
 * prices the result it gives. The pays are chosen around the 10 for three wilds, so that a line
 * can pay less, the same or more than its leading wilds. Two smaller groups check the win tiers
 * and the five-of-a-kind test.
 */
#include <gtest/gtest.h>

#include "game/math/LineEvaluator.h"
#include "game/math/PaylineText.h"
#include "game/math/Payout.h"
#include "game/math/WinTier.h"

namespace Game::Math {
namespace {

enum Code : int32_t { WILD = 1, A = 2, B = 3, C = 4, S = 5 };

class PayoutTest : public testing::Test {
 protected:
  void SetUp() override {
    const SymbolTable::Member members[] = {{WILD, "WILD"}, {A, "A"}, {B, "B"}, {C, "C"}, {S, "S"}};
    symbols_ = SymbolTable::FromMembers(members);
    auto set = [&](int32_t code, int32_t p3, int32_t p4, int32_t p5) {
      const PayTable::LineWinPay pays[] = {{3, p3}, {4, p4}, {5, p5}};
      pays_.SetSymbol(code, pays);
    };
    set(WILD, 10, 40, 200);
    set(A, 1, 2, 5);    // below three wilds
    set(B, 2, 5, 10);   // equal to three wilds at 5
    set(C, 3, 12, 50);  // above three wilds
    set(S, 2, 10, 50);
    lines_ = PaylineSet::Build(ParsePaylines("{1,1,1,1,1}"), 3, 5);
  }

  // The middle-line result of a row of cells.
  LineResult Middle(std::array<Cell, 5> row) {
    Grid grid(3, 5);
    for (int c = 0; c < 5; ++c) {
      grid.At(0, c) = {c % 2 ? B : C, 0};
      grid.At(1, c) = row[c];
      grid.At(2, c) = {c % 2 ? C : B, 0};
    }
    std::array<LineResult, 1> out;
    // The row passed in must form a line, otherwise this check fails and an unfilled result is
    // returned. EXPECT is used because the ASSERT macros need a function that returns void.
    EXPECT_EQ(LineEvaluator(lines_, symbols_).GetPayLine(grid, {}, out), 1);
    return out[0];
  }

  SymbolTable symbols_;
  PayTable pays_;
  PaylineSet lines_;
};

struct UpgradeCase {
  const char* name;
  int32_t symbol;
  int32_t symbolCode;
  int32_t payoutX;
  int32_t count;
};

class WildUpgradeTest : public PayoutTest, public testing::WithParamInterface<UpgradeCase> {};

TEST_P(WildUpgradeTest, LeadingWildsPayWhenTheyPayMore) {
  const auto& c = GetParam();
  const Cell w{WILD, 1}, x{c.symbol, 0};
  // Three wilds and two symbols form a run of five, which can pay either as five of the symbol or
  // as three wilds. Five A pay 5 and three wilds 10, so the result becomes a wild line of count 3.
  // Five B also pay 10, and a tie keeps the symbol.
  LineResult r = Middle({w, w, w, x, x});
  Payout::PayResult(r, pays_, WILD, 10, 25);
  EXPECT_EQ(r.symbolCode, c.symbolCode);
  EXPECT_EQ(r.payoutX, c.payoutX);
  EXPECT_EQ(r.count, c.count);
  // The wilds carry the value 1, so the win is just 10 * 25 * payoutX: 2500 for the A case and
  // 12500 for the C case.
  EXPECT_EQ(r.earnedGD, 10 * 25 * c.payoutX);
}

INSTANTIATE_TEST_SUITE_P(Lines, WildUpgradeTest,
                         testing::Values(UpgradeCase{"lower_pay_becomes_wild_line", A, WILD, 10, 3},
                                         UpgradeCase{"equal_pay_keeps_symbol", B, B, 10, 5},
                                         UpgradeCase{"higher_pay_keeps_symbol", C, C, 50, 5}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PayoutTest, TwoLeadingWildsNeverUpgrade) {
  const Cell w{WILD, 1}, a{A, 0};
  // The run of five A pays 5. The table starts at three of a kind, so the two wilds have no pay of
  // their own to compare.
  LineResult r = Middle({w, w, a, a, a});
  Payout::PayResult(r, pays_, WILD, 1, 1);
  EXPECT_EQ(r.symbolCode, A);
  EXPECT_EQ(r.payoutX, 5);
}

TEST_F(PayoutTest, WinIsMultipliedByTheLargestWildValue) {
  const Cell w3{WILD, 3}, w2{WILD, 2}, c{C, 0};
  // The run is four cells long and pays 12. Its wild values 3 and 2 count as 3, not as 6 or 5,
  // which gives 7200.
  LineResult r = Middle({c, w3, c, w2, {A, 0}});
  EXPECT_EQ(Payout::PayResult(r, pays_, WILD, 10, 20), 10 * 20 * 12 * 3);
  LineResult plain = Middle({c, c, c, {A, 0}, {A, 0}});
  EXPECT_EQ(plain.wildX, 0);  // no wild: no multiplication by 0
  EXPECT_EQ(Payout::PayResult(plain, pays_, WILD, 10, 20), 10 * 20 * 3);
}

TEST_F(PayoutTest, AmountsWrapAroundIn32Bits) {
  LineResult r = Middle({{{C, 0}, {C, 0}, {C, 0}, {C, 0}, {C, 0}}});
  const int32_t win = Payout::PayResult(r, pays_, WILD, 2000000, 25);
  // The product is 2500000000, above the int32_t maximum of 2147483647, and wraps to -1794967296.
  // The expected value is computed unsigned because signed overflow is undefined.
  EXPECT_EQ(win, static_cast<int32_t>(uint32_t{2000000} * 25u * 50u));
  EXPECT_LT(win, 0);
}

TEST_F(PayoutTest, SkippedCodeIsNotPaidAndScatterPaysByItsCount) {
  std::array<LineResult, 2> results;
  results[0] = Middle({{{A, 0}, {A, 0}, {A, 0}, {B, 0}, {B, 0}}});
  Grid grid(3, 5);
  for (int r = 0; r < 3; ++r) {
    // Puts S on reels 0 and 4 of row 0, reel 3 of row 1 and reel 2 of row 2: four in total.
    for (int c = 0; c < 5; ++c) grid.At(r, c) = {(r + c) % 4 == 0 ? S : B, 0};
  }
  ASSERT_TRUE(LineEvaluator::GetSpecificSymbolWOPayline(grid, S, 3, results[1]));
  ASSERT_EQ(results[1].count, 4);
  EXPECT_EQ(Payout::PayResults(results, pays_, WILD, S, 1, 10), 10 * 1);
  // No symbol here has the code -1, so nothing is skipped: three A pay 10 and four S pay 100. The
  // sum starts afresh on each call, although the results were priced before.
  EXPECT_EQ(Payout::PayResults(results, pays_, WILD, -1, 1, 10), 10 * 1 + 10 * 10);
}

struct TierCase {
  int32_t won;
  WinTier tier;
};

class WinTierTest : public testing::TestWithParam<TierCase> {};

TEST_P(WinTierTest, ThresholdsAreExclusive) {
  EXPECT_EQ(WinTierFor(GetParam().won), GetParam().tier) << GetParam().won;
}

// Each limit is tested at its value and one above it; a win equal to the limit stays in the lower
// tier.
INSTANTIATE_TEST_SUITE_P(
    Wins, WinTierTest,
    testing::Values(TierCase{0, WinTier::None}, TierCase{100000, WinTier::None},
                    TierCase{100001, WinTier::Big}, TierCase{175000, WinTier::Big},
                    TierCase{175001, WinTier::Mega}, TierCase{350000, WinTier::Mega},
                    TierCase{350001, WinTier::Epic}));

TEST(FiveOfKindTest, NeedsExactlyFiveSymbolsWithoutTheWildCode) {
  auto result = [](std::vector<int32_t> symbols) {
    LineResult r;
    r.count = static_cast<int32_t>(symbols.size());
    std::copy(symbols.begin(), symbols.end(), r.paylineSymbols.begin());
    return r;
  };
  const std::vector<LineResult> fiveScatters{result({S, S, S, S, S})};
  const std::vector<LineResult> sixScatters{result({S, S, S, S, S, S})};
  // The five-symbol line fails because of its single wild, and the second line has only three
  // symbols, so neither can make the answer true.
  const std::vector<LineResult> withWild{result({A, WILD, A, A, A}), result({B, B, B})};
  EXPECT_TRUE(IsFiveOfKind(fiveScatters, WILD));
  EXPECT_FALSE(IsFiveOfKind(sixScatters, WILD));
  EXPECT_FALSE(IsFiveOfKind(withWild, WILD));
}

}  // namespace
}  // namespace Game::Math
