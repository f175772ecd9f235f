#include "tests/themes_common/SlotWayFixture.h"

namespace ThemeTests {
namespace {

using BetBetweenSpinsTest = SlotWayFixture;

// The bet can only change between spins, and the win is paid at the bet the stake was taken at:
// MAX BET and BET tapped throughout a spin change nothing, whichever way the player came in.
TEST_P(BetBetweenSpinsTest, BetTappedWhileTheReelsTurnChangesNeitherBetNorPayout) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  const int32_t firstBet = game->CurrentBetAmount();
  const int64_t stake = Stake();

  // The visit's first spin, tapped at once, with MAX BET and BET tapped all through it.
  int taps = 0;
  const int64_t tapped = Spin(true, [&] {
    if (!game->isSpinning) return;
    app.Tap("Canvas/ControlPanel/MaxButton");
    app.Tap("Canvas/ControlPanel/BetButton");
    ++taps;
    EXPECT_EQ(game->CurrentBetAmount(), firstBet) << "after " << taps << " taps";
  });
  EXPECT_GT(taps, 10);
  EXPECT_EQ(game->CurrentBetAmount(), firstBet);
  Wait(1.5);

  // The same grid again without a tap on the bet buttons.
  const int64_t reference = Spin(true);
  ASSERT_GT(reference + stake, 0) << "the forced grid pays";
  EXPECT_EQ(tapped, reference) << "staked " << stake;
}

// After a win as after a loss, BET and MAX BET take the next tap, and the next spin is staked
// and paid at the new bet.
TEST_P(BetBetweenSpinsTest, BetButtonsComeBackAfterAWinAndTheNewBetIsStakedAndPaid) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  const int32_t firstBet = game->CurrentBetAmount();
  const int64_t firstStake = Stake();

  const int64_t won = Spin(true) + firstStake;
  ASSERT_GT(won, 0);
  Wait(1.5);
  EXPECT_TRUE(Usable("Canvas/ControlPanel/BetButton"));
  EXPECT_TRUE(Usable("Canvas/ControlPanel/MaxButton"));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/BetButton"));
  const int32_t secondBet = game->CurrentBetAmount();
  ASSERT_GT(secondBet, firstBet);

  const int64_t second = Spin(true);
  EXPECT_EQ(second, won * secondBet / firstBet - Stake());
  Wait(1.5);

  // A loss: the buttons come back as well; MAX takes the largest affordable bet.
  EXPECT_TRUE(Usable("Canvas/ControlPanel/BetButton"));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/MaxButton"));
  const int32_t maxBet = game->CurrentBetAmount();
  EXPECT_GT(maxBet, secondBet);
  const int64_t lost = Spin(false);
  EXPECT_EQ(lost, -Stake());
  Wait(1.5);
  EXPECT_TRUE(Usable("Canvas/ControlPanel/BetButton"));
}

INSTANTIATE_TEST_SUITE_P(EveryWayIn, BetBetweenSpinsTest, ::testing::ValuesIn(kWays), WayName);

}  // namespace
}  // namespace ThemeTests
