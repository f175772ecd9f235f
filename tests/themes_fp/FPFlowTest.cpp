#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/common/ThemeWinPresentation.h"
#include "game/themes/fp/FPSlotGame.h"
#include "tests/scenes/ScenesFixture.h"

namespace FPTests {
namespace {

using Code = Game::SlotEngine::FiestaParadeSymbolCode;
using Game::FP::FPSlotGame;

// The whole game from its first start: guest sign-in, the lobby, FiestaParade's loading view,
// the scene with its intro, base spins, a free-spin run to its end popup and back.
class FPFlowTest : public lumora::test::ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
  }
  static const std::string& Active() { return engine::Scenes::Active(); }
  static bool Shown(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* canvas = o->GetComponent<engine::Canvas>();
    return !canvas || canvas->Enabled();
  }
  static int64_t Wallet() {
    auto* users = Game::Managers::UserDataManager::Instance();
    return users && users->LocalUserData() ? users->LocalUserData()->savedProgress.gc : -1;
  }
  Game::SlotEngine::SlotGrid Rows(FPSlotGame* game, std::initializer_list<const char*> rows) {
    Game::SlotEngine::SlotGrid grid;
    for (const char* row : rows) {
      std::vector<Game::SlotEngine::ReelIconData> cells;
      std::string text = row;
      size_t start = 0;
      while (start <= text.size()) {
        const size_t comma = text.find(',', start);
        const std::string name = text.substr(start, comma - start);
        cells.push_back(game->IconOf(*Game::SlotEngine::EnumFromNameLoose<Code>(name)));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      grid.push_back(std::move(cells));
    }
    return grid;
  }
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
};

TEST_F(FPFlowTest, LobbyLoadingIntroSpinsAndAFreeSpinRunBackToTheBaseGame) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  Wait(0.5);

  // The lobby's card opens the loading view, which loads the scene.
  ASSERT_TRUE(app.Tap("Canvas/SlotView/FiestaParade/PlayButton"));
  Wait(0.2);
  EXPECT_TRUE(Shown("Canvas/FPSlotLoadingView"));
  ASSERT_TRUE(RunUntil([] { return Active() == "FiestaParade"; }, 15));
  Wait(0.5);

  // The intro shows until Continue.
  ASSERT_TRUE(Shown("Canvas/FPIntroView"));
  ASSERT_TRUE(app.Tap("Canvas/FPIntroView/ContinueButton"));
  Wait(0.6);
  EXPECT_FALSE(Shown("Canvas/FPIntroView"));

  auto* game = dynamic_cast<FPSlotGame*>(Game::SlotEngine::BaseSlotGame::Instance());
  ASSERT_NE(game, nullptr);
  const int64_t start = Wallet();
  ASSERT_GT(start, 1000);
  EXPECT_EQ(game->totalCurrentPlayerCoins, start);

  // A spin with one line win: the wallet pays it after the stake; the win loops until the tap.
  game->controller->SetResultData(
      Rows(game, {"H,D,C,S,PIC5", "PIC3,PIC3,PIC3,PIC3,PIC3", "H,D,C,S,PIC5"}));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(RunUntil([&] { return game->Presentation()->Presenting(); }, 10));
  EXPECT_EQ(Wallet(), start - 250 + 3750);
  Wait(4);
  ASSERT_TRUE(game->Presentation()->Presenting());

  // The tap stops the loop and spins three scatters: the run unlocks.
  game->controller->SetResultData(
      Rows(game, {"SCAT,D,SCAT,S,SCAT", "H,D,C,S,PIC5", "H,D,C,S,PIC5"}));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinUnlockedPopup/Panel"); }, 15));
  Wait(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/SelectionPopup/Root"); }, 5));
  ASSERT_TRUE(app.Tap("Canvas/SelectionPopup/Root/Option2"));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 10));
  game->freeSpin.freeSpinLeft = 2;  // a short run

  // The free spins play by themselves up to the end popup; Collect returns to the base game.
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinEndedPopup/Panel"); }, 120));
  EXPECT_FALSE(game->isFreeSpinEnabled);
  Wait(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinEndedPopup/Panel/CloseButton"));
  Wait(1.5);
  EXPECT_EQ(game->freeSpin.currentFreespinStack, 0);
  EXPECT_FLOAT_EQ(
      engine::Engine::Find("Canvas/BackdropFree")->GetComponent<engine::Image>()->Alpha(), 0.0f);

  // And the base game spins on, charged again.
  const int64_t before = Wallet();
  game->controller->SetResultData(Rows(game, {"H,D,C,S,PIC5", "H,D,C,S,PIC5", "H,D,C,S,PIC5"}));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  ASSERT_TRUE(RunUntil([&] { return !game->isSpinning; }, 10));
  Wait(0.2);
  EXPECT_EQ(Wallet(), before - 250);
}

}  // namespace
}  // namespace FPTests
