// What a played GrillKing session counts into the record's achievements, through the game's
// own connections: spins at the highest bet, the theme's wins, the three win tiers
// and the jackpot fries on the extra reel.
#include "game/themes/gk/GKSpinPopUpBase.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"
#include "tests/themes_common/AchievementRecord.h"
#include "tests/themes_gk/GKFixture.h"

namespace GKTests {
namespace {

using ThemeTests::AchievementRecord;
using Type = Game::Data::AchievemntType;

class GKAchievementTest : public GKFixture {
 protected:
  void SetUp() override {
    GKFixture::SetUp();
    record.Start();
    BuildScene();
  }
  void TearDown() override {
    GKFixture::TearDown();
    record.Stop();
  }
  AchievementRecord record;
};

TEST_F(GKAchievementTest, APlayedSessionCountsEveryGrillKingAchievement) {
  EXPECT_EQ(AchievementRecord::Stored(Type::Daily_Dasher), 1) << "the login";
  struct Case {
    const char* symbol;
    const char* fifth;
    int32_t bet;
    int64_t win;
    Type tier;
  };
  // At 600 per line a line pays 18,000 per multiplier point.
  const Case cases[] = {{"PIC2", "PIC4", 600, 144'000, Type::Big_Win_Enthusiast},
                        {"PIC1", "PIC4", 600, 180'000, Type::Mega_Win_Master},
                        {"PIC2", "PIC2", 600, 450'000, Type::Epic_Win_Specialist}};
  int64_t won = 0;
  for (const Case& c : cases) {
    game->currentBetAmount = c.bet;
    const std::string s = c.symbol;
    Force("A,Q,_10,PIC8,PIC5;" + s + "," + s + "," + s + "," + s + "," + c.fifth +
          ";K,J,PIC9,PIC7,PIC3");
    ASSERT_TRUE(SpinAndEvaluate());
    ASSERT_EQ(game->totalWonCoin, c.win);
    won += c.win;
    app.FastForwardUntil([] { return false; }, 12);  // the win show
    EXPECT_EQ(AchievementRecord::Stored(c.tier), 1) << c.win;
  }
  // A spin below the highest bet is no High_Roller spin and wins nothing.
  game->currentBetAmount = 100;
  Force(Grid("A", "K", "Q", "J"));
  ASSERT_TRUE(SpinAndEvaluate());
  app.FastForwardUntil([] { return false; }, 3);

  EXPECT_EQ(AchievementRecord::Stored(Type::High_Roller), 3);
  EXPECT_EQ(AchievementRecord::Stored(Type::Burger_Maestro), won);
  // Forced grids take no stake, so they earn no experience: level-ups are FiestaParade's test.
  EXPECT_EQ(AchievementRecord::Stored(Type::Ascension_Expert), 0);
  EXPECT_EQ(AchievementRecord::Stored(Type::Beer_Bonanza_Champion), 0);
  EXPECT_EQ(AchievementRecord::Stored(Type::Carnival_Conqueror), 0);
  EXPECT_EQ(AchievementRecord::Stored(Type::Jackpot_Hunter), 0);
}

TEST_F(GKAchievementTest, TheJackpotFriesOnTheExtraReelCountForTheJackpotHunter) {
  using Game::GK::GrillKingPopUpHandler;
  using Game::GK::GrillKingPopUpType;
  auto showing = [](GrillKingPopUpType type) {
    auto* popup = GrillKingPopUpHandler::Instance()->Find(type);
    return popup && popup->Owner()->ActiveSelf();
  };
  Force("SCATTER,Q,_10,PIC8,PIC5;A,K,SCATTER,J,PIC4;K,J,PIC9,PIC6,SCATTER");
  ASSERT_TRUE(SpinAndEvaluate());
  ASSERT_TRUE(app.FastForwardUntil([&] { return showing(GrillKingPopUpType::FreeSpinStart); }, 10));
  ASSERT_TRUE(app.FastForwardUntil(
      [&] { return app.Tap("Canvas/Popups/FreeSpinStartPopup/Panel/StartButton"); }, 5));
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 5));
  EXPECT_EQ(AchievementRecord::Stored(Type::Jackpot_Hunter), 0);
  for (int n = 1; n <= 2; ++n) {
    game->baseSlotcheatMode = true;
    game->stopPaylineAt = Rows(Grid("A", "K", "Q", "J"));
    game->stopExtraReelAt = {{Code::JACKPOT_FRIES}};
    const int target = evaluations + 1;
    ASSERT_TRUE(app.FastForwardUntil([&] { return evaluations >= target; }, 60));
    EXPECT_EQ(AchievementRecord::Stored(Type::Jackpot_Hunter), n);
  }
}

}  // namespace
}  // namespace GKTests
