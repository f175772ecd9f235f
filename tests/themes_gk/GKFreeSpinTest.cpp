#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ReelIconView.h"
#include "game/themes/gk/FreeSpinHandler.h"
#include "game/themes/gk/GKFreeSpinBurgerLable.h"
#include "game/themes/gk/GKReelAnimator.h"
#include "game/themes/gk/GKSpinPopUpBase.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"
#include "tests/themes_gk/GKFixture.h"

namespace GKTests {
namespace {

using Game::GK::FreeSpinHandler;
using Game::GK::GrillKingPopUpHandler;
using Game::GK::GrillKingPopUpType;
using Game::SlotEngine::ReelIconData;

constexpr const char* kScatters =
    "SCATTER,Q,_10,PIC8,PIC5;A,K,SCATTER,J,PIC4;K,J,PIC9,PIC6,SCATTER";
constexpr const char* kStartButton = "Canvas/Popups/FreeSpinStartPopup/Panel/StartButton";
constexpr const char* kCollectButton = "Canvas/Popups/FreeSpinEndPopup/Panel/BackButton";
constexpr const char* kJackpotButton = "Canvas/Popups/JackpotPopup/Panel/BackButton";

class GKFreeSpinTest : public GKFixture {
 protected:
  void SetUp() override {
    GKFixture::SetUp();
    BuildScene();
  }

  bool PopupShowing(GrillKingPopUpType type) const {
    auto* popup = GrillKingPopUpHandler::Instance()->Find(type);
    return popup && popup->Owner()->ActiveSelf();
  }

  // Three scatters in the base game, the lead-in, the start popup and its button.
  void EnterFreeSpins() {
    Force(kScatters);
    ASSERT_TRUE(SpinAndEvaluate());
    ASSERT_TRUE(
        app.FastForwardUntil([&] { return PopupShowing(GrillKingPopUpType::FreeSpinStart); }, 10));
    ASSERT_TRUE(app.FastForwardUntil([&] { return app.Tap(kStartButton); }, 5));
    ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 5));
    runStart = game->totalCurrentPlayerCoins;
  }

  // The next free spin stops on `rows` with `extra` on the extra reel; steps until it is paid.
  bool FreeSpin(const std::string& rows, Code extra, double limit = 60) {
    game->baseSlotcheatMode = true;
    game->stopPaylineAt = Rows(rows);
    game->stopExtraReelAt = {{extra}};
    const int target = evaluations + 1;
    const bool paid = app.FastForwardUntil([&] { return evaluations >= target; }, limit);
    runWins += game->totalWonCoin;
    return paid;
  }

  // No line on these rows.
  static std::string Blank() { return Grid("A", "K", "Q", "J"); }

  // Every spin left of the run without wins, up to the end popup of `type`.
  bool PlayOut(GrillKingPopUpType type) {
    for (int guard = 0; guard < 40 && !PopupShowing(type); ++guard) {
      if (!game->isFreeSpinEnabled) {
        app.FastForwardUntil([&] { return PopupShowing(type); }, 10);
        break;
      }
      if (!FreeSpin(Blank(), Code::none)) return false;
    }
    return app.FastForwardUntil([&] { return PopupShowing(type); }, 10);
  }

  std::vector<int32_t> Collected() const { return game->freeSpinData.itemscollected(); }

  int64_t runStart = 0;
  int64_t runWins = 0;
};

TEST_F(GKFreeSpinTest, ThreeScattersLeadIntoTheStartPopupAndTenFreeSpins) {
  Force(kScatters);
  ASSERT_TRUE(SpinAndEvaluate());
  const double paidAt = engine::Time::GameTime();
  ASSERT_TRUE(app.FastForwardUntil([&] { return Count("FreeSpinBell") > 0; }, 10));
  EXPECT_NEAR(engine::Time::GameTime() - paidAt, 3.0, 0.05);
  ASSERT_TRUE(
      app.FastForwardUntil([&] { return PopupShowing(GrillKingPopUpType::FreeSpinStart); }, 10));
  EXPECT_NEAR(engine::Time::GameTime() - paidAt, 6.0, 0.05);
  EXPECT_FALSE(game->baseSlotcheatMode) << "every unlock switches cheat mode off";
  EXPECT_FALSE(game->isFreeSpinEnabled) << "the run starts when the popup closes";
  EXPECT_EQ(Count("Free Spin Intro"), 1);
  EXPECT_EQ(game->freeSpinData.freeSpinCountText->GetText(), "10");
  EXPECT_TRUE(game->controller->reels[0]->reelSetupIcons.size() > 0);

  int spins = 0;
  auto started = BaseSlotGame::OnSpinStarted.Add([&] { ++spins; });
  ASSERT_TRUE(app.FastForwardUntil([&] { return app.Tap(kStartButton); }, 5));
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 5));
  EXPECT_TRUE(game->freeSpinSlot->ActiveSelf());
  const double runAt = engine::Time::GameTime();
  ASSERT_TRUE(app.FastForwardUntil([&] { return spins > 0; }, 5));
  EXPECT_NEAR(engine::Time::GameTime() - runAt, 2.0, 0.05);
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), 9);
  EXPECT_EQ(game->freeSpinData.freeSpinCountText->GetText(), "9");
  EXPECT_TRUE(engine::Engine::Find("Canvas/Backdrop/Night")->ActiveSelf());
  EXPECT_FALSE(engine::Engine::Find("Canvas/Backdrop/Day")->ActiveSelf());
}

