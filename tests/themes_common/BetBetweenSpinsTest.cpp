#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "tests/scenes/ScenesFixture.h"

namespace ThemeTests {
namespace {

using Game::SlotEngine::BaseSlotGame;
using Game::SlotEngine::ReelIconData;
using Game::SlotEngine::SlotGrid;

// One way into a slot: the lobby card, the scene, how its intro is passed, and the rows of a
// grid that wins on the middle line and one that wins nothing.
struct Way {
  const char* name;
  const char* card;
  const char* scene;
  bool introSwitchedOff;    // FiestaParade's "Do not show again" was ticked on an earlier visit
  const char* introButton;  // tapped until the intro has gone (null: no intro)
  const char* introCanvas;
  bool tapAtOnce;  // the intro is tapped away as soon as it takes a tap, else after 2 s
  std::function<ReelIconData(BaseSlotGame*, const std::string&)> icon;
  const char* blankRow;
  const char* winRow;
};

template <class Code, class G>
std::function<ReelIconData(BaseSlotGame*, const std::string&)> IconBy(
    std::function<ReelIconData(const G&, Code)> of) {
  return [of](BaseSlotGame* game, const std::string& name) {
    const auto code = Game::SlotEngine::EnumFromNameLoose<Code>(name);
    EXPECT_TRUE(code.has_value()) << name;
    return of(*dynamic_cast<G*>(game), code.value_or(Code{}));
  };
}

const Way kWays[] = {
    {"FiestaParadeIntroShown", "Canvas/SlotView/FiestaParade/PlayButton", "FiestaParade", false,
     "Canvas/FPIntroView/ContinueButton", "Canvas/FPIntroView", false,
     IconBy<Game::SlotEngine::FiestaParadeSymbolCode, Game::FP::FPSlotGame>(
         [](const Game::FP::FPSlotGame& g, Game::SlotEngine::FiestaParadeSymbolCode c) {
           return g.IconOf(c);
         }),
     "H,D,C,S,PIC5", "PIC3,PIC3,PIC3,PIC3,PIC5"},
    {"FiestaParadeIntroSwitchedOff", "Canvas/SlotView/FiestaParade/PlayButton", "FiestaParade",
     true, nullptr, nullptr, true,
     IconBy<Game::SlotEngine::FiestaParadeSymbolCode, Game::FP::FPSlotGame>(
         [](const Game::FP::FPSlotGame& g, Game::SlotEngine::FiestaParadeSymbolCode c) {
           return g.IconOf(c);
         }),
     "H,D,C,S,PIC5", "PIC3,PIC3,PIC3,PIC3,PIC5"},
    {"BrewHaulIntroShown", "Canvas/SlotView/BrewHaul/PlayButton", "BrewHaul", false,
     "Canvas/Intro/TapToContinue", "Canvas/Intro", false,
     IconBy<Game::SlotEngine::BHSymbolCode, Game::BH::BHSlotGame>(
         [](const Game::BH::BHSlotGame& g, Game::SlotEngine::BHSymbolCode c) {
           return g.bhScriptableMainData.Icon(c);
         }),
     "HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC4,PIC4,PIC4,PIC4,PIC5"},
    {"BrewHaulIntroTappedAtOnce", "Canvas/SlotView/BrewHaul/PlayButton", "BrewHaul", false,
     "Canvas/Intro/TapToContinue", "Canvas/Intro", true,
     IconBy<Game::SlotEngine::BHSymbolCode, Game::BH::BHSlotGame>(
         [](const Game::BH::BHSlotGame& g, Game::SlotEngine::BHSymbolCode c) {
           return g.bhScriptableMainData.Icon(c);
         }),
     "HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC4,PIC4,PIC4,PIC4,PIC5"},
    {"GrillKingIntroShown", "Canvas/SlotView/GrillKing/PlayButton", "GrillKing", false,
     "Canvas/GrillKingSlotInfoView/TapToContinue", "Canvas/GrillKingSlotInfoView", false,
     IconBy<Game::SlotEngine::KingGrillSymbolCode, Game::GK::GKSlotsGame>(
         [](const Game::GK::GKSlotsGame& g, Game::SlotEngine::KingGrillSymbolCode c) {
           return g.grillKingGameData.Icon(c);
         }),
     "A,Q,_10,PIC8,PIC5", "PIC4,PIC4,PIC4,PIC4,PIC5"},
    {"GrillKingIntroTappedAtOnce", "Canvas/SlotView/GrillKing/PlayButton", "GrillKing", false,
     "Canvas/GrillKingSlotInfoView/TapToContinue", "Canvas/GrillKingSlotInfoView", true,
     IconBy<Game::SlotEngine::KingGrillSymbolCode, Game::GK::GKSlotsGame>(
         [](const Game::GK::GKSlotsGame& g, Game::SlotEngine::KingGrillSymbolCode c) {
           return g.grillKingGameData.Icon(c);
         }),
     "A,Q,_10,PIC8,PIC5", "PIC4,PIC4,PIC4,PIC4,PIC5"},
};

// A guest signs in, opens a slot from the lobby and plays it through the control panel's
// buttons only, as a player does.
class BetBetweenSpinsTest : public lumora::test::ScenesFixture,
                            public ::testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
  }

