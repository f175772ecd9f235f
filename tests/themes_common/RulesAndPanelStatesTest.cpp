// The rules pages' pay table and the panel's button states, in each slot entered from the lobby
// and played through its buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/common/PayTableView.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "tests/scenes/ScenesFixture.h"

namespace ThemeTests {
namespace {

using Game::SlotEngine::BaseSlotGame;
using Game::Themes::PayTableView;

struct Slot {
  const char* scene;
  const char* introButton;
  const char* rules;  // the rules view's canvas
  const char* payTable;  // the pay table on its first page
  const char* rulesClose;
  const char* scatterGrid;  // a grid that unlocks free spins
  std::vector<const char*> popupButtons;  // what starts the free spins, in order
};

const Slot kSlots[] = {
    {"FiestaParade", "Canvas/FPIntroView/ContinueButton", "Canvas/FiestaParadeStaticTutorial",
     "Canvas/FiestaParadeStaticTutorial/Slide0/PayTable",
     "Canvas/FiestaParadeStaticTutorial/CloseButton", "SCAT,H,SCAT,C,SCAT;H,D,C,S,H;C,S,D,H,D",
     {"Canvas/FreeSpinUnlockedPopup/Panel/CloseButton", "Canvas/SelectionPopup/Root/Option0"}},
    {"BrewHaul", "Canvas/Intro/TapToContinue", "Canvas/Tutorial", "Canvas/Tutorial/Slide0/PayTable",
     "Canvas/Tutorial/Close", "SCATTER,HEART,SCATTER,CLUB,SCATTER;HEART,DIAMOND,CLUB,SPADE,HEART;CLUB,SPADE,DIAMOND,HEART,"
     "DIAMOND",
     {"Canvas/Popups/FreeSpinPopup/StartButton"}},
    {"GrillKing", "Canvas/GrillKingSlotInfoView/TapToContinue", "Canvas/GrillKingStaticTutorial",
     "Canvas/GrillKingStaticTutorial/Slide0/PayTable", "Canvas/GrillKingStaticTutorial/CloseButton",
     "SCATTER,A,SCATTER,K,SCATTER;A,Q,K,J,A;K,J,Q,A,Q",
     {"Canvas/Popups/FreeSpinStartPopup/Panel/StartButton"}},
};

class RulesAndPanelStatesTest : public lumora::test::ScenesFixture,
                                public ::testing::WithParamInterface<Slot> {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
  }
  void TearDown() override {
    Game::SlotEngine::SlotCheats::grid.clear();
    ScenesFixture::TearDown();
  }
  static bool Usable(const std::string& path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
    return b && o->ActiveInHierarchy() && b->IsInteractable();
  }
  static bool CanvasShown(const std::string& path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* canvas = o->GetComponent<engine::Canvas>();
    return !canvas || canvas->Enabled();
  }
  static std::string TextOf(const std::string& path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : std::string("<none>");
  }
  void Wait(double seconds) { RunUntil([] { return false; }, seconds); }

  void EnterSlot() {
    const Slot& slot = GetParam();
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    Wait(0.5);
    ASSERT_TRUE(app.Tap(std::string("Canvas/SlotView/") + slot.scene + "/PlayButton"));
    ASSERT_TRUE(RunUntil([&] { return engine::Scenes::Active() == slot.scene; }, 20));
    app.Step();
    game = BaseSlotGame::Instance();
    ASSERT_NE(game, nullptr);
    Wait(2.5);
    ASSERT_TRUE(app.Tap(slot.introButton));
    Wait(3.5);
  }
  // What the first pay-table symbol's label must read at the stake now played.
  std::string ExpectedFirstPays() const {
    return PayTableView::PaysText(
        first_, static_cast<int64_t>(game->CurrentBetAmount()) * game->TotalPayLines());
  }