// A developer's list of extra-reel codes is taken one a spin; the last one then stays.
TEST_F(GKFreeSpinTest, AListOfForcedExtraReelCodesIsTakenInTurn) {
  EnterFreeSpins();
  game->baseSlotcheatMode = true;
  game->stopPaylineAt = Rows(Blank());
  game->stopExtraReelAt = {{Code::PIC2}, {Code::PIC3}, {Code::PIC4}};
  for (int spin = 0; spin < 4; ++spin) {
    const int target = evaluations + 1;
    ASSERT_TRUE(app.FastForwardUntil([&] { return evaluations >= target; }, 60)) << spin;
  }
  EXPECT_EQ(Collected(),
            (std::vector<int32_t>{ToInt(Code::PIC2), ToInt(Code::PIC3), ToInt(Code::PIC4)}));
  ASSERT_EQ(game->stopExtraReelAt.size(), 1u);
  EXPECT_EQ(game->stopExtraReelAt[0][0], Code::PIC4);
}

// Blank, a new ingredient, the same one again (also forced, shown faded), and the fries twice.
TEST_F(GKFreeSpinTest, TheExtraReelsOutcomeDecidesWhatTheSpinCollects) {
  EnterFreeSpins();
  ASSERT_TRUE(FreeSpin(Blank(), Code::none));
  EXPECT_TRUE(Collected().empty());

  ASSERT_TRUE(FreeSpin(Blank(), Code::PIC3));
  EXPECT_EQ(Collected(), std::vector<int32_t>{ToInt(Code::PIC3)});
  // The ingredient's strip positions turn wild for the rest of the run.
  int wildPositions = 0;
  for (auto* reel : game->controller->reels) {
    for (const ReelIconData& cell : reel->reelSetupIcons) {
      if (cell.code == ToInt(Code::PIC3)) {
        EXPECT_EQ(cell.isWild, 1);
        ++wildPositions;
      }
    }
  }
  EXPECT_GT(wildPositions, 0);
  // On the extra reel it shows at half alpha from now on.
  for (const ReelIconData& cell : game->extraReelController->reelSetupIcons) {
    if (cell.code == ToInt(Code::PIC3)) {
      EXPECT_EQ(cell.fadeIcon, 1);
    }
  }

  const int popupsBefore = Count("Additional Free Spin Banner Open");
  ASSERT_TRUE(FreeSpin(Blank(), Code::PIC3));
  EXPECT_EQ(Collected().size(), 1u) << "an ingredient already collected is a blank";
  EXPECT_EQ(Count("Additional Free Spin Banner Open"), popupsBefore);
  auto* top = game->extraReelController->GetReelIconController(0);
  EXPECT_EQ(top->data.code, ToInt(Code::PIC3));
  EXPECT_EQ(top->data.fadeIcon, 1);
  EXPECT_FLOAT_EQ(top->view->icon->GetColor().a, 0.5f);

  ASSERT_TRUE(FreeSpin(Blank(), Code::JACKPOT_FRIES));
  EXPECT_TRUE(game->freeSpinData.isJackpotFriesAvailable());
  EXPECT_EQ(Achieved("Jackpot_Hunter"), 1);
  ASSERT_TRUE(FreeSpin(Blank(), Code::JACKPOT_FRIES));
  EXPECT_EQ(Achieved("Jackpot_Hunter"), 2) << "the fries count again";
  EXPECT_EQ(Collected().size(), 1u) << "the fries are no ingredient";
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), 5);
}

