// The simulator's mask evaluation and its fast reels against the game's evaluation and payout
// (SpinEvaluator on a filled grid), on wild-heavy random grids and on every theme's own reels.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "game/math/BurgerFeature.h"
#include "game/math/Rng.h"
#include "game/slot_engine/data/GrillKingSymbols.h"
#include "tools/slotsim/BaseSpin.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/FPGame.h"
#include "tools/slotsim/FastLineWins.h"
#include "tools/slotsim/FastReelSet.h"

namespace Game::Slotsim {
namespace {

using Game::Math::Cell;
using Game::Math::Grid;
using Game::Math::LineResult;

const ThemeMath& Theme(const std::string& key) {
  static std::map<std::string, std::unique_ptr<ThemeMath>> themes;
  auto& t = themes[key];
  if (!t) {
    t = std::make_unique<ThemeMath>(
        LoadThemeMath(Game::SlotEngine::SlotAssets(kDefaultAssetsDir), *FindTheme(key)));
  }
  return *t;
}

// What the game pays for `grid`: its evaluation over every line, then the payout.
SpinWin Reference(const BaseSpin& spin, const Grid& grid, bool freeSpins, int32_t bet) {
  std::array<LineResult, BaseSpin::kMaxResults> results;
  const int n = spin.Evaluate(grid, freeSpins, results);
  return FastLineWins::Pay(spin.Evaluator(), std::span(results.data(), static_cast<size_t>(n)),
                           bet);
}

std::string Describe(const Grid& grid) {
  std::string s;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int reel = 0; reel < grid.Reels(); ++reel) {
      const Cell& c = grid.At(row, reel);
      s += std::to_string(c.code) + (c.IsWild() ? "w " : " ");
    }
    s += "| ";
  }
  return s;
}

// Codes the theme's strips show (placeholders by what replaces them), without the wild.
std::vector<int32_t> ShownCodes(const ThemeMath& t) {
  std::set<int32_t> placeholders, shown;
  for (const auto& p : t.placeholders) {
    placeholders.insert(p.symbol);
    for (const auto& e : p.weights.Positive()) shown.insert(e.symbol);
  }
  for (const auto& strip : t.strips) {
    for (int32_t c : strip) {
      if (!placeholders.contains(c)) shown.insert(c);
    }
  }
  shown.erase(t.symbols.WildCode());
  return {shown.begin(), shown.end()};
}

struct ModeCase {
  const char* theme;
  bool freeSpins;
};

void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << c.theme << (c.freeSpins ? " free" : " base");
}

class FastLineWinsTest : public testing::TestWithParam<ModeCase> {};