  BaseSlotGame* game = nullptr;
  PayTableView::Entry first_;
};

// The rules show each symbol's pays for 5, 4 and 3 at the stake played, from the pay table, and
// follow a bet changed between two openings.
TEST_P(RulesAndPanelStatesTest, RulesShowThePaysAtTheStakePlayed) {
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  const Slot& slot = GetParam();
  const std::string label = std::string(slot.payTable) + "/Symbol0/Pays";
  std::vector<PayTableView::Entry> entries;
  if (auto* fp = dynamic_cast<Game::FP::FPSlotGame*>(game))
    entries = PayTableView::EntriesOf(fp->fpScriptableMainData.payTableData,
                                      fp->fpScriptableMainData.codeVsNameData);
  if (auto* bh = dynamic_cast<Game::BH::BHSlotGame*>(game))
    entries = PayTableView::EntriesOf(bh->bhScriptableMainData.payTableData,
                                      bh->bhScriptableMainData.codeVsNameData);
  if (auto* gk = dynamic_cast<Game::GK::GKSlotsGame*>(game))
    entries = PayTableView::EntriesOf(gk->grillKingGameData.payTableData,
                                      gk->grillKingGameData.codeVsNameData);
  ASSERT_GE(entries.size(), 10u);
  first_ = entries.front();
  ASSERT_EQ(first_.pays.size(), 3u);

  const int64_t stake = static_cast<int64_t>(game->CurrentBetAmount()) * game->TotalPayLines();
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/InfoButton"));
  Wait(0.5);
  ASSERT_TRUE(CanvasShown(slot.rules));
  ASSERT_TRUE(CanvasShown(std::string(slot.payTable) + "/Symbol0"));
  // e.g. "5  37,500\n4  6,250\n3  1,250": the multipliers of the pay table times the stake.
  const std::string shown = TextOf(label);
  EXPECT_EQ(shown, ExpectedFirstPays());
  EXPECT_EQ(shown.substr(0, 3), "5  ");
  EXPECT_NE(shown.find("\n4  "), std::string::npos);
  EXPECT_NE(shown.find("\n3  "), std::string::npos);

  // Closed, a larger bet, opened again: the same page at the new stake.
  ASSERT_TRUE(app.Tap(slot.rulesClose));
  Wait(0.5);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/MaxButton"));
  const int64_t maxStake = static_cast<int64_t>(game->CurrentBetAmount()) * game->TotalPayLines();
  ASSERT_GT(maxStake, stake);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/InfoButton"));
  Wait(0.5);
  ASSERT_TRUE(CanvasShown(std::string(slot.payTable) + "/Symbol0"));
  EXPECT_EQ(TextOf(label), ExpectedFirstPays());
  EXPECT_NE(TextOf(label), shown);
}

// The info button is usable exactly when the bet buttons are: between spins, not while the reels
// turn nor in free spins; in free spins SPIN is green only while a win animation can be cut.
TEST_P(RulesAndPanelStatesTest, InfoFollowsTheBetButtonsAndSpinStaysGreyInFreeSpins) {
  const Slot& slot = GetParam();
  Game::SlotEngine::SlotCheats::grid = slot.scatterGrid;
  ASSERT_NO_FATAL_FAILURE(EnterSlot());
  EXPECT_TRUE(Usable("Canvas/ControlPanel/InfoButton"));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  app.Step();
  ASSERT_TRUE(game->isSpinning);
  EXPECT_FALSE(Usable("Canvas/ControlPanel/InfoButton")) << "the reels turn";

  bool started = false;
  auto sub = BaseSlotGame::OnSpinStarted.Add([&] { started = game->isFreeSpinEnabled; });
  // Through the popups into the run.
  for (const char* button : slot.popupButtons) {
    ASSERT_TRUE(RunUntil([&] { return Usable(button); }, 30)) << button;
    Wait(0.8);
    ASSERT_TRUE(app.Tap(button)) << button;
  }
  ASSERT_TRUE(RunUntil([&] { return started; }, 20));
  // The run plays by itself: each free spin starts with SPIN grey, and SPIN is green only while
  // a win animation can be cut short; info stays off all through the run.
  int starts = 0, greenAtStart = 0, greenIdle = 0, infoOn = 0;
  RunUntil(
      [&] {
        auto* panel = Game::SlotEngine::ControlPanelView::Instance();
        const bool green = Usable("Canvas/ControlPanel/SpinButton");
        if (started) {  // the frame after a free spin started
          started = false;
          ++starts;
          if (green) ++greenAtStart;
        }
        if (green && panel && !panel->isAnimationPlaying()) ++greenIdle;
        if (Usable("Canvas/ControlPanel/InfoButton")) ++infoOn;
        return !game->isFreeSpinEnabled;
      },
      15);
  EXPECT_GE(starts, 1);
  EXPECT_EQ(greenAtStart, 0) << "a free spin started with SPIN green";
  EXPECT_EQ(greenIdle, 0) << "SPIN green with nothing to cut";
  EXPECT_EQ(infoOn, 0) << "info usable in free spins";
}

INSTANTIATE_TEST_SUITE_P(EverySlot, RulesAndPanelStatesTest, ::testing::ValuesIn(kSlots),
                         [](const ::testing::TestParamInfo<Slot>& info) {
                           return std::string(info.param.scene);
                         });

}  // namespace
}  // namespace ThemeTests
