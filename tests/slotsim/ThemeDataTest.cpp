#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/Simulation.h"
#include "tools/slotsim/DefaultAssets.h"

namespace Game::Slotsim {
namespace {

class ThemeDataTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    spec_ = FindTheme(GetParam());
    ASSERT_NE(spec_, nullptr);
    theme_ = LoadThemeMath(Game::SlotEngine::SlotAssets(kDefaultAssetsDir), *spec_);
  }
  bool InTable(int32_t code) const {
    return std::find(theme_.symbolCodes.begin(), theme_.symbolCodes.end(), code) !=
           theme_.symbolCodes.end();
  }
  const ThemeSpec* spec_ = nullptr;
  ThemeMath theme_;
};

TEST_P(ThemeDataTest, ShapeLinesAndBetsAreAsTheGameExpects) {
  EXPECT_EQ(theme_.rows, 3);
  EXPECT_EQ(theme_.reels, 5);
  EXPECT_GE(theme_.lines.Count(), 20);
  EXPECT_LE(theme_.lines.Count(), 30);
  for (int l = 0; l < theme_.lines.Count(); ++l) EXPECT_EQ(theme_.lines.At(l).length, 5);
  EXPECT_GE(theme_.bets.size(), 5u);
  EXPECT_LE(theme_.bets.size(), 8u);
  EXPECT_TRUE(std::is_sorted(theme_.bets.begin(), theme_.bets.end(), std::less_equal<>()))
      << "bet steps must ascend strictly";
  EXPECT_GT(theme_.bets.front(), 0);
}

TEST_P(ThemeDataTest, EveryCodeThatCanShowHasItsEntries) {
  std::set<int32_t> placeholders, shown;
  for (const auto& p : theme_.placeholders) {
    EXPECT_TRUE(placeholders.insert(p.symbol).second) << "two weight tables for " << p.symbol;
    for (const auto& e : p.weights.Positive()) shown.insert(e.symbol);
  }
  for (const auto& strip : theme_.strips) {
    ASSERT_GE(strip.size(), 4u);
    for (int32_t code : strip) {
      EXPECT_TRUE(InTable(code)) << "strip code " << code << " has no symbol table entry";
      if (!placeholders.contains(code)) shown.insert(code);
    }
  }
  const Game::Math::CodeSet ignore = spec_->rules.ignoreBase;
  for (int32_t code : shown) {
    EXPECT_TRUE(InTable(code)) << code;
    if (ignore.Contains(code) && !(spec_->rules.scatterPaid && code == spec_->rules.scatterCode)) continue;
    for (int count : {3, 4, 5}) {
      EXPECT_TRUE(theme_.pays.Has(code, count)) << CodeName(spec_->id, code) << " x" << count;
    }
  }
  for (int count : {3, 4, 5}) EXPECT_TRUE(theme_.pays.Has(theme_.symbols.WildCode(), count));
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeDataTest, testing::Values("fp", "bh", "gk"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Game::Slotsim