// The JACKPOT label lights while the burger can still be completed in the spins left (one
// ingredient a spin) after the fries came, and goes grey once it cannot.
TEST_F(GKFreeSpinTest, TheJackpotLabelLightsOnlyWhileTheJackpotCanStillBeWon) {
  EnterFreeSpins();
  auto* label = FreeSpinHandler::Instance()->jackpotBurgerLable;
  ASSERT_NE(label, nullptr);
  EXPECT_FALSE(label->IsLableActive());
  struct Step {
    Code extra;
    int spinsLeft;  // after this spin
    bool lit;
  };
  const Step steps[] = {
      {Code::none, 9, false},          // no fries yet
      {Code::JACKPOT_FRIES, 8, true},  // 8 missing, 8 spins left
      {Code::PIC2, 7, true},           // 7 missing, 7 left
      {Code::none, 6, false},          // 7 missing, 6 left: out of reach
      {Code::JACKPOT_FRIES, 5, false},
  };
  for (const Step& s : steps) {
    ASSERT_TRUE(FreeSpin(Blank(), s.extra));
    ASSERT_EQ(game->freeSpinData.freeSpinLeft(), s.spinsLeft);
    EXPECT_EQ(label->IsLableActive(), s.lit) << s.spinsLeft << " spins left";
  }
}

// The new ingredient stands three times on the grid: three cells turn wild and the same spin's
// lines count them, a second after the ingredient landed.
TEST_F(GKFreeSpinTest, ANewIngredientsCellsPayAsWildsInTheSameSpin) {
  EnterFreeSpins();
  double collectedAt = -1;
  auto collected = FreeSpinHandler::OnNewIngredientCollected.Add(
      [&](int32_t) { collectedAt = engine::Time::GameTime(); });
  ASSERT_TRUE(FreeSpin("A,Q,_10,PIC8,PIC2;A,A,PIC2,A,PIC4;K,J,PIC9,PIC2,PIC3", Code::PIC2));
  ASSERT_GE(collectedAt, 0);
  EXPECT_NEAR(engine::Time::GameTime() - collectedAt, 1.0, 0.05);
  const auto* line = ResultOnLine(0);
  ASSERT_NE(line, nullptr) << "A, A, wild, A pays";
  EXPECT_EQ(line->symbolCode, ToInt(Code::A));
  EXPECT_EQ(line->count, 4);
  EXPECT_EQ(line->earnedGD, 5 * 30 * 2);
  int converted = 0;
  for (auto* reel : game->controller->reels) {
    for (int row = 0; row < 3; ++row) {
      auto* cell = reel->GetReelIconController(row);
      auto* animator = dynamic_cast<Game::GK::GKReelAnimator*>(cell->reelAnimator);
      if (cell->data.code == ToInt(Code::PIC2)) {
        converted += animator->BackgroundState() == "GoldGriddleIdleAnim" ? 1 : 0;
      }
    }
  }
  EXPECT_EQ(converted, 3);
}

