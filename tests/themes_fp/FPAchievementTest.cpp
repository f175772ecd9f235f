// FiestaParade's wins count for its achievement in the record, and only its own.
#include "tests/themes_common/AchievementRecord.h"
#include "tests/themes_fp/FPFixture.h"

namespace FPTests {
namespace {

using ThemeTests::AchievementRecord;
using Type = Game::Data::AchievemntType;

class FPAchievementTest : public FPFixture {
 protected:
  // The record starts before the slot is built and stops only once the fixture is torn down, so it
  // spans everything the slot does.
  void SetUp() override {
    FPFixture::SetUp();
    record.Start();
    BuildSlot();
  }
  void TearDown() override {
    FPFixture::TearDown();
    record.Stop();
  }
  AchievementRecord record;
};

TEST_F(FPAchievementTest, WinsInFiestaParadeCountForTheCarnivalConqueror) {
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  ASSERT_EQ(game->totalWonCoin, 10 * 25 * 15);
  // The condition never holds, so this simply lets 12 s go by before the second win.
  app.FastForwardUntil([] { return false; }, 12);
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  // Both wins add up: 2 x 3,750 = 7,500 coins. Ascension_Expert below counts 2 instead, one for
  // each spin.
  EXPECT_EQ(AchievementRecord::Stored(Type::Carnival_Conqueror), 2 * 10 * 25 * 15);
  EXPECT_EQ(AchievementRecord::Stored(Type::High_Roller), 0) << "10 is the lowest bet";
  EXPECT_EQ(AchievementRecord::Stored(Type::Beer_Bonanza_Champion), 0);
  EXPECT_EQ(AchievementRecord::Stored(Type::Ascension_Expert), 2);
}

}  // namespace
}  // namespace FPTests
