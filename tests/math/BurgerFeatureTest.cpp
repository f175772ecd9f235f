/*
 * Feeds extra-reel codes straight into BurgerFeature and checks the collected ingredients, free
 * spins, wild values and jackpot that result. One call to OnExtraReelSpinComplete may change three
 * things together: the feature's own counts, the WildValueTable that holds each code's value for
 * the run, and the Grid cells already on show. Spending a spin is a separate call, so most tests
 * leave it out and only the save and restore test plays whole spins. The last tests take the wild
 * table and the extra reel on their own, comparing random draws through generators with equal
 * seeds.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/math/BurgerFeature.h"
#include "game/math/ExtraReel.h"
#include "game/math/WildValueTable.h"

namespace Game::Math {
namespace {

// GrillKing-like codes: blank, the wild, eight ingredients 3..10, a royal and the fries.
constexpr int32_t kNone = 0, kWild = 1, kA = 12, kFries = 18;
// Valid for 0 to 7, which gives codes 3 to 10; Ingredient(2), for example, is code 5.
constexpr int32_t Ingredient(int i) {
  return 3 + i;
}

// Only the theme's own wild starts with a value, 1. Ingredients gain theirs in the WildValueTable
// as they are collected.
SymbolTable Symbols() {
  const SymbolTable::Member members[] = {{kNone, "none"}, {kWild, "WILD"}, {kA, "A"}};
  SymbolTable t = SymbolTable::FromMembers(members);
  t.SetWildValue(kWild, 1);
  return t;
}

// Each entry is the ingredient count that earns it, the spins it adds and the wild value it sets:
// the sixth ingredient adds 3 spins and makes wilds worth 2.
const std::vector<CollectBurgerItemRewardData> kRewards{{4, 2, 1}, {6, 3, 2}, {8, 2, 5}};

class BurgerFeatureTest : public testing::Test {
 protected:
  BurgerFeatureTest() : burger_(8, kRewards, kNone, kFries), wilds_(Symbols()), grid_(3, 5) {
    // Plain royals everywhere, so a collected ingredient finds no cell to convert unless a test
    // puts one there.
    for (int row = 0; row < 3; ++row) {
      for (int reel = 0; reel < 5; ++reel) grid_.At(row, reel) = {kA, 0};
    }
  }
  // Collects the first n ingredients.
  void Collect(int n) {
    // Starts from the first ingredient on each call, so repeats come out as blanks: Collect(6)
    // followed by Collect(7) adds just the seventh.
    for (int i = 0; i < n; ++i) burger_.OnExtraReelSpinComplete(Ingredient(i), wilds_, grid_);
  }

  BurgerFeature burger_;
  WildValueTable wilds_;
  Grid grid_;
};

struct SwitchCase {
  int32_t spinsLeft;
  int collected;
  bool enabled;
};

class FriesSwitchTest : public testing::TestWithParam<SwitchCase> {};

// The fries can show only while more free spins are left than ingredients are missing.
TEST_P(FriesSwitchTest, FollowsSpinsLeftAgainstIngredientsMissing) {
  BurgerFeature burger(8, kRewards, kNone, kFries);
  WildValueTable wilds(Symbols());
  Grid grid(3, 5);
  for (int i = 0; i < GetParam().collected; ++i) {
    burger.OnExtraReelSpinComplete(Ingredient(i), wilds, grid);
  }
  // Set after collecting, because the rewards at 4, 6 and 8 ingredients add spins of their own and
  // would upset the case's number.
  burger.freeSpinLeft = GetParam().spinsLeft;
  EXPECT_EQ(burger.IsJackpotFriesEnabled(), GetParam().enabled);
}

// The comparison is strict. With 3 of 8 collected 5 are missing, so 5 spins are not enough and 6
// are. A complete burger misses none, so 1 spin is enough and 0 is not.
INSTANTIATE_TEST_SUITE_P(Cases, FriesSwitchTest,
                         testing::Values(SwitchCase{9, 0, true},  // the first spin of a run
                                         SwitchCase{8, 0, false}, SwitchCase{5, 3, false},
                                         SwitchCase{6, 3, true}, SwitchCase{1, 8, true},
                                         SwitchCase{0, 8, false}));

TEST_F(BurgerFeatureTest, BlanksAndCollectedIngredientsChangeNothing) {
  Collect(1);
  const int32_t spins = burger_.freeSpinLeft;
  // A repeated ingredient is reported just like a blank: no delay, no added spins and no second
  // count.
  for (int32_t code : {kNone, Ingredient(0)}) {
    const auto out = burger_.OnExtraReelSpinComplete(code, wilds_, grid_);
    EXPECT_EQ(out.kind, BurgerFeature::OutcomeKind::Blank);
    EXPECT_EQ(out.wildConvertDelay, 0);
  }
  EXPECT_EQ(burger_.CollectedCount(), 1);
  EXPECT_EQ(burger_.freeSpinLeft, spins);
}

TEST_F(BurgerFeatureTest, ANewIngredientTurnsItsCellsWildAtOnce) {
  for (int reel : {0, 2, 4}) grid_.At(1, reel) = {Ingredient(0), 0};
  const auto out = burger_.OnExtraReelSpinComplete(Ingredient(0), wilds_, grid_);
  EXPECT_EQ(out.kind, BurgerFeature::OutcomeKind::NewIngredient);
  EXPECT_EQ(out.reward, nullptr);
  EXPECT_EQ(out.wildConvertDelay, 2);  // the grid holds it: evaluation waits for the conversion
  for (int reel : {0, 2, 4}) EXPECT_EQ(grid_.At(1, reel).isWild, 1);
  EXPECT_EQ(grid_.At(0, 0).isWild, 0);
  EXPECT_EQ(wilds_.Of(Ingredient(0)), 1);  // and for the rest of the run
  // The grid has no cell of this ingredient, so the delay is 1 instead of 2. A blank gives 0,
  // which makes three distinct waits.
  const auto elsewhere = burger_.OnExtraReelSpinComplete(Ingredient(1), wilds_, grid_);
  EXPECT_EQ(elsewhere.wildConvertDelay, 1);
}

struct RewardCase {
  int collected;
  int32_t spinsAdded;
  int32_t wildX;        // every wild's value after the reward
  int32_t earlierWild;  // an ingredient collected before
};

class RewardTest : public BurgerFeatureTest, public testing::WithParamInterface<RewardCase> {};

// A reward adds its spins and sets current_WildX; with wildX above 1 every wild, the theme's
// WILD and earlier ingredients included, takes that value; with wildX 1 only the new one turns.
TEST_P(RewardTest, RewardsAddSpinsAndSetWildValues) {
  const auto& c = GetParam();
  // Stops one short, so that the next ingredient is the one that earns the reward.
  Collect(c.collected - 1);
  // Both cells are filled from the table after collecting, so the grid agrees with the values in
  // force just before the reward. In the case of 8 they hold 2 here and 5 afterwards.
  grid_.At(0, 0) = {kWild, wilds_.Of(kWild)};
  grid_.At(0, 1) = {Ingredient(0), wilds_.Of(Ingredient(0))};
  // Read after the earlier rewards have been added, so only the spins of this reward are measured.
  const int32_t before = burger_.freeSpinLeft;
  const auto out = burger_.OnExtraReelSpinComplete(Ingredient(c.collected - 1), wilds_, grid_);
  ASSERT_NE(out.reward, nullptr);
  EXPECT_EQ(burger_.freeSpinLeft, before + c.spinsAdded);
  EXPECT_EQ(burger_.current_WildX, c.wildX);
  EXPECT_EQ(wilds_.Of(Ingredient(c.collected - 1)), c.wildX);
  EXPECT_EQ(wilds_.Of(kWild), c.wildX);
  EXPECT_EQ(wilds_.Of(Ingredient(0)), c.earlierWild);
  EXPECT_EQ(grid_.At(0, 0).isWild, c.wildX);
  EXPECT_EQ(grid_.At(0, 1).isWild, c.earlierWild);
}

INSTANTIATE_TEST_SUITE_P(Rewards, RewardTest,
                         testing::Values(RewardCase{4, 2, 1, 1}, RewardCase{6, 3, 2, 2},
                                         RewardCase{8, 2, 5, 5}));

TEST_F(BurgerFeatureTest, AnIngredientAfterARewardIsWildAtOne) {
  Collect(6);  // every wild is 2
  // The first six come out as blanks here and leave the values alone. The seventh turns wild at 1
  // and does not inherit the 2 set by the reward at six.
  Collect(7);  // the seventh has no reward
  EXPECT_EQ(wilds_.Of(Ingredient(6)), 1);
  EXPECT_EQ(wilds_.Of(Ingredient(5)), 2);
  EXPECT_EQ(wilds_.Of(kWild), 2);
}

TEST_F(BurgerFeatureTest, FriesComeAgainAndAreNoIngredient) {
  // Unlike a repeated ingredient, a second fries is still reported as fries and not as a blank.
  for (int k = 0; k < 2; ++k) {
    const auto out = burger_.OnExtraReelSpinComplete(kFries, wilds_, grid_);
    EXPECT_EQ(out.kind, BurgerFeature::OutcomeKind::JackpotFries);
  }
  EXPECT_TRUE(burger_.isJackpotFriesAvailable);
  EXPECT_EQ(burger_.CollectedCount(), 0);
}

struct JackpotCase {
  int collected;
  bool fries;
  int64_t jackpot;
};

class JackpotTest : public BurgerFeatureTest, public testing::WithParamInterface<JackpotCase> {};

// 150,000,000 GC for a complete burger with the fries, whatever the bet; nothing otherwise.
TEST_P(JackpotTest, OnlyACompleteBurgerWithFriesPays) {
  // Collecting all 8 passes through the three rewards on the way; none of them affects the jackpot
  // amount.
  Collect(GetParam().collected);
  if (GetParam().fries) burger_.OnExtraReelSpinComplete(kFries, wilds_, grid_);
  EXPECT_EQ(burger_.JackpotWon(), GetParam().jackpot);
}

// The last three cases each lack something: the fries, one ingredient, or the whole burger.
INSTANTIATE_TEST_SUITE_P(Ends, JackpotTest,
                         testing::Values(JackpotCase{8, true, 150000000}, JackpotCase{8, false, 0},
                                         JackpotCase{7, true, 0}, JackpotCase{0, true, 0}));

TEST_F(BurgerFeatureTest, ResetStartsARunAfresh) {
  Collect(8);
  burger_.OnExtraReelSpinComplete(kFries, wilds_, grid_);
  // The rewards on the way to 8 have added 7 spins, so the 10 expected below shows that these are
  // dropped too. The first ingredient must count as new again, or the collected set was not
  // cleared.
  burger_.ResetData();
  EXPECT_EQ(burger_.freeSpinLeft, 10);
  EXPECT_EQ(burger_.CollectedCount(), 0);
  EXPECT_FALSE(burger_.isJackpotFriesAvailable);
  EXPECT_EQ(burger_.OnExtraReelSpinComplete(Ingredient(0), wilds_, grid_).kind,
            BurgerFeature::OutcomeKind::NewIngredient);
}

struct RestoreCase {
  const char* name;
  std::vector<int32_t> outcomes;  // the extra reel's codes, one a spin
};

class RestoreTest : public testing::TestWithParam<RestoreCase> {};

// A run saved after any spin comes back whole from its collected ingredients in order, its spins
// left and its fries: the same rewards, wild values (of every code) and jackpot prospects.
TEST_P(RestoreTest, ReplayingTheCollectedIngredientsGivesThePlayedRunsState) {
  BurgerFeature played(8, kRewards, kNone, kFries);
  WildValueTable playedWilds(Symbols());
  Grid grid(3, 5);
  for (int32_t code : GetParam().outcomes) {
    // A spin is spent before its outcome is handed in, so the saved number includes both spins
    // used and spins won. Five spins that reach the first reward leave 3 fewer than at the start:
    // 5 spent, 2 won.
    played.UseFreeSpin();
    played.OnExtraReelSpinComplete(code, playedWilds, grid);
  }
  const auto items = played.itemscollected();

  BurgerFeature restored(8, kRewards, kNone, kFries);
  WildValueTable restoredWilds(Symbols());
  // Restore takes the spins left as given, so rewards met again while replaying must not add their
  // spins twice. The wild table has to be a fresh one, since the replay builds the values up from
  // the theme's own.
  ASSERT_TRUE(restored.Restore(std::vector<int32_t>(items.begin(), items.end()),
                               played.freeSpinLeft, played.isJackpotFriesAvailable, restoredWilds));
  EXPECT_EQ(
      std::vector<int32_t>(restored.itemscollected().begin(), restored.itemscollected().end()),
      std::vector<int32_t>(items.begin(), items.end()));
  EXPECT_EQ(restored.freeSpinLeft, played.freeSpinLeft);
  EXPECT_EQ(restored.isJackpotFriesAvailable, played.isJackpotFriesAvailable);
  EXPECT_EQ(restored.current_WildX, played.current_WildX);
  // Compares whether each side holds a reward, not the pointers themselves.
  EXPECT_EQ(restored.GetReward() != nullptr, played.GetReward() != nullptr);
  EXPECT_EQ(restored.IsJackpotFriesEnabled(), played.IsJackpotFriesEnabled());
  EXPECT_EQ(restored.JackpotStillPossible(), played.JackpotStillPossible());
  EXPECT_EQ(restored.JackpotWon(), played.JackpotWon());
  // Goes through the whole code range, so a value left on a code that was never collected shows up
  // as well.
  for (int32_t code = 0; code <= kMaxSymbolCode; ++code) {
    EXPECT_EQ(restored.IsCollected(code), played.IsCollected(code)) << code;
    EXPECT_EQ(restoredWilds.Of(code), playedWilds.Of(code)) << code;
  }
  EXPECT_EQ(restoredWilds.WildCodes(), playedWilds.WildCodes());
  // And it plays on alike: the next ingredient earns the same.
  const auto next = [](BurgerFeature& b, WildValueTable& w) {
    Grid g(3, 5);
    for (int i = 0; i < 8; ++i) {
      // Takes the lowest ingredient not yet collected, which is the same one on both sides because
      // their collected sets were found equal above.
      if (!b.IsCollected(Ingredient(i))) return b.OnExtraReelSpinComplete(Ingredient(i), w, g);
    }
    // Reached when all eight are collected, as in CompleteAtFive; a blank then stands in for the
    // next spin.
    return b.OnExtraReelSpinComplete(kNone, w, g);
  };
  const auto a = next(played, playedWilds);
  const auto b = next(restored, restoredWilds);
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_EQ(a.reward != nullptr, b.reward != nullptr);
  EXPECT_EQ(restored.freeSpinLeft, played.freeSpinLeft);
  // In WildsAtTwo the extra ingredient is the eighth, so it earns the last reward and the wild
  // goes from 2 to 5 on both sides.
  EXPECT_EQ(restoredWilds.Of(kWild), playedWilds.Of(kWild));
}

// The order of ingredients matters in WildsAtTwo: the first six end at 2 and the seventh,
// Ingredient(7), stays at 1, so a replay in another order would give different values. In
// BlanksAndARepeat just one ingredient is saved from four spins.
INSTANTIATE_TEST_SUITE_P(
    SavedRuns, RestoreTest,
    testing::Values(
        RestoreCase{"Started", {}},
        RestoreCase{"BlanksAndARepeat", {kNone, Ingredient(2), kNone, Ingredient(2)}},
        RestoreCase{"FirstRewardWithFries",
                    {Ingredient(0), kFries, Ingredient(1), Ingredient(2), Ingredient(3)}},
        RestoreCase{"WildsAtTwo",
                    {Ingredient(5), Ingredient(0), Ingredient(3), Ingredient(1), Ingredient(4),
                     Ingredient(2), Ingredient(7)}},
        RestoreCase{"CompleteAtFive",
                    {Ingredient(7), Ingredient(6), kFries, Ingredient(5), Ingredient(4),
                     Ingredient(3), Ingredient(2), Ingredient(1), Ingredient(0), kNone}}),
    [](const testing::TestParamInfo<RestoreCase>& info) { return std::string(info.param.name); });

// A saved run that no play could have left is refused: the same ingredient twice, the fries or a
// blank among the ingredients, spins below zero.
TEST(BurgerRestoreTest, AStateNoRunCouldReachIsRefused) {
  const struct {
    std::vector<int32_t> items;
    int32_t spinsLeft;
  } cases[] = {{{Ingredient(0), Ingredient(0)}, 5},
               {{Ingredient(0), kFries}, 5},
               {{kNone}, 5},
               {{Ingredient(0)}, -1}};
  for (const auto& c : cases) {
    // A new feature and table for each case, so that one refusal cannot influence the next.
    BurgerFeature burger(8, kRewards, kNone, kFries);
    WildValueTable wilds(Symbols());
    EXPECT_FALSE(burger.Restore(c.items, c.spinsLeft, false, wilds)) << c.spinsLeft;
  }
  BurgerFeature burger(8, kRewards, kNone, kFries);
  WildValueTable wilds(Symbols());
  // Zero spins is the lowest number accepted, and having the fries along with a single ingredient
  // is a state that a run can reach.
  EXPECT_TRUE(burger.Restore(std::vector<int32_t>{Ingredient(0)}, 0, true, wilds));
}

// The constructor refuses a reward that adds no spins, two rewards for the same ingredient count,
// and a burger of zero ingredients.
TEST(BurgerFeatureDataTest, RewardsThatCannotWorkAreRefused) {
  const std::vector<CollectBurgerItemRewardData> noSpins{{4, 0, 2}};
  const std::vector<CollectBurgerItemRewardData> twice{{4, 1, 1}, {4, 2, 2}};
  EXPECT_THROW(BurgerFeature(8, noSpins, kNone, kFries), std::invalid_argument);
  EXPECT_THROW(BurgerFeature(8, twice, kNone, kFries), std::invalid_argument);
  EXPECT_THROW(BurgerFeature(0, kRewards, kNone, kFries), std::invalid_argument);
}

TEST(WildValueTableTest, ChangeWildXByCodeOrForEveryWild) {
  WildValueTable wilds(Symbols());
  Grid grid(3, 5);
  grid.At(0, 0) = {kWild, 1};
  grid.At(0, 1) = {kA, 0};
  grid.At(0, 2) = {Ingredient(2), 0};
  // With a code given, a symbol that was not wild becomes one, both in the table and in the cells
  // on the grid.
  wilds.ChangeWildX(1, Ingredient(2), grid);
  EXPECT_EQ(grid.At(0, 2).isWild, 1);
  EXPECT_EQ(wilds.Of(Ingredient(2)), 1);
  // Code -1 addresses every code that is wild at that moment. The royal is at 0, so it is passed
  // over.
  wilds.ChangeWildX(5, -1, grid);
  EXPECT_EQ(grid.At(0, 0).isWild, 5);
  EXPECT_EQ(grid.At(0, 2).isWild, 5);
  EXPECT_EQ(grid.At(0, 1).isWild, 0);  // only wilds take the new value
  EXPECT_EQ(wilds.Of(kA), 0);
  EXPECT_EQ(wilds.Of(kWild), 5);
}

// The mask of wild codes follows every change of the values, up and down.
TEST(WildValueTableTest, WildCodesAreTheCodesOfValueOneOrMore) {
  WildValueTable wilds(Symbols());
  Grid grid(3, 5);
  auto expectMaskMatchesValues = [&] {
    // Rebuilds the mask from the single values, with bit n standing for code n: wilds 1 and 5 give
    // 2 + 32 = 34.
    uint64_t expected = 0;
    for (int32_t code = 0; code <= kMaxSymbolCode; ++code) {
      // The comparison is widened to 64 bits before the shift; as a plain int it could not be
      // shifted to bit 32 or beyond.
      expected |= uint64_t{wilds.Of(code) >= 1} << code;
    }
    EXPECT_EQ(wilds.WildCodes(), expected);
  };
  expectMaskMatchesValues();
  EXPECT_NE(wilds.WildCodes() & (uint64_t{1} << kWild), 0u);
  // The changes build on each other. Code 5 joins, both wilds go to 3, code 5 drops out, the royal
  // joins at 2, then all wilds go to 0. The last change makes a code wild again when none is left.
  const struct {
    int32_t x, code;
  } changes[] = {{1, Ingredient(2)}, {3, -1}, {0, Ingredient(2)}, {2, kA}, {0, -1}, {4, kA}};
  for (const auto& c : changes) {
    SCOPED_TRACE(testing::Message() << "x" << c.x << " on " << c.code);
    wilds.ChangeWildX(c.x, c.code, grid);
    expectMaskMatchesValues();
  }
}

ExtraReel Reel(float oneIn) {
  BetOdds::Entry odds[] = {{5, oneIn}, {10, 4.0f}};
  // Fries sit at stops 1 and 3. Only bets 5 and 10 have odds, and the argument sets those for 5
  // while 10 stays at one in 4.
  return ExtraReel({Ingredient(0), kFries, kNone, kFries}, {{kFries, BetOdds::Build(odds)}}, kNone);
}

TEST(ExtraReelTest, SwitchedOffFriesShowBlanksAndDrawNothing) {
  const ExtraReel reel = Reel(1.0f);
  // Equal seeds give equal streams, so b shows what a would return next if it had not been used.
  Rng a(3), b(3);
  const ReplacementMap map = reel.ChooseCodeToReplaceExtraReel(false, 5, a);
  EXPECT_EQ(reel.SymbolAt(1, map), kNone);
  EXPECT_EQ(reel.SymbolAt(0, map), Ingredient(0));
  EXPECT_EQ(a.Next(), b.Next());  // no random value was drawn
}

TEST(ExtraReelTest, OddsBelowOneAlwaysShowTheFriesWhileSwitchedOn) {
  const ExtraReel reel = Reel(0.5f);
  Rng rng(4);
  for (int i = 0; i < 1000; ++i) {
    ASSERT_EQ(reel.SymbolAt(3, reel.ChooseCodeToReplaceExtraReel(true, 5, rng)), kFries);
  }
  // A bet without an entry in the odds throws; it does not fall back to a neighbouring bet.
  EXPECT_THROW(reel.ChooseCodeToReplaceExtraReel(true, 7, rng), std::out_of_range);
}

// The simulator's spin with odds looked up once draws the same outcomes as map and stop.
TEST(ExtraReelTest, SpinWithOddsLookedUpOnceMatchesTheMapDraw) {
  const ExtraReel reel = Reel(2.0f);
  const std::vector<float> odds = reel.OddsAt(10);
  Rng a(8), b(8);
  for (int i = 0; i < 20000; ++i) {
    // Switched off on every third spin, so that turns with and without a draw for the fries are
    // mixed.
    const bool on = i % 3 != 0;
    const ReplacementMap map = reel.ChooseCodeToReplaceExtraReel(on, 10, a);
    // The map is drawn first and the stop second, over the strip's four positions. Spin has to use
    // its generator in the same order.
    const int32_t viaMap = reel.SymbolAt(static_cast<int>(a.UniformIndex(4)), map);
    // Both generators run on through the whole loop, so one draw too many or too few would shift
    // the streams and show in later spins.
    ASSERT_EQ(reel.Spin(on, odds, b), viaMap) << i;
  }
}

}  // namespace
}  // namespace Game::Math
