// The exact enumeration, with its analytic sums and window groups, against a brute-force walk
// over every stop combination of small strips evaluated one by one as the game does.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/ExactBase.h"

namespace Game::Slotsim {
namespace {

struct FixtureCase {
  const char* theme;
  bool freeSpins;
  std::vector<std::string> alphabet;  // code names the strips are drawn from
  uint64_t seed;
};

void PrintTo(const FixtureCase& c, std::ostream* os) {
  *os << c.theme << (c.freeSpins ? " free" : "");
}

// Calls `visit` with every grid of every replacement outcome and stop combination, and its
// probability.
template <class Visit>
void ForEachStopCombination(const BaseSpin& spin, const StripSet& set, bool perSpin, Visit visit) {
  for (const auto& outcome : spin.Outcomes(set, perSpin)) {
    const auto& reels = outcome.reels;
    double combos = 1;
    for (int r = 0; r < 5; ++r) combos *= reels.Reel(r).Length();
    const double p = outcome.probability / combos;
    std::array<int, 5> stops{};
    Game::Math::Grid grid(3, 5);
    while (true) {
      reels.FillGrid(stops, 3, grid);
      visit(grid, p);
      int r = 0;
      while (r < 5 && ++stops[r] == reels.Reel(r).Length()) stops[r++] = 0;
      if (r == 5) break;
    }
  }
}

class ExactBaseTest : public testing::TestWithParam<FixtureCase> {
 protected:
  void SetUp() override {
    theme_ = LoadThemeMath(Game::SlotEngine::SlotAssets(kDefaultAssetsDir),
                           *FindTheme(GetParam().theme));
    // Short strips over a few codes, wilds and scatters included, so that every branch of the
    // enumeration is taken and a brute force stays fast.
    Game::Math::Rng rng(GetParam().seed);
    theme_.strips.clear();
    for (int reel = 0; reel < 5; ++reel) {
      std::vector<int32_t> strip;
      const int length = 6 + reel % 3;
      for (int i = 0; i < length; ++i) {
        const auto& name = GetParam().alphabet[rng.UniformIndex(GetParam().alphabet.size())];
        strip.push_back(*CodeByName(theme_.spec->id, name));
      }
      theme_.strips.push_back(strip);
    }
  }