  static int64_t Wallet() {
    return Game::Managers::UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  }
  static engine::Button* ButtonAt(const std::string& path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    return o ? o->GetComponent<engine::Button>() : nullptr;
  }
  static bool Usable(const std::string& path) {
    engine::Button* b = ButtonAt(path);
    return b && b->Owner()->ActiveInHierarchy() && b->IsInteractable();
  }
  static bool CanvasShown(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* canvas = o->GetComponent<engine::Canvas>();
    return !canvas || canvas->Enabled();
  }
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  void EnterSlot() {
    const Way& way = GetParam();
    engine::Scenes::Load("Init");
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Login"; }, 10));
    Wait(2);
    ASSERT_TRUE(app.Tap("Canvas/Content/LoginElements/LegalToggle"));
    ASSERT_TRUE(app.Tap("Canvas/Content/LoginElements/GuestButton"));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 20));
    Wait(0.5);
    if (way.introSwitchedOff) {
      engine::Preferences::SetInt(Game::GlobalConstants::PlayerPrefsConstants::FP_INTRO_DO_NOT_ShOW,
                                  1);
    }
    ASSERT_TRUE(app.Tap(way.card));
    ASSERT_TRUE(RunUntil([&] { return engine::Scenes::Active() == way.scene; }, 20));
    app.Step();
    game = BaseSlotGame::Instance();
    ASSERT_NE(game, nullptr);
    if (way.introButton) {
      if (!way.tapAtOnce) Wait(2);
      ASSERT_TRUE(CanvasShown(way.introCanvas));
      for (int tap = 0; tap < 4 && CanvasShown(way.introCanvas); ++tap) {
        RunUntil([&] { return app.Tap(way.introButton); }, 5);
        RunUntil([&] { return !CanvasShown(way.introCanvas); }, 3);
      }
      ASSERT_FALSE(CanvasShown(way.introCanvas));
    }
    Wait(way.tapAtOnce ? 0.05 : 1.0);
  }

  SlotGrid Grid(bool win) const {
    const Way& way = GetParam();
    SlotGrid grid;
    for (int row = 0; row < 3; ++row) {
      std::vector<ReelIconData> cells;
      std::stringstream in(row == 1 && win ? way.winRow : way.blankRow);
      std::string name;
      while (std::getline(in, name, ',')) cells.push_back(way.icon(game, name));
      grid.push_back(std::move(cells));
    }
    return grid;
  }

  // Taps spin with `grid` forced and steps until the grid has been paid; while the reels turn,
  // `midSpin` runs every few frames. The wallet's change from before the tap.
  int64_t Spin(bool win, const std::function<void()>& midSpin = {}) {
    game->controller->SetResultData(Grid(win));
    const int64_t before = Wallet();
    int stopped = 0;
    auto sub = BaseSlotGame::OnSpinStopped.Add([&] { ++stopped; });
    EXPECT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    EXPECT_TRUE(RunUntil(
        [&] {
          if (stopped == 0 && midSpin) midSpin();
          return stopped > 0;
        },
        20));
    return Wallet() - before;
  }
  int64_t Stake() const {
    return static_cast<int64_t>(game->CurrentBetAmount()) * game->TotalPayLines();
  }

  BaseSlotGame* game = nullptr;
};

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

INSTANTIATE_TEST_SUITE_P(EveryWayIn, BetBetweenSpinsTest, ::testing::ValuesIn(kWays),
                         [](const ::testing::TestParamInfo<Way>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace ThemeTests