// Eight ingredients: rewards at 4 (extra spins), 6 (every wild x2) and 8 (x5); no fries, so the
// run ends with the top bun, the total and no jackpot, and the player goes back to the base game.
TEST_F(GKFreeSpinTest, RewardsRaiseSpinsAndWildValuesAndABurgerWithoutFriesEndsNormally) {
  EnterFreeSpins();
  const Code ingredients[] = {Code::PIC2, Code::PIC3, Code::PIC4, Code::PIC5,
                              Code::PIC6, Code::PIC7, Code::PIC8, Code::PIC9};
  // A wild and two A on the middle row: the line pays A x3 with the wild's value.
  const std::string wildLine = Grid("WILD", "A", "A", "J");
  struct Step {
    int collected;
    GrillKingPopUpType popup;  // the reward's popup
    int spinsLeft;
    int lineWin;  // line 0's pay
  };
  const Step rewards[] = {
      {4, GrillKingPopUpType::FreeSpinIncreament0, 10 - 4 + 2, 150},
      {6, GrillKingPopUpType::FreeSpinIncreament1, 10 - 6 + 2 + 3, 300},
      {8, GrillKingPopUpType::FreeSpinIncreament2, 10 - 8 + 2 + 3 + 2, 750},
  };
  int next = 0;
  for (int i = 0; i < 8; ++i) {
    const Step* reward = next < 3 && rewards[next].collected == i + 1 ? &rewards[next] : nullptr;
    ASSERT_TRUE(FreeSpin(reward ? wildLine : Blank(), ingredients[i])) << i;
    EXPECT_EQ(static_cast<int>(Collected().size()), i + 1);
    if (!reward) continue;
    ++next;
    EXPECT_EQ(game->freeSpinData.freeSpinLeft(), reward->spinsLeft) << i;
    EXPECT_EQ(game->freeSpinData.freeSpinCountText->GetText(), std::to_string(reward->spinsLeft));
    const auto* line = ResultOnLine(0);
    ASSERT_NE(line, nullptr) << i;
    EXPECT_EQ(line->earnedGD, reward->lineWin) << i;
  }
  EXPECT_EQ(Count("Additional Free Spin Banner Open"), 3);
  EXPECT_EQ(game->freeSpinData.current_WildX(), 5);
  EXPECT_EQ(game->freeSpinData.skeleton->GetText(), "FREE SPINS\nWILDS x5")
      << "the banner follows the x5 popup";
  // Every wild of the strips carries the last reward's value, the WILD symbol included.
  for (auto* reel : game->controller->reels) {
    for (const ReelIconData& cell : reel->reelSetupIcons) {
      if (cell.code == ToInt(Code::WILD) || cell.code == ToInt(Code::PIC2)) {
        EXPECT_EQ(cell.isWild, 5);
      }
    }
  }
  EXPECT_EQ(Count("Feature Classic Burger"), 1);
  EXPECT_EQ(Count("Feature Super Burger"), 1);
  EXPECT_EQ(Count("Feature Jumbo Burger"), 1);

  ASSERT_TRUE(PlayOut(GrillKingPopUpType::FreeSpinEnd));
  EXPECT_FALSE(PopupShowing(GrillKingPopUpType::JackpotWon));
  EXPECT_TRUE(game->isShowingPopup);
  auto* top = game->freeSpinData.ingrediants[9];
  EXPECT_TRUE(top->Owner()->ActiveSelf()) << "the top bun covers the burger";
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), runWins);
  EXPECT_EQ(game->totalCurrentPlayerCoins, runStart + runWins);
  ASSERT_TRUE(app.FastForwardUntil([&] { return app.Tap(kCollectButton); }, 5));
  ASSERT_TRUE(
      app.FastForwardUntil([&] { return !PopupShowing(GrillKingPopUpType::FreeSpinEnd); }, 5));
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_FALSE(game->isShowingPopup);
  EXPECT_FALSE(game->freeSpinSlot->ActiveSelf());
  EXPECT_TRUE(engine::Engine::Find("Canvas/Backdrop/Day")->ActiveSelf());
  // Fresh base strips: the wild values of the run are gone.
  for (auto* reel : game->controller->reels) {
    for (const ReelIconData& cell : reel->reelSetupIcons) {
      if (cell.code == ToInt(Code::PIC2)) {
        EXPECT_EQ(cell.isWild, 0);
      }
      if (cell.code == ToInt(Code::WILD)) {
        EXPECT_EQ(cell.isWild, 1);
      }
    }
  }
  // The base game plays on: a paid spin takes its stake again.
  const int64_t before = game->totalCurrentPlayerCoins;
  game->baseSlotcheatMode = false;
  ASSERT_TRUE(app.FastForwardUntil([&] { return app.Tap("Canvas/ControlPanel/SpinButton"); }, 5));
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - 150);
}

