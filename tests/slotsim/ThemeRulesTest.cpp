// What the themes' evaluation does with their real data at the grids the rules single out.
#include <gtest/gtest.h>

#include "game/math/WinTier.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/EvalCommand.h"

namespace Game::Slotsim {
namespace {

struct GridCase {
  const char* name;
  const char* theme;
  const char* grid;
  bool fiveOfKind;
  int32_t scatterCount;   // of the scatter result, 0 for none
  int32_t scatterPayout;  // payoutX of the scatter result, -1 when it is not paid
  bool winsNothing = false;
};

class ThemeRulesTest : public testing::TestWithParam<GridCase> {};

TEST_P(ThemeRulesTest, ScattersAndFiveOfAKind) {
  const auto& c = GetParam();
  const ThemeMath theme =
      LoadThemeMath(Game::SlotEngine::SlotAssets(kDefaultAssetsDir), *FindTheme(c.theme));
  const BaseSpin spin(theme);
  std::array<Game::Math::LineResult, BaseSpin::kMaxResults> results;
  const int n = spin.Evaluate(ParseGrid(theme, c.grid), false, results);
  const std::span<Game::Math::LineResult> paid(results.data(), static_cast<size_t>(n));
  const int32_t win = spin.Pay(paid, 10);
  const Game::Math::LineResult* scatter = nullptr;
  for (const auto& r : paid) {
    if (r.line < 0) scatter = &r;
  }
  ASSERT_EQ(scatter != nullptr, c.scatterCount > 0);
  if (scatter) {
    EXPECT_EQ(scatter->count, c.scatterCount);
    EXPECT_TRUE(Game::Math::SpinEvaluator::UnlocksFreeSpins(scatter->count));
    if (c.scatterPayout >= 0) {
      EXPECT_EQ(scatter->payoutX, c.scatterPayout);
      EXPECT_EQ(scatter->earnedGD, 10 * theme.lines.Count() * c.scatterPayout);
    } else {
      EXPECT_EQ(scatter->earnedGD, 0);
    }
  }
  EXPECT_EQ(Game::Math::IsFiveOfKind(paid, theme.symbols.WildCode()), c.fiveOfKind);
  if (c.winsNothing) {
    EXPECT_EQ(win, 0);
  } else {
    EXPECT_GT(win, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Grids, ThemeRulesTest,
    testing::Values(
        // Five scatters are five of a kind, even where the scatter pays nothing.
        GridCase{"fp_five_scatters", "fp", "SCAT,H,SCAT,D,SCAT;C,SCAT,S,SCAT,H;D,C,H,S,D", true, 5, -1,
                 true},
        GridCase{"bh_five_scatters", "bh",
                 "SCATTER,HEART,SCATTER,CLUB,SCATTER;CLUB,SCATTER,SPADE,SCATTER,HEART;"
                 "DIAMOND,CLUB,HEART,SPADE,DIAMOND",
                 true, 5, 50},
        GridCase{"gk_five_scatters", "gk",
                 "SCATTER,K,SCATTER,J,SCATTER;J,SCATTER,Q,SCATTER,K;Q,J,K,_10,Q", true, 5, 40},
        // Six scatters pay the 5-count and show no five of a kind.
        GridCase{"bh_six_scatters", "bh",
                 "SCATTER,HEART,SCATTER,CLUB,SCATTER;CLUB,SCATTER,SPADE,SCATTER,HEART;"
                 "DIAMOND,SCATTER,HEART,SPADE,DIAMOND",
                 false, 6, 50},
        GridCase{"gk_six_scatters", "gk",
                 "SCATTER,K,SCATTER,J,SCATTER;J,SCATTER,Q,SCATTER,K;Q,SCATTER,K,_10,Q", false, 6, 40},
        // FiestaParade's scatter-only grid wins nothing but still unlocks free spins.
        GridCase{"fp_scatter_only", "fp", "SCAT,H,D,C,S;C,S,SCAT,H,D;D,C,H,S,SCAT", false, 3, -1,
                 true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Game::Slotsim
