/*
 * Plays one guest session of GrillKing from end to end by tapping scene objects by path and
 * letting the app run until a condition holds or a time limit passes. The small static helpers
 * read the live state that those conditions and checks look at: the active scene, the popup on
 * show and the wallet balance. Each stage starts from what the one before left behind, so steps
 * the rest relies on are ASSERTs, while balance checks are EXPECTs and let the session go on.
 * Money is checked as a difference from a balance read just before a stage.
 */
#include "engine/core/Scenes.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "game/themes/gk/GKSpinPopUpBase.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"
#include "tests/scenes/ScenesFixture.h"

namespace GKTests {
namespace {

using Game::GK::GKSlotsGame;
using Code = Game::SlotEngine::KingGrillSymbolCode;
using Game::GK::GrillKingPopUpHandler;
using Game::GK::GrillKingPopUpType;
using Game::Managers::UserDataManager;

// The whole way a player takes: lobby, GrillKing's loading view, the scene and its information
// page, paid spins, a free-spin run to its end popup and back to the base game.
class GKSceneFlowTest : public lumora::test::ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
  }
  static const std::string& Active() { return engine::Scenes::Active(); }
  // False while no popup handler exists or it has no popup of this type, so it can be polled at
  // any moment of a scene change.
  static bool Showing(GrillKingPopUpType type) {
    auto* popups = GrillKingPopUpHandler::Instance();
    auto* popup = popups ? popups->Find(type) : nullptr;
    return popup && popup->Owner()->ActiveSelf();
  }
  static int64_t Wallet() { return UserDataManager::Instance()->LocalUserData()->savedProgress.gc; }
};

TEST_F(GKSceneFlowTest, FromTheLobbyThroughTheLoadingViewToAFreeSpinRunAndBack) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  // The condition is never true, so this simply lets one second pass; the later calls of this form
  // are waits too.
  RunUntil([] { return false; }, 1);

  ASSERT_TRUE(app.Tap("Canvas/SlotView/GrillKing"));
  RunUntil([] { return false; }, 0.5);
  engine::SceneObject* loading = engine::Engine::Find("Canvas/GrillKingLoadingView");
  ASSERT_NE(loading, nullptr);
  EXPECT_TRUE(loading->GetComponent<engine::Canvas>()->Enabled());
  ASSERT_TRUE(RunUntil([] { return Active() == "GrillKing"; }, 15));
  RunUntil([] { return false; }, 0.5);

  auto* game = dynamic_cast<GKSlotsGame*>(Game::SlotEngine::BaseSlotGame::Instance());
  ASSERT_NE(game, nullptr);
  const int64_t start = Wallet();
  EXPECT_EQ(game->totalCurrentPlayerCoins, start) << "the slot shows the wallet";
  ASSERT_TRUE(app.Tap("Canvas/GrillKingSlotInfoView/TapToContinue"));
  RunUntil([] { return false; }, 2.5);

  // A paid spin: the stake leaves the wallet, the win comes back.
  int stopped = 0;
  // Declared after the counter it captures by reference, so it is destroyed first.
  auto count = Game::SlotEngine::BaseSlotGame::OnSpinStopped.Add([&] { ++stopped; });
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(RunUntil([&] { return stopped == 1; }, 10));
  // The bet is left as the slot opened it, a stake of 150: a win of 60 must leave the wallet 90
  // lower.
  EXPECT_EQ(Wallet(), start - 150 + game->totalWonCoin);
  RunUntil([&] { return !game->isPlayingAnimation; }, 10);
  if (!game->spinResults.empty()) app.Tap("Canvas/ControlPanel/SpinButton");  // stop a looping win
  RunUntil([] { return false; }, 1.5);

  // Three scatters: the lead-in, the start popup and the whole run.
  const int64_t beforeRun = Wallet();
  game->baseSlotcheatMode = true;
  game->stopPaylineAt = {{Code::SCATTER, Code::A, Code::K, Code::Q, Code::J},
                         {Code::A, Code::K, Code::SCATTER, Code::J, Code::PIC4},
                         {Code::K, Code::J, Code::PIC9, Code::PIC6, Code::SCATTER}};
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(RunUntil([] { return Showing(GrillKingPopUpType::FreeSpinStart); }, 20));
  // Read while the start popup is up, because each free spin puts its own win in totalWonCoin.
  const int64_t scatterWin = game->totalWonCoin;
  // The tap is tried again until it is accepted, for at most five seconds.
  ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/Popups/FreeSpinStartPopup/Panel/StartButton"); }, 5));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 5));
  ASSERT_TRUE(RunUntil([] { return Showing(GrillKingPopUpType::FreeSpinEnd) ||
                                   Showing(GrillKingPopUpType::JackpotWon); }, 200));
  EXPECT_EQ(Wallet(), beforeRun + scatterWin + game->totalFreeSpinEarnedGC());
  // The wait above ended on one of two popups, so if it is not the end popup it is the jackpot's.
  const char* back = Showing(GrillKingPopUpType::FreeSpinEnd)
                         ? "Canvas/Popups/FreeSpinEndPopup/Panel/BackButton"
                         : "Canvas/Popups/JackpotPopup/Panel/BackButton";
  ASSERT_TRUE(RunUntil([&] { return app.Tap(back); }, 5));
  ASSERT_TRUE(RunUntil([&] { return !game->freeSpinSlot->ActiveSelf(); }, 5));
  EXPECT_FALSE(game->isFreeSpinEnabled);

  // The base game again: a paid spin.
  RunUntil([] { return false; }, 1);
  const int64_t base = Wallet();
  // Free spins raise the counter too, so the next stop is awaited relative to its present value.
  const int before = stopped;
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(RunUntil([&] { return stopped == before + 1; }, 10));
  EXPECT_EQ(Wallet(), base - 150 + game->totalWonCoin);
}

}  // namespace
}  // namespace GKTests