TEST_F(GKFreeSpinTest, TheCompleteBurgerWithTheFriesPays150MillionOnTopOfTheSpinWins) {
  std::vector<std::string> jackpots;
  Keep(Game::Managers::AnalyticsManager::OnEventTracked.Add([&](const std::string& e) {
    if (e.rfind("TokenAdded|Won|Jackpot|", 0) == 0) jackpots.push_back(e);
  }));
  engine::SceneObject::Create("Analytics")->AddComponent<Game::Managers::AnalyticsManager>();
  EnterFreeSpins();
  const Code outcomes[] = {Code::PIC2, Code::JACKPOT_FRIES, Code::PIC3, Code::PIC4, Code::PIC5,
                           Code::PIC6, Code::PIC7,          Code::PIC8, Code::PIC9};
  for (Code c : outcomes) ASSERT_TRUE(FreeSpin(Grid("PIC1", "PIC1", "PIC1", "J"), c));
  EXPECT_GT(runWins, 0);
  ASSERT_TRUE(PlayOut(GrillKingPopUpType::JackpotWon));
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), runWins + 150'000'000);
  EXPECT_EQ(game->totalCurrentPlayerCoins, runStart + runWins + 150'000'000);
  EXPECT_EQ(jackpots, std::vector<std::string>{"TokenAdded|Won|Jackpot|150000000"});
  auto* coins = GrillKingPopUpHandler::Instance()->Find(GrillKingPopUpType::JackpotWon)->coinText;
  EXPECT_TRUE(coins->Owner()->ActiveSelf());
  EXPECT_FALSE(coins->GetText().empty());
  ASSERT_TRUE(app.FastForwardUntil([&] { return app.Tap(kJackpotButton); }, 5));
  ASSERT_TRUE(app.FastForwardUntil([&] { return !game->freeSpinSlot->ActiveSelf(); }, 5));
  EXPECT_FALSE(game->isFreeSpinEnabled);
}

// The fries can show only while more spins are left than ingredients are missing.
TEST_F(GKFreeSpinTest, TheFriesPositionsShowBlanksOnceTheBurgerCannotBeFinished) {
  EnterFreeSpins();
  std::vector<std::pair<bool, bool>> seen;  // switch on, any fries position showing the fries
  auto started = BaseSlotGame::OnSpinStarted.Add([&] {
    bool fries = false;
    for (const ReelIconData& cell : game->extraReelController->reelSetupIcons) {
      if (cell.OriginalCode == ToInt(Code::JACKPOT_FRIES)) {
        fries = fries || cell.code == ToInt(Code::JACKPOT_FRIES);
      }
    }
    seen.emplace_back(game->freeSpinData.IsJackpotFriesEnabled(), fries);
  });
  const Code outcomes[] = {Code::PIC2, Code::PIC3, Code::PIC4, Code::none, Code::none, Code::none};
  for (Code c : outcomes) ASSERT_TRUE(FreeSpin(Blank(), c));
  ASSERT_EQ(seen.size(), 6u);
  EXPECT_TRUE(seen[0].first) << "9 spins left, 8 missing";
  // 5 missing: on with 6 left, off with 5 or fewer.
  EXPECT_TRUE(seen[3].first);
  EXPECT_FALSE(seen[4].first);
  EXPECT_FALSE(seen[5].first);
  for (const auto& [on, fries] : seen) {
    if (!on) {
      EXPECT_FALSE(fries);
    }
  }
}

TEST_F(GKFreeSpinTest, AnEndedRunDisablesTheControlsAFrameAfterItsLastPresentation) {
  EnterFreeSpins();
  for (int i = 0; i < 9; ++i) ASSERT_TRUE(FreeSpin(Blank(), Code::none));
  // The last spin has a win: its presentation ends the run.
  ASSERT_TRUE(FreeSpin(Grid("PIC1", "PIC1", "PIC1", "J"), Code::none));
  ASSERT_TRUE(
      app.FastForwardUntil([&] { return PopupShowing(GrillKingPopUpType::FreeSpinEnd); }, 10));
  app.Step();
  auto* panel = Game::SlotEngine::ControlPanelView::Instance();
  EXPECT_FALSE(panel->spinButton->IsInteractable());
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_EQ(Count("Free Spin End"), 1);
}

// Two scatters on the first reels of a free spin slow the main grid down with its anticipation,
// so the extra reel reports first: the spin is paid once the main grid has reported, on its rows.
TEST_F(GKFreeSpinTest, AnExtraReelReportingBeforeTheMainGridWaitsForIt) {
  EnterFreeSpins();
  bool extraFirst = false;
  auto started = BaseSlotGame::OnSpinStarted.Add([&] { extraFirst = false; });
  game->baseSlotcheatMode = true;
  game->stopPaylineAt =
      Rows("SCATTER,SCATTER,_10,PIC8,PIC5;PIC1,PIC1,PIC1,PIC7,PIC4;K,J,PIC9,PIC6,PIC3");
  game->stopExtraReelAt = {{Code::none}};
  const int target = evaluations + 1;
  ASSERT_TRUE(app.RunUntil(
      [&] {
        if (!game->extraReelController->IsTurning() && game->controller->AnyReelTurning())
          extraFirst = true;
        return evaluations >= target;
      },
      30));
  EXPECT_TRUE(extraFirst) << "the case needs the extra reel to stop first";
  const auto* line = ResultOnLine(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->symbolCode, ToInt(Code::PIC1));
  EXPECT_EQ(game->totalWonCoin, 5 * 30 * 3);
}

