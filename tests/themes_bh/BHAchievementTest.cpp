// BrewHaul's wins count for its achievement in the record, and only its own.
#include "tests/themes_bh/BHFixture.h"
#include "tests/themes_common/AchievementRecord.h"

namespace BHTests {
namespace {

using ThemeTests::AchievementRecord;
using Type = Game::Data::AchievemntType;

class BHAchievementTest : public BHFixture {
 protected:
  void SetUp() override {
    BHFixture::SetUp();
    // The record starts before the scene is built and stops only after the base fixture is torn
    // down, so it spans the scene's whole life.
    record.Start();
    BuildScene();
  }
  void TearDown() override {
    BHFixture::TearDown();
    record.Stop();
  }
  AchievementRecord record;
};

TEST_F(BHAchievementTest, WinsInBrewHaulCountForTheBeerBonanzaChampion) {
  game->currentBetAmount = 750;
  SpinOn(Rows({"HEART,HEART,HEART,SPADE,PIC5", "HEART,HEART,HEART,SPADE,PIC5",
               "HEART,HEART,HEART,SPADE,PIC5"}));
  const int64_t first = game->totalWonCoin;
  ASSERT_GT(first, 0);
  // The condition is never true, so this runs the full 12 seconds before the next spin.
  app.FastForwardUntil([] { return false; }, 12);
  SpinOn(Blank());
  EXPECT_EQ(AchievementRecord::Stored(Type::Beer_Bonanza_Champion), first);
  // Both spins are made at a bet of 750 and count here, while the blank one adds nothing to the
  // winnings above.
  EXPECT_EQ(AchievementRecord::Stored(Type::High_Roller), 2);
  EXPECT_EQ(AchievementRecord::Stored(Type::Burger_Maestro), 0);
  EXPECT_EQ(AchievementRecord::Stored(Type::Carnival_Conqueror), 0);
}

}  // namespace
}  // namespace BHTests
