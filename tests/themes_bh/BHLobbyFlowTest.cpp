#include <string>

#include "engine/core/Scenes.h"
#include "engine/ui/Canvas.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "tests/scenes/ScenesFixture.h"

namespace BHTests {
namespace {

using Game::BH::BHSlotGame;

bool ActiveObject(const char* path) {
  engine::SceneObject* o = engine::Engine::Find(path);
  return o && o->ActiveInHierarchy();
}

// The whole game: a guest reaches the lobby, opens BrewHaul through its loading view, passes the
// intro, spins into free spins with the developer's scatter grid, plays the run to its result
// and goes back to the base game, the wallet and the shown balance agreeing all along.
class BHLobbyFlowTest : public lumora::test::ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
    Game::SlotEngine::SlotCheats::grid =
        "SCATTER,HEART,SCATTER,HEART,SCATTER;HEART,DIAMOND,CLUB,SPADE,PIC5;"
        "CLUB,SPADE,HEART,DIAMOND,PIC4";
  }
  void TearDown() override {
    Game::SlotEngine::SlotCheats::grid.clear();
    ScenesFixture::TearDown();
  }
  static const std::string& Active() { return engine::Scenes::Active(); }
  static int64_t Wallet() {
    return Game::Managers::UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  }
};

TEST_F(BHLobbyFlowTest, LobbyLoadingIntroSpinsFreeSpinsResultAndBack) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  app.Step();
  const int64_t start = Wallet();

  ASSERT_TRUE(app.Tap("Canvas/SlotView/BrewHaul/PlayButton"));
  app.Step();
  engine::SceneObject* loading = engine::Engine::Find("Canvas/BHLoadingView");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->GetComponent<engine::Canvas>()->Enabled());
  ASSERT_TRUE(RunUntil([] { return Active() == "BrewHaul"; }, 10));
  BHSlotGame* game = Game::BH::BHScene::Game();
  ASSERT_NE(game, nullptr);
  app.Step();
  EXPECT_EQ(game->totalCurrentPlayerCoins, start);
  EXPECT_TRUE(game->baseSlotcheatMode);

  ASSERT_TRUE(ActiveObject("Canvas/Intro/TapToContinue"));
  RunUntil([] { return false; }, 1);
  ASSERT_TRUE(app.Tap("Canvas/Intro/TapToContinue"));
  ASSERT_TRUE(app.FastForwardUntil(
      [] {
        return !engine::Engine::Find("Canvas/Intro")->GetComponent<engine::Canvas>()->Enabled();
      },
      5));

  // The forced grid: three scatters, paid from the pay table, a free spin not charged.
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(app.FastForwardUntil([] { return ActiveObject("Canvas/Popups/FreeSpinPopup"); }, 30));
  EXPECT_EQ(game->totalWonCoin, 400);
  EXPECT_EQ(Wallet(), start + 400);
  EXPECT_FALSE(game->baseSlotcheatMode);
  int freeSpins = 0;
  auto counted = BHSlotGame::OnSpinStarted.Add([&] { freeSpins += game->isFreeSpinEnabled; });
  ASSERT_TRUE(app.Tap("Canvas/Popups/FreeSpinPopup/StartButton"));
  ASSERT_TRUE(game->isFreeSpinEnabled);

  ASSERT_TRUE(app.FastForwardUntil(
      [] { return ActiveObject("Canvas/Popups/CongratulationPopup/BackButton"); }, 900));
  const int64_t meterWin = game->jackpotTubeController->GetCurrentGainedGC();
  const int64_t runWin = meterWin + game->totalFreeSpinEarnedGC();
  EXPECT_GE(freeSpins, 10);
  app.FastForwardUntil([] { return false; }, 4);
  EXPECT_EQ(Wallet(), start + 400 + runWin);
  EXPECT_EQ(game->totalCurrentPlayerCoins, Wallet());

  ASSERT_TRUE(app.Tap("Canvas/Popups/CongratulationPopup/BackButton"));
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_FALSE(ActiveObject("Canvas/FreeSpinLayout"));
  app.FastForwardUntil([] { return false; }, 2);
  // Back in the base game, spins are charged again and follow the strips.
  const int before = static_cast<int>(Wallet());
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_EQ(Wallet(), before - 200);
}

}  // namespace
}  // namespace BHTests