// The spin button is usable while a free spin's wins animate (a tap stops them); a tap after
// the presentation must not start a second spin beside the scheduled one.
TEST_F(GKFreeSpinTest, ATapBetweenFreeSpinsStartsNoSecondSpin) {
  EnterFreeSpins();
  ASSERT_TRUE(FreeSpin(Grid("PIC1", "PIC1", "PIC1", "J"), Code::none));
  int started = 0;
  auto count = BaseSlotGame::OnSpinStarted.Add([&] { ++started; });
  // The presentation ends by itself; then the player taps before the next spin.
  ASSERT_TRUE(app.FastForwardUntil(
      [&] { return !game->isPlayingAnimation && game->IsInvoking("StartSpin"); }, 10));
  const int left = game->freeSpinData.freeSpinLeft();
  app.Tap("Canvas/ControlPanel/SpinButton");
  ASSERT_TRUE(FreeSpin(Blank(), Code::none));
  EXPECT_EQ(started, 1);
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), left - 1);
}

// The feature banners take turns in the base game; a run shows only the collect-jumbo-burger one,
// and the turns start again with it when the run ends.
TEST_F(GKFreeSpinTest, TheFeatureBannersShowOnlyTheBurgerDuringARun) {
  auto* collect = engine::Engine::Find("Canvas/FeatureBanners/CollectJumboBurger")
                      ->GetComponent<engine::CanvasGroup>();
  auto* scatter =
      engine::Engine::Find("Canvas/FeatureBanners/Scatter")->GetComponent<engine::CanvasGroup>();
  // Each banner shows for 15 s in turn.
  bool sawCollect = false, sawScatter = false;
  for (double t = 0; t < 32; t += 0.5) {
    app.RunFor(0.5);
    sawCollect = sawCollect || (collect->Alpha() == 1 && scatter->Alpha() == 0);
    sawScatter = sawScatter || (scatter->Alpha() == 1 && collect->Alpha() == 0);
  }
  EXPECT_TRUE(sawCollect);
  EXPECT_TRUE(sawScatter);
  EnterFreeSpins();
  app.RunFor(1);
  EXPECT_FLOAT_EQ(collect->Alpha(), 1);
  EXPECT_FLOAT_EQ(scatter->Alpha(), 0);
  for (int i = 0; i < 10 && game->isFreeSpinEnabled; ++i) {
    game->baseSlotcheatMode = true;
    game->stopPaylineAt = Rows(Blank());
    game->stopExtraReelAt = {{Code::none}};
    const int target = evaluations + 1;
    ASSERT_TRUE(app.RunUntil(
        [&] {
          EXPECT_FLOAT_EQ(scatter->Alpha(), 0);
          return evaluations >= target;
        },
        30));
  }
  ASSERT_TRUE(app.RunUntil([&] { return PopupShowing(GrillKingPopUpType::FreeSpinEnd); }, 10));
  app.RunFor(1);
  for (double t = 0; t < 14; t += 0.5) {
    app.RunFor(0.5);
    EXPECT_FLOAT_EQ(scatter->Alpha(), 0) << t;
  }
  EXPECT_FLOAT_EQ(collect->Alpha(), 1);
}

// A popup carries its own title ribbon; the banner above the reels steps aside meanwhile so one
// title shows, and comes back when the reels are uncovered.
TEST_F(GKFreeSpinTest, TheFeatureBannersStepAsideWhileAPopupShows) {
  auto* banners =
      engine::Engine::Find("Canvas/FeatureBanners")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(banners, nullptr);
  app.Step();
  EXPECT_FLOAT_EQ(banners->Alpha(), 1);
  Force(kScatters);
  ASSERT_TRUE(SpinAndEvaluate());
  ASSERT_TRUE(
      app.FastForwardUntil([&] { return PopupShowing(GrillKingPopUpType::FreeSpinStart); }, 10));
  app.Step();
  EXPECT_FLOAT_EQ(banners->Alpha(), 0) << "under the start popup";
  ASSERT_TRUE(app.FastForwardUntil([&] { return app.Tap(kStartButton); }, 5));
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 5));
  app.RunFor(0.5);
  EXPECT_FLOAT_EQ(banners->Alpha(), 1) << "in the run";
}

}  // namespace
}  // namespace GKTests