  ThemeMath theme_;
};

TEST_P(ExactBaseTest, MatchesABruteForceOverEveryStop) {
  const BaseSpin spin(theme_);
  const StripSet set{theme_.strips, theme_.placeholders};
  const bool perSpin = theme_.spec->perSpinReplacement;
  const int32_t bet = theme_.bets.back();  // the tiers at the top bet
  ExactOptions o;
  o.bet = bet;
  o.freeSpins = GetParam().freeSpins;
  o.threads = 2;
  const ExactFigures exact = ExactBaseFigures(spin, set, perSpin, o);

  double ret = 0, hits = 0, triggers = 0, second = 0;
  std::array<double, kBuckets> dist{};
  std::array<double, 4> tiers{};
  const double lines = theme_.lines.Count();
  std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  ForEachStopCombination(spin, set, perSpin, [&](const Game::Math::Grid& grid, double p) {
    const int n = spin.Evaluate(grid, GetParam().freeSpins, results);
    const int32_t win1 = n > 0 ? spin.Pay(std::span(results.data(), n), 1) : 0;
    const double w = win1 / lines;
    ret += p * w;
    second += p * w * w;
    hits += win1 > 0 ? p : 0;
    triggers += spin.Evaluator().CountScatters(grid) >= 3 ? p : 0;
    int b = 0;
    if (win1 > 0) {
      b = 1;
      while (w >= static_cast<double>(kBucketBounds[b])) ++b;
    }
    dist[b] += p;
    tiers[static_cast<int>(Game::Math::WinTierFor(win1 * bet))] += p;
  });
  // Equal up to the rounding of sums taken in another order.
  auto near = [](double a, double b) {
    return std::abs(a - b) <= 1e-10 * std::max(1.0, std::abs(b));
  };
  EXPECT_PRED2(near, exact.returnToPlayer, ret);
  EXPECT_PRED2(near, exact.secondMoment, second);
  EXPECT_PRED2(near, exact.hitFrequency, hits);
  EXPECT_PRED2(near, exact.triggerRate, triggers);
  for (int i = 0; i < kBuckets; ++i) EXPECT_PRED2(near, exact.distribution[i], dist[i]) << i;
  for (int i = 1; i < 4; ++i) EXPECT_PRED2(near, exact.tierShare[i], tiers[i]) << i;
  EXPECT_GT(ret, 0);  // the fixture exercises wins and scatters
  EXPECT_GT(triggers, 0);
}

TEST_P(ExactBaseTest, BreakdownAttributesEveryWinAsABruteForceDoes) {
  const BaseSpin spin(theme_);
  const StripSet set{theme_.strips, theme_.placeholders};
  const bool perSpin = theme_.spec->perSpinReplacement;
  ExactBreakdown breakdown;
  ExactOptions o;
  o.freeSpins = GetParam().freeSpins;
  o.threads = 2;
  o.breakdown = &breakdown;
  const ExactFigures exact = ExactBaseFigures(spin, set, perSpin, o);

  struct Sums {
    double perSpin = 0, share = 0, best = 0;
  };
  std::map<WinKind, Sums> expected;
  double noWin = 0;
  const double lines = theme_.lines.Count();
  const int32_t wild = spin.Evaluator().WildCode();
  std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  ForEachStopCombination(spin, set, perSpin, [&](const Game::Math::Grid& grid, double p) {
    const int n = spin.Evaluate(grid, GetParam().freeSpins, results);
    if (n > 0) spin.Pay(std::span(results.data(), n), 1);
    WinKind best{};
    int32_t bestPay = 0;
    for (int i = 0; i < n; ++i) {
      const auto& r = results[static_cast<size_t>(i)];
      if (r.earnedGD <= 0) continue;
      WinKind kind{r.symbolCode, r.count, false, r.line < 0};
      if (kind.scatter) {
        kind = {0, spin.Evaluator().CountScatters(grid), false, true};
      } else if (r.symbolCode != wild) {
        for (int k = 0; k < r.count; ++k) {
          kind.withWilds |= grid.AtIndex(theme_.lines.At(r.line).cell[k]).IsWild();
        }
      }
      expected[kind].perSpin += p;
      expected[kind].share += p * r.earnedGD / lines;
      if (r.earnedGD > bestPay) {
        best = kind;
        bestPay = r.earnedGD;
      }
    }
    if (bestPay > 0)
      expected[best].best += p;
    else
      noWin += p;
  });
  auto near = [](double a, double b) {
    return std::abs(a - b) <= 1e-10 * std::max(1.0, std::abs(b));
  };
  ASSERT_EQ(breakdown.entries.size(), expected.size());
  double shares = 0;
  uint64_t partition = breakdown.noWin;
  for (const auto& e : breakdown.entries) {
    SCOPED_TRACE(testing::Message()
                 << "symbol " << e.kind.symbol << " x" << e.kind.count
                 << (e.kind.withWilds ? " with wilds" : "") << (e.kind.scatter ? " scatter" : ""));
    ASSERT_TRUE(expected.count(e.kind));
    EXPECT_PRED2(near, e.perSpin, expected[e.kind].perSpin);
    EXPECT_PRED2(near, e.share, expected[e.kind].share);
    EXPECT_PRED2(near, e.bestProbability, expected[e.kind].best);
    shares += e.share;
    partition += e.bestOf;
  }
  EXPECT_PRED2(near, breakdown.noWinProbability, noWin);
  EXPECT_PRED2(near, shares, exact.returnToPlayer);
  EXPECT_EQ(partition, exact.combinations);
}

INSTANTIATE_TEST_SUITE_P(
    Themes, ExactBaseTest,
    testing::Values(
        // Stacks replaced once per strip build; the scatter is never paid.
        FixtureCase{"fp", false, {"WILD", "PIC1", "PIC2", "S", "SCAT", "STACK", "STACK"}, 17},
        // Scatters pay; free spins ignore the special symbols and build no scatter result.
        FixtureCase{"bh", false, {"WILD", "PIC1", "HEART", "SCATTER", "SCATTER"}, 17},
        FixtureCase{
            "bh", true, {"WILD", "PIC1", "PIC1", "HEART", "SCATTER", "LEVEL_UP", "_1_SPIN"}, 19},
        // A new mystery replacement every spin, carrying no wild value.
        FixtureCase{"gk", false, {"WILD", "PIC3", "A", "SCATTER", "PICX", "PICX"}, 17}),
    [](const auto& info) {
      return std::string(info.param.theme) + (info.param.freeSpins ? "_free" : "_base");
    });

}  // namespace
}  // namespace Game::Slotsim