// Grids of few codes and many wilds: long runs, leading wilds of every length, the wild-line
// upgrade, ignored codes after wilds, equal results on lines sharing rows, and scatters.
TEST_P(FastLineWinsTest, RandomGridsPayAsTheGameEvaluates) {
  const ThemeMath& theme = Theme(GetParam().theme);
  const bool freeSpins = GetParam().freeSpins;
  const BaseSpin spin(theme);
  const FastLineWins wins(spin.Evaluator(), theme.pays);
  const std::vector<int32_t> codes = ShownCodes(theme);
  const int32_t wild = theme.symbols.WildCode();
  const int32_t bet = theme.bets.back();
  Game::Math::Rng rng(11);
  int evaluated = 0, won = 0, withLeadingWilds = 0, scatterResults = 0, fives = 0;
  constexpr int kGrids = 60000;
  for (int g = 0; g < kGrids; ++g) {
    // A few codes per grid, and a wild share from none to most cells.
    std::vector<int32_t> pool;
    const int kinds = 1 + static_cast<int>(rng.UniformIndex(4));
    for (int k = 0; k < kinds; ++k)
      pool.push_back(codes[rng.UniformIndex(static_cast<uint32_t>(codes.size()))]);
    const uint32_t wildPercent = rng.UniformIndex(70);
    Grid grid(3, 5);
    for (int row = 0; row < 3; ++row) {
      for (int reel = 0; reel < 5; ++reel) {
        grid.At(row, reel) =
            rng.UniformIndex(100) < wildPercent
                ? Cell{wild, 1}
                : Cell{pool[rng.UniformIndex(static_cast<uint32_t>(pool.size()))], 0};
      }
    }
    std::array<Game::Math::WindowSummary, 5> summaries;
    std::array<const Game::Math::WindowSummary*, 5> reels;
    int scatters = 0;
    bool handled = true;
    for (int reel = 0; reel < 5; ++reel) {
      const Cell window[3] = {grid.At(0, reel), grid.At(1, reel), grid.At(2, reel)};
      handled &= wins.Handles(window, 3);
      summaries[reel] =
          Game::Math::LineEvaluator::Summarize(window, 3, theme.spec->rules.scatterCode);
      reels[reel] = &summaries[reel];
      scatters += summaries[reel].scatters;
    }
    ASSERT_TRUE(handled) << Describe(grid);  // only the wild code, at wild value 1
    SpinWin fast;
    if (!wins.Evaluate(reels, scatters, freeSpins, bet, fast)) continue;
    const SpinWin expected = Reference(spin, grid, freeSpins, bet);
    ASSERT_EQ(fast, expected) << Describe(grid) << " fast " << fast.win << " game " << expected.win;
    ++evaluated;
    won += expected.win > 0;
    withLeadingWilds += expected.win > 0 && grid.At(0, 0).IsWild();
    scatterResults += expected.scatterResult;
    fives += expected.fiveOfKind;
  }
  // The masks took nearly every grid, and the grids covered what they model.
  EXPECT_GT(evaluated, kGrids * 9 / 10);
  EXPECT_GT(won, kGrids / 3);
  EXPECT_GT(withLeadingWilds, kGrids / 20);
  EXPECT_GT(fives, 0);
  if (!freeSpins || theme.spec->rules.scatterInFreeSpins) {
    EXPECT_GT(scatterResults, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, FastLineWinsTest,
                         testing::Values(ModeCase{"fp", false}, ModeCase{"fp", true},
                                         ModeCase{"bh", false}, ModeCase{"bh", true},
                                         ModeCase{"gk", false}, ModeCase{"gk", true}),
                         [](const auto& info) {
                           return std::string(info.param.theme) +
                                  (info.param.freeSpins ? "_free" : "_base");
                         });

// Windows the masks do not model go to the game's evaluation.
TEST(FastLineWinsHandles, OnlyTheWildCodeAtValueOneIsAWild) {
  const ThemeMath& theme = Theme("gk");
  const BaseSpin spin(theme);
  const FastLineWins wins(spin.Evaluator(), theme.pays);
  const int32_t wild = theme.symbols.WildCode();
  const int32_t plain = *CodeByName(ThemeId::GrillKing, "PIC1");
  struct Case {
    Cell cell;
    bool handled;
  };
  const Case cases[] = {
      {{plain, 0}, true},  {{wild, 1}, true},
      {{wild, 0}, false},   // the wild code shown plain (a replaced cell)
      {{wild, 2}, false},   // a wild multiplier
      {{plain, 3}, false},  // an ingredient turned wild
      {{70, 0}, false},     // beyond the masks
  };
  for (const Case& c : cases) {
    const Cell window[3] = {{plain, 0}, c.cell, {plain, 0}};
    EXPECT_EQ(wins.Handles(window, 3), c.handled) << c.cell.code << "/" << c.cell.isWild;
  }
}

// A run whose count has no multiplier makes the payout throw: the masks leave such grids to the
// game's evaluation, and pay the runs that have one.
TEST(FastLineWinsPays, RunsWithoutAMultiplierAreLeftToTheGame) {
  const ThemeMath& theme = Theme("gk");
  const BaseSpin spin(theme);
  const int32_t plain = *CodeByName(ThemeId::GrillKing, "PIC1");
  Game::Math::PayTable pays = theme.pays;
  const Game::Math::PayTable::LineWinPay noFour[] = {{3, 5}, {5, 50}};
  pays.SetSymbol(plain, noFour);
  const FastLineWins wins(spin.Evaluator(), pays);
  std::vector<int32_t> others = ShownCodes(theme);
  std::erase_if(others,
                [&](int32_t c) { return c == plain || c == theme.spec->rules.scatterCode; });
  ASSERT_GE(others.size(), 10u);
  for (const int run : {3, 4, 5}) {
    SCOPED_TRACE(testing::Message() << "a run of " << run);
    // The top row shows the run; the others a different code on every cell.
    std::array<Game::Math::WindowSummary, 5> summaries;
    std::array<const Game::Math::WindowSummary*, 5> reels;
    for (int reel = 0; reel < 5; ++reel) {
      const Cell window[3] = {{reel < run ? plain : others[static_cast<size_t>(reel)], 0},
                              {others[static_cast<size_t>(reel) + 5], 0},
                              {others[static_cast<size_t>(reel) * 2 % 10], 0}};
      summaries[reel] = Game::Math::LineEvaluator::Summarize(window, 3, -1);
      reels[reel] = &summaries[reel];
    }
    SpinWin win;
    const bool paid = wins.Evaluate(reels, 0, false, theme.bets.front(), win);
    EXPECT_EQ(paid, run != 4);
    if (paid) {
      EXPECT_GT(win.win, 0);
    }
  }
}

struct ReelCase {
  const char* theme;
  const char* reels;  // base, free
};

void PrintTo(const ReelCase& c, std::ostream* os) {
  *os << c.theme << " " << c.reels;
}

class FastReelSetTest : public testing::TestWithParam<ReelCase> {};

// Spins of the fast reels on the theme's own strips (every replacement outcome) against the
// same stops filled into a grid: the same win, five of a kind and scatter result; where the last
// reels were not drawn, no stops there could have paid.
TEST_P(FastReelSetTest, SpinsPayAsTheGameEvaluatesTheirStops) {
  const ThemeMath& theme = Theme(GetParam().theme);
  const bool freeSpins = std::string(GetParam().reels) == "free";
  const BaseSpin spin(theme);
  const FastLineWins wins(spin.Evaluator(), theme.pays);
  StripSet set{theme.strips, theme.placeholders};
  if (freeSpins && theme.fp) set = theme.fp->options.back();
  if (freeSpins && theme.bh) set = theme.bh->strips;
  const auto outcomes = spin.Outcomes(set, !freeSpins && theme.spec->perSpinReplacement);
  const int32_t bet = theme.bets.front();
  Game::Math::Rng rng(5);
  Grid scratch(3, 5), grid(3, 5);
  std::array<LineResult, BaseSpin::kMaxResults> results;
  int drawnInFull = 0, paid = 0;
  for (const auto& outcome : outcomes) {
    const FastReelSet fast(outcome.reels, 3, wins);
    for (int i = 0; i < 20000; ++i) {
      FastReelSet::Counts counts;
      FastReelSet::Stops stops;
      const SpinWin w = fast.Spin(wins, freeSpins, bet, rng, scratch, results, counts, 0, &stops);
      const bool full = stops[3] >= 0 && stops[4] >= 0;
      // Undrawn reels: try a few stops in their place.
      for (int tries = 0; tries < (full ? 1 : 3); ++tries) {
        std::array<int, 5> at{};
        for (int r = 0; r < 5; ++r) {
          at[r] = stops[r] >= 0 ? stops[r]
                                : static_cast<int>(rng.UniformIndex(
                                      static_cast<uint32_t>(outcome.reels.Reel(r).Length())));
        }
        outcome.reels.FillGrid(at, 3, grid);
        const SpinWin expected = Reference(spin, grid, freeSpins, bet);
        ASSERT_EQ(w, expected) << Describe(grid);
        if (full) {
          ASSERT_EQ(counts.scatters, spin.Evaluator().CountScatters(grid));
        }
      }
      drawnInFull += full;
      paid += w.win > 0;
    }
  }
  EXPECT_GT(drawnInFull, 0);
  EXPECT_GT(paid, 0);
}

// Base spins drawn ahead in a batch: the spins left unlisted could not have paid or unlocked
// anything whatever their last reels show, and the listed ones pay as their stops evaluate;
// alike when the heads are judged as drawn and when they are read from the index.
struct AheadCase {
  const char* theme;
  bool indexed;
};

void PrintTo(const AheadCase& c, std::ostream* os) {
  *os << c.theme << (c.indexed ? " indexed" : " judged");
}

class DrawAheadTest : public testing::TestWithParam<AheadCase> {};

TEST_P(DrawAheadTest, SpinsDrawnAheadPayAsTheGameEvaluatesTheirStops) {
  const ThemeMath& theme = Theme(GetParam().theme);
  const BaseSpin spin(theme);
  const FastLineWins wins(spin.Evaluator(), theme.pays);
  const auto outcomes =
      spin.Outcomes({theme.strips, theme.placeholders}, theme.spec->perSpinReplacement);
  const int32_t bet = theme.bets.back();
  Game::Math::Rng rng(8);
  Grid scratch(3, 5), grid(3, 5);
  std::array<LineResult, BaseSpin::kMaxResults> results;
  std::array<FastReelSet::Head, 64> heads;
  std::array<uint16_t, 64> busy;
  int listedSpins = 0, quietSpins = 0, drawnAheadSpins = 0;
  for (const auto& outcome : outcomes) {
    FastReelSet fast(outcome.reels, 3, wins);  // one outcome: entries are stops
    if (GetParam().indexed) {
      fast.IndexHeads(wins);
      ASSERT_TRUE(fast.HeadsIndexed());
    }
    for (int batch = 0; batch < 200; ++batch) {
      const int listed = fast.DrawHeads(wins, false, rng, 0, nullptr, heads, busy.data());
      std::vector<bool> isListed(heads.size(), false);
      for (int k = 0; k < listed; ++k) {
        ASSERT_TRUE(k == 0 || busy[k] > busy[k - 1]);
        isListed[busy[k]] = true;
      }
      for (size_t j = 0; j < heads.size(); ++j) {
        const auto& drawn = heads[j].stops;
        std::array<int, 5> at{static_cast<int>(drawn[0]), static_cast<int>(drawn[1]),
                              static_cast<int>(drawn[2]), 0, 0};
        SpinWin w;
        if (isListed[j]) {
          FastReelSet::Counts counts;
          FastReelSet::Stops stops{};
          w = fast.FinishHead(wins, false, bet, rng, heads[j], scratch, results, counts, &stops);
          at[3] = stops[3];
          at[4] = stops[4];
          ++listedSpins;
          drawnAheadSpins += heads[j].lastDrawn;
        } else {
          // Last reels drawn ahead stand; others may show anything.
          for (int r = 3; r < 5; ++r) {
            at[r] = heads[j].lastDrawn ? static_cast<int>(heads[j].last[r - 3])
                                       : static_cast<int>(rng.UniformIndex(static_cast<uint32_t>(
                                             outcome.reels.Reel(r).Length())));
          }
          ++quietSpins;
        }
        outcome.reels.FillGrid(at, 3, grid);
        ASSERT_EQ(w, Reference(spin, grid, false, bet)) << Describe(grid);
      }
    }
  }
  EXPECT_GT(listedSpins, 0);
  EXPECT_GT(quietSpins, 0);
  // Indexed heads that only scatters carried on, and that unlocked.
  if (GetParam().indexed) {
    EXPECT_GT(drawnAheadSpins, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, DrawAheadTest,
                         testing::Values(AheadCase{"fp", false}, AheadCase{"bh", false},
                                         AheadCase{"gk", false}, AheadCase{"fp", true},
                                         AheadCase{"bh", true}, AheadCase{"gk", true}),
                         [](const auto& info) {
                           return std::string(info.param.theme) +
                                  (info.param.indexed ? "_indexed" : "_judged");
                         });

INSTANTIATE_TEST_SUITE_P(Themes, FastReelSetTest,
                         testing::Values(ReelCase{"fp", "base"}, ReelCase{"fp", "free"},
                                         ReelCase{"bh", "base"}, ReelCase{"bh", "free"},
                                         ReelCase{"gk", "base"}),
                         [](const auto& info) {
                           return std::string(info.param.theme) + "_" + info.param.reels;
                         });

// GrillKing's free spins, whose wild set grows as ingredients are collected: each spin of the
// fast reels against the game's order on the same stops (the reels stop with the run's wild
// values, replaced positions plain, then the extra reel's outcome converts the grid and the
// grid is evaluated). Where the last reels were not drawn, no stops there could have paid.
// Free-spin grids whose wilds are the wild code or ingredients at values 1 to 5, with plain
// copies of the wild codes beside them: multipliers, five of a kind through ingredient wilds,
// equal results, and the grids the masks must leave to the game's walk.
TEST(GKValuedWildsTest, RandomGridsPayAsTheGameEvaluates) {
  using Code = Game::SlotEngine::KingGrillSymbolCode;
  const ThemeMath& theme = Theme("gk");
  const BaseSpin spin(theme);
  const FastLineWins wins(spin.Evaluator(), theme.pays);
  const std::vector<int32_t> codes = ShownCodes(theme);
  const int32_t wild = theme.symbols.WildCode();
  const int32_t bet = theme.bets.back();
  using Game::SlotEngine::ToInt;
  const std::vector<int32_t> ingredients{ToInt(Code::PIC1), ToInt(Code::PIC2), ToInt(Code::PIC3),
                                         ToInt(Code::PIC4)};
  Game::Math::Rng rng(13);
  int evaluated = 0, multiplied = 0, fives = 0, refused = 0;
  constexpr int kGrids = 60000;
  for (int g = 0; g < kGrids; ++g) {
    std::vector<int32_t> pool;
    const int kinds = 1 + static_cast<int>(rng.UniformIndex(4));
    for (int k = 0; k < kinds; ++k)
      pool.push_back(codes[rng.UniformIndex(static_cast<uint32_t>(codes.size()))]);
    if (rng.UniformIndex(20) == 0) pool.push_back(wild);  // a plain cell of the wild code
    // Wild codes of this grid: the wild code and up to two ingredients, each at one value.
    std::vector<Cell> wildCells{{wild, 1 + static_cast<int32_t>(rng.UniformIndex(2))}};
    for (int k = static_cast<int>(rng.UniformIndex(3)); k > 0; --k) {
      wildCells.push_back({ingredients[rng.UniformIndex(static_cast<uint32_t>(ingredients.size()))],
                           1 + static_cast<int32_t>(rng.UniformIndex(5))});
      pool.push_back(wildCells.back().code);  // its plain copies
    }
    const uint32_t wildPercent = rng.UniformIndex(50);
    Grid grid(3, 5);
    std::array<Game::Math::WindowSummary, 5> converted;
    std::array<std::array<int32_t, 3>, 5> values{};
    for (int reel = 0; reel < 5; ++reel) {
      for (int row = 0; row < 3; ++row) {
        Cell& c = grid.At(row, reel);
        if (rng.UniformIndex(100) < wildPercent) {
          c = wildCells[rng.UniformIndex(static_cast<uint32_t>(wildCells.size()))];
        } else {
          c = Cell{pool[rng.UniformIndex(static_cast<uint32_t>(pool.size()))], 0};
        }
        values[reel][row] = c.IsWild() ? c.isWild : 0;
      }
      const Cell window[3] = {grid.At(0, reel), grid.At(1, reel), grid.At(2, reel)};
      converted[reel] =
          Game::Math::LineEvaluator::Summarize(window, 3, theme.spec->rules.scatterCode);
    }
    SpinWin fast;
    if (!wins.EvaluateWithValues(converted, values, bet, fast)) {
      ++refused;
      continue;
    }
    const SpinWin expected = Reference(spin, grid, true, bet);
    ASSERT_EQ(fast, expected) << Describe(grid) << " fast " << fast.win << " game " << expected.win;
    ++evaluated;
    std::array<LineResult, BaseSpin::kMaxResults> results;
    const int n = spin.Evaluate(grid, true, results);
    for (int i = 0; i < n; ++i) multiplied += results[static_cast<size_t>(i)].wildX > 1;
    fives += expected.fiveOfKind;
  }
  EXPECT_GT(evaluated, kGrids / 2);
  EXPECT_GT(refused, kGrids / 50);
  EXPECT_GT(multiplied, kGrids / 20);
  EXPECT_GT(fives, 0);
}

TEST(GKFreeSpinReelsTest, SpinsPayAsTheGameConvertsAndEvaluatesTheirStops) {
  using Code = Game::SlotEngine::KingGrillSymbolCode;
  const ThemeMath& theme = Theme("gk");
  const BaseSpin spin(theme);
  const FastLineWins wins(spin.Evaluator(), theme.pays);
  const auto outcomes = spin.Outcomes(theme.gk->strips, true);
  std::vector<const Game::Math::ReelSet*> reels;
  for (const auto& o : outcomes) reels.push_back(&o.reels);
  const FastReelSet fast(reels, 3, wins);
  const Game::Math::WeightTable draw = OutcomeDraw(outcomes);
  const int32_t bet = theme.bets.back();
  const std::vector<float> odds = theme.gk->extraReel.OddsAt(bet);
  Game::Math::BurgerFeature burger(theme.gk->totalItemCount, theme.gk->rewards,
                                   Game::SlotEngine::ToInt(Code::none),
                                   Game::SlotEngine::ToInt(Code::JACKPOT_FRIES));
  Game::Math::WildValueTable wilds;
  Game::Math::Rng rng(12);
  Grid scratch(3, 5), empty(3, 5), grid(3, 5);
  std::array<LineResult, BaseSpin::kMaxResults> results;
  int spins = 0, drawnInFull = 0, paid = 0, paidAfterCollecting = 0, freshSpins = 0;
  for (int run = 0; run < 4000; ++run) {
    burger.ResetData();
    wilds.Reset(theme.symbols);
    while (true) {
      burger.UseFreeSpin();
      const int32_t outcome = theme.gk->extraReel.Spin(burger.IsJackpotFriesEnabled(), odds, rng);
      // The game's state before the outcome, for the reference.
      Game::Math::BurgerFeature gameBurger = burger;
      Game::Math::WildValueTable gameWilds = wilds;
      const auto done = burger.OnExtraReelSpinComplete(outcome, wilds, empty);
      const int32_t fresh =
          done.kind == Game::Math::BurgerFeature::OutcomeKind::NewIngredient ? outcome : -1;
      FastReelSet::Stops stops;
      int drawnOutcome = -1;
      const SpinWin w = fast.SpinWithWilds(wins, bet, draw, wilds, fresh, rng, scratch, results,
                                           &stops, &drawnOutcome);
      ASSERT_GE(drawnOutcome, 0);
      const Game::Math::ReelSet& set = outcomes[static_cast<size_t>(drawnOutcome)].reels;
      const bool full = stops[3] >= 0 && stops[4] >= 0;
      for (int tries = 0; tries < (full ? 1 : 3); ++tries) {
        Game::Math::BurgerFeature b = gameBurger;
        Game::Math::WildValueTable v = gameWilds;
        for (int r = 0; r < 5; ++r) {
          const Game::Math::ReelStrip& strip = set.Reel(r);
          const int stop =
              stops[r] >= 0
                  ? stops[r]
                  : static_cast<int>(rng.UniformIndex(static_cast<uint32_t>(strip.Length())));
          const int top = strip.TopPosition(stop, 3);
          for (int row = 0; row < 3; ++row) {
            const int p = (top + row) % strip.Length();
            Cell c = strip.At(p);
            c.isWild = strip.IsReplacable(p) ? 0 : v.Of(c.code);
            grid.At(row, r) = c;
          }
        }
        b.OnExtraReelSpinComplete(outcome, v, grid);
        const SpinWin expected = Reference(spin, grid, true, bet);
        ASSERT_EQ(w, expected) << Describe(grid) << " fresh " << fresh;
      }
      ++spins;
      drawnInFull += full;
      paid += w.win > 0;
      paidAfterCollecting += w.win > 0 && burger.CollectedCount() > 1;
      freshSpins += fresh >= 0;
      if (burger.IsFinished()) break;
    }
  }
  EXPECT_GT(drawnInFull, spins / 10);
  EXPECT_GT(drawnInFull, 0);
  EXPECT_GT(paid, 0);
  EXPECT_GT(paidAfterCollecting, 0);
  EXPECT_GT(freshSpins, 0);
}

}  // namespace
}  // namespace Game::Slotsim
