/*
 * Follows the slot's control flow from a press of the spin button to the reset that allows the
 * next spin: single spins, the auto-spin picker and series, free spins and presses during a win
 * animation. Counters on the game's start and complete events show how many spins really ran.
 * Several tests raise the animation events or call the free-spin methods themselves, so they need
 * no real win. The last test covers the lobby's balance check.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "game/slot_engine/AutoSpinSelector.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotView.h"
#include "tests/slot_engine/SlotFixture.h"

namespace SlotEngineTests {
namespace {

using Game::SlotEngine::BaseSlotGame;
using Game::SlotEngine::ControlPanelView;
using Game::SlotEngine::RequestedForAutoSpinState;
using Game::SlotEngine::SlotServices;

class SpinFlowTest : public SlotFixture {
 protected:
  void SetUp() override {
    SlotFixture::SetUp();
    BuildSlot();
    // Short but not zero, so a spin with results still completes visibly later than one without.
    game->presentationSeconds = 0.2f;
    spinStarts = BaseSlotGame::OnSpinStarted.Add([this] { ++started; });
    spinEnds = BaseSlotGame::OnSpinComplete.Add([this] { ++ended; });
  }
  // Holds the spin button down past the hold time and lets it go (the release clicks it).
  void LongPress() {
    // The hold is reported to the panel directly, and 1.1 s of game time takes it past the limit.
    // The tap afterwards is the click that comes with the release, which the panel must swallow
    // instead of spinning.
    scene.panel->StartRequestingAutoPlay();
    app.RunFor(1.1);
    scene.panel->StopRequestingAutoPlay();
    // A failed assertion leaves only this helper, and the calling test carries on.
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
  // Extra time in which an unwanted second spin would show up.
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
  // Choosing a count starts the first spin at once, and that spin is part of the n.
  EXPECT_EQ(game->spinsStarted, 1);
  EXPECT_TRUE(scene.panel->isAutoSpinMode);
  EXPECT_TRUE(scene.panel->autoSpinStopButton->Owner()->ActiveSelf());
  // The time limit grows with the count, allowing 60 s for each spin.
  ASSERT_TRUE(app.RunUntil([&] { return !game->isOnAutoSpinMode; }, 60.0 * n));
  app.RunFor(5);
  EXPECT_EQ(game->spinsStarted, n);
  // Completions must match starts, so no spin of the series is cut off or reported twice.
  EXPECT_EQ(ended, n);
  EXPECT_FALSE(scene.panel->isAutoSpinMode);
  EXPECT_TRUE(scene.panel->spinButton->Owner()->ActiveSelf());
}

TEST_F(SpinFlowTest, StoppingAutoSpinLetsTheTurningSpinFinishAndStartsNoMore) {
  LongPress();
  ASSERT_TRUE(app.Tap("Canvas/AutoSpinPanel/Count0"));
  ASSERT_TRUE(app.RunUntil([&] { return game->spinsStarted == 3; }, 120));
  // Makes sure that the stop arrives while the third spin is still turning.
  ASSERT_TRUE(game->isSpinning);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/StopButton"));
  ASSERT_TRUE(app.RunUntil([&] { return ended == 3; }, 60));
  app.RunFor(5);
  EXPECT_EQ(game->spinsStarted, 3);
  EXPECT_FALSE(game->isOnAutoSpinMode);
  // The next spin of a series is a delayed call to StartSpin. Stopping has to leave none pending,
  // or a spin would start after the series has ended.
  EXPECT_FALSE(game->IsInvoking("StartSpin"));
}

TEST_F(SpinFlowTest, WinningFreeSpinsEndsAutoMode) {
  LongPress();
  ASSERT_TRUE(app.Tap("Canvas/AutoSpinPanel/Count0"));
  // Called directly in the middle of the first auto spin, in place of a real free-spin win.
  game->OnFreeSpinUnlocked();
  EXPECT_FALSE(game->isOnAutoSpinMode);
  EXPECT_EQ(game->leftAutoSpin, 0);
  EXPECT_TRUE(scene.panel->isFreeSpinMode);
  EXPECT_FALSE(scene.panel->spinButton->Interactable());
}

TEST_F(SpinFlowTest, FreeSpinsScheduleTheNextSpinOneSecondAfterReset) {
  // Setting the flag and resetting by hand reaches the scheduling step without playing a spin
  // first.
  game->isFreeSpinEnabled = true;
  game->ResetSlot();
  EXPECT_TRUE(game->IsInvoking("StartSpin"));
  // Checks both sides of the one-second delay: nothing after 0.9 s, one spin after 1.1 s.
  app.RunFor(0.9);
  EXPECT_EQ(game->spinsStarted, 0);
  app.RunFor(0.2);
  EXPECT_EQ(game->spinsStarted, 1);
  game->CloseFreeSpin();
  EXPECT_FALSE(game->isFreeSpinEnabled);
}

TEST_F(SpinFlowTest, SpinWithoutResultResetsAtOnceOneWithResultsAfterThePresentation) {
  game->baseSlotcheatMode = true;
  // Five different symbols side by side, so no line pays and the result list stays empty.
  const FP columns[5] = {FP::S, FP::C, FP::D, FP::H, FP::PIC5};
  Game::SlotEngine::SlotGrid lose(3);
  for (auto& row : lose) {
    for (FP c : columns) row.push_back(game->data.Icon(c));
  }
  game->forcedGrid = lose;
  game->StartSpin();
  ASSERT_TRUE(RunUntilGrids(1));
  EXPECT_EQ(ended, 1);  // the same frame

  // A grid full of one symbol pays, so the spin must not complete before the presentation has run.
  game->forcedGrid = GridOf(game->data, FP::PIC3);
  game->StartSpin();
  ASSERT_TRUE(RunUntilGrids(1));
  ASSERT_FALSE(game->lastResults.empty());
  EXPECT_EQ(ended, 1);
  ASSERT_TRUE(app.RunUntil([&] { return ended == 2; }, 30));
  // The winning cells were attached from the grid's rows.
  const auto& first = game->lastResults.front();
  // A pay line holds one row number per reel. Its first entry therefore names the row on reel 0
  // whose cell controller must come first.
  ASSERT_EQ(first.reelIconControllers.size(), first.payLine.size());
  EXPECT_EQ(first.reelIconControllers[0], Grid()->GetReelIconController(first.payLine[0], 0));
}

TEST_F(SpinFlowTest, PressingSpinDuringAWinAnimationCutsItShort) {
  using Game::SlotEngine::BaseReelAnimator;
  int cuts = 0;
  auto sub = ControlPanelView::OnStoppingAnimationManually.Add([&] { ++cuts; });
  // In free-spin mode the press only cuts the animation.
  game->OnFreeSpinUnlocked();
  // Raised by hand to put the panel into the state it has during a win animation.
  BaseReelAnimator::OnAnimationStarted.Raise();
  scene.panel->Spin();
  EXPECT_EQ(cuts, 1);
  EXPECT_FALSE(scene.panel->isAnimationPlaying());
  EXPECT_EQ(game->spinsStarted, 0);
  // In the base game it cuts the animation and spins.
  game->CloseFreeSpin();
  BaseReelAnimator::OnAnimationStarted.Raise();
  // The same press now has two effects, because free-spin mode no longer holds the spin back.
  scene.panel->Spin();
  EXPECT_EQ(cuts, 2);
  EXPECT_EQ(game->spinsStarted, 1);
  // While the reels turn a press stops them instead.
  int manualStops = 0;
  auto stops = ControlPanelView::OnSpinManuallyStopping.Add([&] { ++manualStops; });
  // The spin started just above is still turning, so this press asks for a stop and the number of
  // spins stays at 1.
  scene.panel->Spin();
  EXPECT_EQ(manualStops, 1);
  EXPECT_EQ(game->spinsStarted, 1);
}

TEST_F(SpinFlowTest, ATapBetweenTwoFreeSpinsStartsNoExtraSpin) {
  game->OnFreeSpinUnlocked();
  game->isFreeSpinEnabled = true;
  // A presentation made the button usable and ended without taking it back.
  Game::SlotEngine::BaseReelAnimator::OnAnimationStarted.Raise();
  Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Raise();
  // Calls the panel directly, so the refusal must come from the free-spin state and not from a
  // disabled button.
  scene.panel->Spin();
  EXPECT_EQ(game->spinsStarted, 0);
  EXPECT_FALSE(game->isSpinning);
}

TEST_F(SpinFlowTest, ACellSwitchedOffKeepsTheSlotResettingAfterItsPresentations) {
  game->isFreeSpinEnabled = true;
  engine::SceneObject* cell = engine::SceneObject::Create("Cell");
  cell->AddComponent<Game::SlotEngine::BaseReelAnimator>();
  // Gives the new animator a frame to start before its object is switched off.
  app.Step();
  cell->SetActive(false);
  // The event is static and shared by the animators, so switching one cell off must not cost the
  // game its own reaction to it.
  Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Raise();
  // The reset after the presentation schedules the next free spin.
  EXPECT_TRUE(game->IsInvoking("StartSpin"));
}

TEST_F(SpinFlowTest, LobbyEntryNeedsTheSlotsMinimumBalance) {
  using Game::GlobalConstants::SlotType;
  using Game::GlobalConstants::UIViewType;
  engine::SceneObject* lobby = engine::SceneObject::Create("Lobby");
  auto* view = lobby->AddComponent<Game::SlotEngine::SlotView>();
  std::vector<UIViewType> opened;
  auto viewSub = SlotServices::OnViewOpened.Add([&](UIViewType t) { opened.push_back(t); });
  std::vector<Game::SlotEngine::PopupRequest> popups;
  auto popupSub = SlotServices::OnPopupShown.Add(
      [&](const Game::SlotEngine::PopupRequest& p) { popups.push_back(p); });
  // Without a wallet the balance is 0: a minimum of 0 is enough, 1 is not.
  view->brewHaulSlotConfig.MIN_REQUIRED_BALANCE = 0;
  view->grillKingSlotConfig.MIN_REQUIRED_BALANCE = 1;
  view->OnSlotSelected(SlotType::BrewHaul);
  EXPECT_EQ(opened, std::vector<UIViewType>{UIViewType::BHLoading});
  EXPECT_TRUE(popups.empty());
  std::string reason;
  // Records the reason but never calls the completion callback, so no reward is paid and the
  // balance stays at 0.
  SlotServices::showRewardedAd = [&](const std::string& r, std::function<void()>) { reason = r; };
  view->OnSlotSelected(SlotType::GrillKing);
  ASSERT_EQ(popups.size(), 1u);
  EXPECT_EQ(popups[0].body, BaseSlotGame::kNotEnoughGCBody);
  EXPECT_EQ(popups[0].positiveButton, "Watch Ad");
  EXPECT_EQ(popups[0].negativeButton, "Close");
  popups[0].onPositive();
  EXPECT_EQ(reason, "GetGC_GrillKing");
  // Still only the BrewHaul view: neither the refusal nor the ad request opened the other slot.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
}  // namespace SlotEngineTests
