#pragma once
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
  const char* scatter;                       // the scatter's code name
  std::vector<const char*> freeSpinButtons;  // tapped in turn from the unlock to the run
};

template <class Code, class G>
inline std::function<ReelIconData(BaseSlotGame*, const std::string&)> IconBy(
    std::function<ReelIconData(const G&, Code)> of) {
  return [of](BaseSlotGame* game, const std::string& name) {
    const auto code = Game::SlotEngine::EnumFromNameLoose<Code>(name);
    EXPECT_TRUE(code.has_value()) << name;
    return of(*dynamic_cast<G*>(game), code.value_or(Code{}));
  };
}

// Each slot entered with its intro shown and tapped away after 2 s.
inline const Way kFiestaParade = {
    "FiestaParadeIntroShown",
    "Canvas/SlotView/FiestaParade/PlayButton",
    "FiestaParade",
    false,
    "Canvas/FPIntroView/ContinueButton",
    "Canvas/FPIntroView",
    false,
    IconBy<Game::SlotEngine::FiestaParadeSymbolCode, Game::FP::FPSlotGame>(
        [](const Game::FP::FPSlotGame& g, Game::SlotEngine::FiestaParadeSymbolCode c) {
          return g.IconOf(c);
        }),
    "H,D,C,S,PIC5",
    "PIC3,PIC3,PIC3,PIC3,PIC5",
    "SCAT",
    {"Canvas/FreeSpinUnlockedPopup/Panel/CloseButton", "Canvas/SelectionPopup/Root/Option0"}};
inline const Way kBrewHaul = {
    "BrewHaulIntroShown",
    "Canvas/SlotView/BrewHaul/PlayButton",
    "BrewHaul",
    false,
    "Canvas/Intro/TapToContinue",
    "Canvas/Intro",
    false,
    IconBy<Game::SlotEngine::BHSymbolCode, Game::BH::BHSlotGame>(
        [](const Game::BH::BHSlotGame& g, Game::SlotEngine::BHSymbolCode c) {
          return g.bhScriptableMainData.Icon(c);
        }),
    "HEART,DIAMOND,CLUB,SPADE,PIC5",
    "PIC4,PIC4,PIC4,PIC4,PIC5",
    "SCATTER",
    {"Canvas/Popups/FreeSpinPopup/StartButton"}};
inline const Way kGrillKing = {
    "GrillKingIntroShown",
    "Canvas/SlotView/GrillKing/PlayButton",
    "GrillKing",
    false,
    "Canvas/GrillKingSlotInfoView/TapToContinue",
    "Canvas/GrillKingSlotInfoView",
    false,
    IconBy<Game::SlotEngine::KingGrillSymbolCode, Game::GK::GKSlotsGame>(
        [](const Game::GK::GKSlotsGame& g, Game::SlotEngine::KingGrillSymbolCode c) {
          return g.grillKingGameData.Icon(c);
        }),
    "A,Q,_10,PIC8,PIC5",
    "PIC4,PIC4,PIC4,PIC4,PIC5",
    "SCATTER",
    {"Canvas/Popups/FreeSpinStartPopup/Panel/StartButton"}};

// The same slot with its intro tapped away as soon as it takes a tap.
inline Way IntroTappedAtOnce(Way way, const char* name) {
  way.name = name;
  way.tapAtOnce = true;
  return way;
}

// FiestaParade after "Do not show again" was ticked on an earlier visit: no intro at all.
inline Way IntroSwitchedOff(Way way, const char* name) {
  way.name = name;
  way.introSwitchedOff = true;
  way.introButton = nullptr;
  way.introCanvas = nullptr;
  way.tapAtOnce = true;
  return way;
}

inline const Way kWays[] = {
    kFiestaParade, IntroSwitchedOff(kFiestaParade, "FiestaParadeIntroSwitchedOff"),
    kBrewHaul,     IntroTappedAtOnce(kBrewHaul, "BrewHaulIntroTappedAtOnce"),
    kGrillKing,    IntroTappedAtOnce(kGrillKing, "GrillKingIntroTappedAtOnce"),
};

// A guest signs in, opens a slot from the lobby and plays it through the control panel's
// buttons only, as a player does.
class SlotWayFixture : public lumora::test::ScenesFixture,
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

  // Signs in, opens the slot from the lobby and passes its intro: by its button, or with
  // `byBackKey` by the back key.
  void EnterSlot(bool byBackKey = false) {
    const Way& way = GetParam();
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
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
        if (byBackKey) {
          app.PressKey(engine::Key::Escape);
        } else {
          RunUntil([&] { return app.Tap(way.introButton); }, 5);
        }
        RunUntil([&] { return !CanvasShown(way.introCanvas); }, 3);
        if (byBackKey) break;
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
  // Three scatters on the top row of a blank grid.
  SlotGrid ScatterGrid() const {
    SlotGrid grid = Grid(false);
    for (int reel : {0, 2, 4}) grid[0][reel] = GetParam().icon(game, GetParam().scatter);
    return grid;
  }
  // Spins three scatters and taps through the unlock until the free-spin run is under way.
  void EnterFreeSpins() {
    game->controller->SetResultData(ScatterGrid());
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    size_t next = 0;
    const auto& buttons = GetParam().freeSpinButtons;
    ASSERT_TRUE(RunUntil(
        [&] {
          if (next < buttons.size() && app.Tap(buttons[next])) ++next;
          return next == buttons.size() && game->isFreeSpinEnabled;
        },
        40))
        << next << " of the unlock's buttons tapped";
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

inline std::string WayName(const ::testing::TestParamInfo<Way>& info) {
  return info.param.name;
}

}  // namespace ThemeTests
