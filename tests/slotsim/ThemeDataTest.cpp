/*
 * Checks the asset data of the themes fp, bh and gk for gaps and contradictions before a
 * simulation or a server relies on it. The fixture loads the theme afresh for each test. The
 * symbol tests gather the codes that can appear on a grid, from the strips and the placeholder
 * weights, then require pay entries for 3, 4 and 5 of a kind. The last test evaluates one extreme
 * grid and compares its win with the computed bound. Parts that belong to one theme run only when
 * its fp, bh or gk member is set.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <set>

#include "game/math/BurgerFeature.h"
#include "game/math/SpinEvaluator.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/LargestWin.h"
#include "tools/slotsim/Simulation.h"

namespace Game::Slotsim {
namespace {

class ThemeDataTest : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    spec_ = FindTheme(GetParam());
    // A fatal failure in SetUp makes GoogleTest skip the test body, so an unknown key stops here,
    // before spec_ is dereferenced.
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
  // is_sorted fails when the comparison holds for (next, previous), so less_equal rejects equal
  // neighbours too: 10, 20, 20 fails where the default comparison would accept it.
  EXPECT_TRUE(std::is_sorted(theme_.bets.begin(), theme_.bets.end(), std::less_equal<>()))
      << "bet steps must ascend strictly";
  EXPECT_GT(theme_.bets.front(), 0);
}

TEST_P(ThemeDataTest, EveryCodeThatCanShowHasItsEntries) {
  // A placeholder is a strip code with a weight table. It needs a symbol table entry but no pays,
  // since the symbols of positive weight in its table count as shown instead.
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
    // Ignored codes form no lines and need no pays, except a paid scatter, whose count is looked
    // up in the same pay table.
    if (ignore.Contains(code) && !(spec_->rules.scatterPaid && code == spec_->rules.scatterCode))
      continue;
    for (int count : {3, 4, 5}) {
      EXPECT_TRUE(theme_.pays.Has(code, count)) << CodeName(spec_->id, code) << " x" << count;
    }
  }
  // The wild is checked on its own, so its pays are required even if no strip carries it.
  for (int count : {3, 4, 5}) EXPECT_TRUE(theme_.pays.Has(theme_.symbols.WildCode(), count));
}

// Free-spin strips: every code has its entries and pays like the base game's; the theme's own
// feature data holds what its rules need.
TEST_P(ThemeDataTest, FreeSpinDataHoldsWhatTheFeatureNeeds) {
  // These pointers reach into theme_, which must stay unchanged while they are in use. The fp
  // theme adds one set per option, bh and gk one each.
  std::vector<const StripSet*> sets;
  if (theme_.fp) {
    for (const auto& o : theme_.fp->options) sets.push_back(&o);
    ASSERT_EQ(static_cast<int>(theme_.fp->options.size()), theme_.fp->info.OptionCount());
    for (const auto& o : theme_.fp->options) {
      ASSERT_EQ(o.placeholders.size(), 1u);
      EXPECT_EQ(CodeName(spec_->id, o.placeholders[0].symbol), "STACK");
    }
    for (int i = 0; i < theme_.fp->info.OptionCount(); ++i) {
      EXPECT_GE(theme_.fp->info.Option(i).multiplier, 1) << "option " << i;
    }
  }
  if (theme_.bh) sets.push_back(&theme_.bh->strips);
  if (theme_.gk) sets.push_back(&theme_.gk->strips);
  // Without feature data the loops below would run zero times and the test would pass having
  // checked nothing.
  ASSERT_FALSE(sets.empty());
  const Game::Math::CodeSet ignore = spec_->rules.ignoreFree;
  std::set<int32_t> shown;
  for (const StripSet* set : sets) {
    ASSERT_EQ(static_cast<int>(set->strips.size()), theme_.reels);
    // Rebuilt for each set, while shown collects over all of them: a code replaced in one set
    // still needs pays if another set shows it directly.
    std::set<int32_t> placeholders;
    for (const auto& p : set->placeholders) {
      placeholders.insert(p.symbol);
      for (const auto& e : p.weights.Positive()) shown.insert(e.symbol);
    }
    for (const auto& strip : set->strips) {
      ASSERT_GE(strip.size(), 4u);
      for (int32_t code : strip) {
        EXPECT_TRUE(InTable(code)) << CodeName(spec_->id, code);
        if (!placeholders.contains(code)) shown.insert(code);
      }
    }
  }
  for (int32_t code : shown) {
    if (ignore.Contains(code)) continue;
    for (int count : {3, 4, 5}) {
      EXPECT_TRUE(theme_.pays.Has(code, count)) << CodeName(spec_->id, code) << " x" << count;
    }
  }
  if (theme_.bh) {
    // The special symbols the meter counts all show in free spins.
    for (const char* name : {"WILD", "LEVEL_UP", "_1_SPIN"}) {
      // Looked up in shown itself, which also holds the codes that ignoreFree exempts from the pay
      // check above.
      EXPECT_TRUE(shown.contains(*CodeByName(spec_->id, name))) << name;
    }
  }
  if (theme_.gk) {
    // The extra strip offers enough distinct ingredients to complete the burger, and the fries.
    std::set<int32_t> ingredients;
    bool fries = false;
    for (int32_t code : theme_.gk->extraReel.Strip()) {
      EXPECT_TRUE(InTable(code)) << CodeName(spec_->id, code);
      const std::string_view name = CodeName(spec_->id, code);
      if (name == "JACKPOT_FRIES") {
        fries = true;
      } else if (name != "none") {
        ingredients.insert(code);
      }
    }
    EXPECT_TRUE(fries);
    // The set drops repeated stops, so only distinct ingredients count. Equality fails in both
    // directions: one too few could never complete the burger, one too many would not match the
    // total.
    EXPECT_EQ(static_cast<int32_t>(ingredients.size()), theme_.gk->totalItemCount);
  }
}

// The server refuses a single credit above the bound: a grid of wilds only, at the largest bet
// and wild value, pays every line at once and must stay within it, and the bound must leave
// room below the 32-bit amounts a client can send.
TEST_P(ThemeDataTest, TheLargestWinBoundsAGridOfWildsAtTheLargestBet) {
  // Starts from the symbol table's wild value and rises to the largest wildX among the gk rewards,
  // so the grid carries the highest value either source gives.
  int32_t wild = theme_.symbols.WildValue(theme_.symbols.WildCode());
  if (theme_.gk) {
    for (const auto& reward : theme_.gk->rewards) wild = std::max(wild, reward.wildX);
  }
  Game::Math::Grid grid(theme_.rows, theme_.reels);
  for (int row = 0; row < theme_.rows; ++row)
    for (int reel = 0; reel < theme_.reels; ++reel)
      grid.At(row, reel) = {theme_.symbols.WildCode(), wild};
  const Game::Math::SpinEvaluator evaluator(theme_.lines, theme_.symbols, theme_.pays,
                                            spec_->rules);
  const std::optional<int32_t> win = evaluator.PlainSpinWin(grid, theme_.bets.back());
  ASSERT_TRUE(win.has_value());
  EXPECT_GT(*win, 0);
  const int64_t bound = LargestWin(theme_, 0);
  EXPECT_LE(*win, bound);
  EXPECT_LT(LargestWin(theme_, 100), std::numeric_limits<int32_t>::max());
  if (theme_.gk) {
    // The jackpot is not part of the wild grid's win, so the bound is compared with it separately.
    EXPECT_GE(bound, Game::Math::BurgerFeature::kJackpotGC);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeDataTest, testing::Values("fp", "bh", "gk"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace Game::Slotsim
