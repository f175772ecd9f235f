#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/slot_engine/AutoSpinSelector.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "tests/slot_engine/SlotFixture.h"

namespace SlotEngineTests {
namespace {

using Game::SlotEngine::BaseSlotGame;
using Game::SlotEngine::RequestedForAutoSpinState;

class SpinFlowTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    BuildSlot();
    game->presentationSeconds = 0.2f;
    spinStarts = BaseSlotGame::OnSpinStarted.Add([this] { ++started; });
    spinEnds = BaseSlotGame::OnSpinComplete.Add([this] { ++ended; });
  }
  // Holds the spin button down past the hold time and lets it go (the release clicks it).
  void LongPress() {
    scene.panel->StartRequestingAutoPlay();
    app.RunFor(1.1);
    scene.panel->StopRequestingAutoPlay();
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  }
  int started = 0, ended = 0;
  engine::Event<>::Subscription spinStarts, spinEnds;
};

TEST_F(SpinFlowTest, ShortPressSpinsOnceAndTheSlotResets) {
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_EQ(game->spinsStarted, 1);
  EXPECT_TRUE(game->isSpinning);
  ASSERT_TRUE(app.RunUntil([&] { return ended == 1; }, 30));
  app.RunFor(3);
  EXPECT_EQ(game->spinsStarted, 1);
  EXPECT_TRUE(scene.panel->spinButton->Interactable());
}

TEST_F(SpinFlowTest, LongPressOpensThePickerWithoutSpinning) {
  LongPress();
  EXPECT_EQ(game->spinsStarted, 0);
  EXPECT_TRUE(scene.panel->autoSpinPanel->ActiveSelf());
  EXPECT_EQ(scene.panel->requestedForAutoSpinState, RequestedForAutoSpinState::Requested);
  // The labels are the configured counts.
  EXPECT_EQ(scene.picker->autoSpinButtons[1]->Count(), game->data.config.autoSpinCount[1]);
  // Pressing spin now only closes the picker.
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_FALSE(scene.panel->autoSpinPanel->ActiveSelf());
  EXPECT_EQ(game->spinsStarted, 0);
}

TEST_F(SpinFlowTest, AutoSpinSeriesStartsExactlyTheChosenNumberOfSpins) {
  LongPress();
  const int n = game->data.config.autoSpinCount[0];
  ASSERT_TRUE(app.Tap("Canvas/AutoSpinPanel/Count0"));
  EXPECT_EQ(game->spinsStarted, 1);
  EXPECT_TRUE(scene.panel->isAutoSpinMode);
  EXPECT_TRUE(scene.panel->autoSpinStopButton->Owner()->ActiveSelf());
  ASSERT_TRUE(app.RunUntil([&] { return !game->isOnAutoSpinMode; }, 60.0 * n));
  app.RunFor(5);
  EXPECT_EQ(game->spinsStarted, n);
  EXPECT_EQ(ended, n);
  EXPECT_FALSE(scene.panel->isAutoSpinMode);
  EXPECT_TRUE(scene.panel->spinButton->Owner()->ActiveSelf());
}

TEST_F(SpinFlowTest, StoppingAutoSpinLetsTheTurningSpinFinishAndStartsNoMore) {
  LongPress();
  ASSERT_TRUE(app.Tap("Canvas/AutoSpinPanel/Count0"));
  ASSERT_TRUE(app.RunUntil([&] { return game->spinsStarted == 3; }, 120));
  ASSERT_TRUE(game->isSpinning);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/StopButton"));
  ASSERT_TRUE(app.RunUntil([&] { return ended == 3; }, 60));
  app.RunFor(5);
  EXPECT_EQ(game->spinsStarted, 3);
  EXPECT_FALSE(game->isOnAutoSpinMode);
  EXPECT_FALSE(game->IsInvoking("StartSpin"));
}

TEST_F(SpinFlowTest, WinningFreeSpinsEndsAutoMode) {
  LongPress();
  ASSERT_TRUE(app.Tap("Canvas/AutoSpinPanel/Count0"));
  game->OnFreeSpinUnlocked();
  EXPECT_FALSE(game->isOnAutoSpinMode);
  EXPECT_EQ(game->leftAutoSpin, 0);
  EXPECT_TRUE(scene.panel->isFreeSpinMode);
  EXPECT_FALSE(scene.panel->spinButton->Interactable());
}

TEST_F(SpinFlowTest, FreeSpinsScheduleTheNextSpinOneSecondAfterReset) {
  game->isFreeSpinEnabled = true;
  game->ResetSlot();
  EXPECT_TRUE(game->IsInvoking("StartSpin"));
  app.RunFor(0.9);
  EXPECT_EQ(game->spinsStarted, 0);
  app.RunFor(0.2);
  EXPECT_EQ(game->spinsStarted, 1);
  game->CloseFreeSpin();
  EXPECT_FALSE(game->isFreeSpinEnabled);
}

TEST_F(SpinFlowTest, SpinWithoutResultResetsAtOnceOneWithResultsAfterThePresentation) {
  game->baseSlotcheatMode = true;
  const FP columns[5] = {FP::S, FP::C, FP::D, FP::H, FP::PIC5};
  Game::SlotEngine::SlotGrid lose(3);
  for (auto& row : lose) {
    for (FP c : columns) row.push_back(game->data.Icon(c));
  }
  game->testGrid = lose;
  game->StartSpin();
  ASSERT_TRUE(RunUntilGrids(1));
  EXPECT_EQ(ended, 1);  // the same frame

  game->testGrid = GridOf(game->data, FP::PIC3);
  game->StartSpin();
  ASSERT_TRUE(RunUntilGrids(1));
  ASSERT_FALSE(game->lastResults.empty());
  EXPECT_EQ(ended, 1);
  ASSERT_TRUE(app.RunUntil([&] { return ended == 2; }, 30));
  // The winning cells were attached from the grid's rows.
  const auto& first = game->lastResults.front();
  ASSERT_EQ(first.reelIconControllers.size(), first.payLine.size());
  EXPECT_EQ(first.reelIconControllers[0], Grid()->GetReelIconController(first.payLine[0], 0));
}

}  // namespace
}  // namespace SlotEngineTests
