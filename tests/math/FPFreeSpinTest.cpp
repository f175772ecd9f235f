/*
 * Checks a free-spin run's state and the option table it draws on. The table turns an option index
 * into a multiplier; unlocking copies that multiplier into the state, each started spin uses up
 * one remaining spin, a retrigger adds ten, and wins are multiplied before they are summed. A run
 * therefore goes from unlock through starts, wins and retriggers until no spins are left or the
 * cap ends it. Restoring stands in for the unlock, but only when such a sequence could have
 * produced the saved state. Each test makes its own state, so nothing carries over.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/math/FPFreeSpinJackpotInfo.h"
#include "game/math/FPFreeSpinState.h"

namespace Game::Math {
namespace {

// The second number of each pair is the multiplier: option 1 gives 3, and option 4, the second
// mystery entry, gives 6. The first numbers differ between pairs, yet unlocking gives ten spins
// for all six.
FPFreeSpinJackpotInfo Info() {
  return {{{10, 2}, {6, 3}, {2, 0}}, {{8, 4}, {4, 6}, {1, 10}}};
}

struct OptionCase {
  int32_t index;
  int32_t multiplier;
};

class OptionTest : public testing::TestWithParam<OptionCase> {};

// Fixed options 0..2 read freeGameOptions; 3 + k reads mysteryOptions[k].
TEST_P(OptionTest, UnlockStartsTenSpinsWithTheOptionsMultiplier) {
  FPFreeSpinState s;
  // Leftovers of an earlier run are planted first, so the checks prove that unlocking overwrites
  // them and does not add to them: 3 spins left become 10, not 13.
  s.freeSpinLeft = 3;
  s.totalSpinCountOfFreeSpin = 500;
  s.totalFreeSpinEarnedGC = 99;
  s.OnFreeSpinUnlocked(GetParam().index, Info());
  EXPECT_EQ(s.freeSpinLeft, 10);
  EXPECT_EQ(s.currentFreespinStack, GetParam().index);
  EXPECT_EQ(s.currentMultiplier, GetParam().multiplier);
  // The counter starts at 1, not 0, so it stands one above the number of spins started.
  EXPECT_EQ(s.totalSpinCountOfFreeSpin, 1);
  EXPECT_EQ(s.totalFreeSpinEarnedGC, 0);
}

INSTANTIATE_TEST_SUITE_P(Options, OptionTest,
                         testing::Values(OptionCase{0, 2}, OptionCase{1, 3}, OptionCase{2, 0},
                                         OptionCase{3, 4}, OptionCase{4, 6}, OptionCase{5, 10}));

TEST(FPFreeSpinTest, OptionsOutsideTheDataAreRefused) {
  FPFreeSpinState s;
  // With three fixed and three mystery options the last valid index is 5; 6 would ask for mystery
  // entry 6 - 3 = 3, one past the end.
  EXPECT_THROW(s.OnFreeSpinUnlocked(6, Info()), std::out_of_range);
  EXPECT_THROW(s.OnFreeSpinUnlocked(-1, Info()), std::out_of_range);
  // The mystery index adds 3 and the lookup subtracts 3: only three fixed options agree.
  EXPECT_THROW(FPFreeSpinJackpotInfo({{1, 2}, {1, 3}}, {{1, 4}}), std::invalid_argument);
  EXPECT_THROW(FPFreeSpinJackpotInfo({{1, 2}, {1, 3}, {1, 5}}, {}), std::invalid_argument);
}

TEST(FPFreeSpinTest, MysteryDrawMapsOutcomePToOptionThreePlusP) {
  const FPFreeSpinJackpotInfo info = Info();
  EXPECT_EQ(FPFreeSpinJackpotInfo::MysteryOptionIndex(0), 3);
  EXPECT_EQ(FPFreeSpinJackpotInfo::MysteryOptionIndex(2), 5);
  Rng rng(5);
  std::map<int32_t, int> seen;
  for (int i = 0; i < 30000; ++i) ++seen[info.DrawMysteryOption(rng)];
  ASSERT_EQ(seen.size(), 3u);
  for (const auto& [index, n] : seen) {
    EXPECT_GE(index, 3);
    EXPECT_LE(index, 5);
    // The spread of such a count is about 82, so 400 leaves wide room, and the fixed seed makes
    // the draw repeat exactly.
    EXPECT_NEAR(n, 10000, 400) << index;  // uniform over the mystery outcomes
  }
}

struct WinCase {
  int32_t multiplier;
  int32_t won;
  int32_t paid;
};

class MultiplierTest : public testing::TestWithParam<WinCase> {};

// Every free-spin win is multiplied by the option's multiplier when it is above 0.
TEST_P(MultiplierTest, WinsAreMultipliedAndAddUp) {
  FPFreeSpinState s;
  s.currentMultiplier = GetParam().multiplier;
  EXPECT_EQ(s.AddSpinWin(GetParam().won), GetParam().paid);
  EXPECT_EQ(s.AddSpinWin(GetParam().won), GetParam().paid);
  // Two equal wins go in, so the total must be twice the paid amount; widening first keeps the
  // doubling in 64 bits like the total.
  EXPECT_EQ(s.totalFreeSpinEarnedGC, 2 * int64_t{GetParam().paid});
}

INSTANTIATE_TEST_SUITE_P(Wins, MultiplierTest,
                         testing::Values(WinCase{0, 1500, 1500}, WinCase{1, 1500, 1500},
                                         WinCase{3, 1500, 4500}, WinCase{10, 0, 0},
                                         WinCase{5, 100000, 500000}));

TEST(FPFreeSpinTest, RetriggerOnTheLastSpinKeepsTheRunGoing) {
  FPFreeSpinState s;
  s.OnFreeSpinUnlocked(0, Info());
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(s.StartFreeSpin());
  EXPECT_EQ(s.freeSpinLeft, 0);
  s.FreeSpinRecieved();
  EXPECT_EQ(s.freeSpinLeft, 10);
  EXPECT_FALSE(s.IsFinished());
}

// A run that keeps retriggering plays 1000 free spins; the 1001st ends it instead. The next run
// has its own 1000.
TEST(FPFreeSpinTest, TheCapEndsARunAtItsThousandthSpin) {
  FPFreeSpinState s;
  for (int run = 0; run < 2; ++run) {
    s.OnFreeSpinUnlocked(1, Info());
    int played = 0;
    while (s.StartFreeSpin()) {
      ++played;
      // Refilling at zero keeps spins available throughout, so only the cap can make StartFreeSpin
      // return false.
      if (s.freeSpinLeft == 0) s.FreeSpinRecieved();
    }
    EXPECT_EQ(played, FPFreeSpinState::kMaxFreeSpin) << "run " << run;
    EXPECT_EQ(s.totalSpinCountOfFreeSpin, 1);
  }
}

// A run saved part-way and taken over plays on exactly as the saved one would have.
TEST(FPFreeSpinTest, ARestoredRunPlaysOnAsTheSavedOne) {
  FPFreeSpinState played;
  played.OnFreeSpinUnlocked(4, Info());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(played.StartFreeSpin());
  played.FreeSpinRecieved();
  played.AddSpinWin(700);
  FPFreeSpinState resumed;
  ASSERT_TRUE(resumed.Restore(played, Info()));
  // Ten spins less three played plus ten from the retrigger leave 17; the 700 win at option 4's
  // multiplier of 6 gives the 4200 below.
  EXPECT_EQ(resumed.freeSpinLeft, 17);
  EXPECT_EQ(resumed.currentFreespinStack, 4);
  EXPECT_EQ(resumed.currentMultiplier, 6);
  EXPECT_EQ(resumed.totalFreeSpinEarnedGC, 4200);
  for (FPFreeSpinState* s : {&played, &resumed}) {
    ASSERT_TRUE(s->StartFreeSpin());
    s->AddSpinWin(100);
  }
  EXPECT_EQ(resumed.freeSpinLeft, played.freeSpinLeft);
  EXPECT_EQ(resumed.totalSpinCountOfFreeSpin, played.totalSpinCountOfFreeSpin);
  EXPECT_EQ(resumed.totalFreeSpinEarnedGC, played.totalFreeSpinEarnedGC);
}

// A saved state no run could reach is refused and leaves the state as it was.
TEST(FPFreeSpinTest, RestoreRefusesAStateNoRunReaches) {
  struct Case {
    const char* name;
    int32_t option, left, multiplier, spinCount;
    int64_t total;
    bool taken;
  };
  // A spin that retriggers nets nine, one used and ten added. A count of 5 means four spins
  // played, so at most 10 + 9 * 4 = 46 can be left: 46 is taken and 47 refused.
  const Case cases[] = {
      {"Begun", 2, 10, 0, 1, 0, true},
      {"LastMysteryOption", 5, 0, 10, 11, 90, true},
      {"AtTheCap", 0, 3, 2, FPFreeSpinState::kMaxFreeSpin + 1, 5, true},
      {"EveryPlayedSpinRetriggered", 1, 10 + 9 * 4, 3, 5, 0, true},
      {"MoreLeftThanRetriggersGive", 1, 10 + 9 * 4 + 1, 3, 5, 0, false},
      {"UnknownOption", 6, 10, 0, 1, 0, false},
      {"NegativeOption", -1, 10, 0, 1, 0, false},
      {"NegativeLeft", 0, -1, 2, 12, 0, false},
      {"NegativeMultiplier", 0, 10, -2, 1, 0, false},
      {"NegativeTotal", 0, 10, 2, 1, -5, false},
      {"NoSpinCount", 0, 10, 2, 0, 0, false},
      {"PastTheCap", 0, 10, 2, FPFreeSpinState::kMaxFreeSpin + 2, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FPFreeSpinState saved;
    saved.currentFreespinStack = c.option;
    saved.freeSpinLeft = c.left;
    saved.currentMultiplier = c.multiplier;
    saved.totalSpinCountOfFreeSpin = c.spinCount;
    saved.totalFreeSpinEarnedGC = c.total;
    FPFreeSpinState s;
    // Beginning from a running option 1 gives every field a known value, so a refused restore that
    // wrote only some of them would show.
    s.OnFreeSpinUnlocked(1, Info());
    const FPFreeSpinState before = s;
    ASSERT_EQ(s.Restore(saved, Info()), c.taken);
    const FPFreeSpinState& expected = c.taken ? saved : before;
    EXPECT_EQ(s.currentFreespinStack, expected.currentFreespinStack);
    EXPECT_EQ(s.freeSpinLeft, expected.freeSpinLeft);
    EXPECT_EQ(s.currentMultiplier, expected.currentMultiplier);
    EXPECT_EQ(s.totalSpinCountOfFreeSpin, expected.totalSpinCountOfFreeSpin);
    EXPECT_EQ(s.totalFreeSpinEarnedGC, expected.totalFreeSpinEarnedGC);
  }
}

TEST(FPFreeSpinTest, AllWinsTextShowsTheMultiplier) {
  EXPECT_EQ(FPFreeSpinState::AllWinsText(5), "All WINS\nx5");
}

}  // namespace
}  // namespace Game::Math
