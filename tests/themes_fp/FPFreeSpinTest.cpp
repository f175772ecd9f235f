/*
 * Steps the slot through free-spin runs and checks how a run is triggered, chosen, paid, extended
 * and ended. Tests reach a run through EnterFreeSpins, by tapping through the popups themselves,
 * or by opening the selection popup directly. The game schedules its own next spin, so a test that
 * needs a certain grid first cancels the pending StartSpin, then plants the grid with SpinOn or
 * SetResultData. SpinOn returns in the frame the grid is paid, and the timing checks measure game
 * time from such moments. Expected multipliers and strips are read from the game's own data
 * tables.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/WinSkipHint.h"
#include "game/themes/fp/SelectionPopupManager.h"
#include "game/themes/fp/SlotMachineSmall.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/themes_fp/FPFixture.h"

namespace FPTests {
namespace {

class FPFreeSpinTest : public FPFixture {
 protected:
  void SetUp() override {
    FPFixture::SetUp();
    // A failed assertion in BuildSlot is fatal, so gtest skips the test body and the tests can use
    // game without a null check.
    BuildSlot();
  }
  // Needs an existing object with an Image at the path. Unlike Active and TextOf, it has no
  // fallback for a missing one.
  float Alpha(const std::string& path) const {
    return Find(path)->GetComponent<engine::Image>()->Alpha();
  }
  // The tables behind a run: freeGameOptions is indexed by the fixed option 0 to 2, mysteryOptions
  // by the outcome drawn.
  const auto& Info() const { return game->fpScriptableMainData.freeSpinJackpotInfoScriptable; }
};

class FixedOptionTest : public FPFreeSpinTest, public ::testing::WithParamInterface<int> {};

// Walks the same steps as EnterFreeSpins by hand, because it has to check the selection popup and
// read the clock between them.
TEST_P(FixedOptionTest, AFixedOptionStartsTenSpinsWithItsMultiplierThreeSecondsAfterItsPulse) {
  const int option = GetParam();
  SpinOn(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCAT));
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 30));
  app.RunFor(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"));
  ASSERT_TRUE(app.FastForwardUntil([] { return Active("Canvas/SelectionPopup/Root"); }, 10));
  EXPECT_EQ(CountSound("Free Spin Selection"), 1);
  // Read before the tap, so the span measured below holds both the pulses and the 3 s wait.
  const double chosen = engine::Time::GameTime();
  ASSERT_TRUE(app.Tap("Canvas/SelectionPopup/Root/Option" + std::to_string(option)));
  EXPECT_TRUE(Active("Canvas/SelectionPopup/Root/Glow" + std::to_string(option)));
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 20));
  const auto* popup = Game::FP::SelectionPopupManager::Instance();
  // One pulse lasts two durations, there and back. With 3 pulses of duration 0.5, for example, the
  // run would start 3 * 2 * 0.5 + 3 = 6 s after the tap.
  const double pulses = popup->PulseCount() * 2 * popup->duration;
  EXPECT_NEAR(engine::Time::GameTime() - chosen, pulses + 3.0, 0.15);
  EXPECT_FALSE(Active("Canvas/SelectionPopup/Root"));

  EXPECT_EQ(game->freeSpin.freeSpinLeft, 10);
  // A fixed option's stack number is its own index, and the mystery outcomes follow from 3 on.
  EXPECT_EQ(game->freeSpin.currentFreespinStack, option);
  const int32_t multiplier = Info().freeGameOptions[option].multiplier;
  EXPECT_EQ(game->freeSpin.currentMultiplier, multiplier);
  EXPECT_EQ(TextOf("Canvas/AllWins/Text"), "All WINS\nx" + std::to_string(multiplier));
  EXPECT_TRUE(Active("Canvas/AllWins"));
  EXPECT_FALSE(game->baseSlotcheatMode);
  EXPECT_EQ(CountLine("Free Spin Triggered..."), 1);
  // The option's strips are loaded.
  const auto& strips = game->fpScriptableMainData.freeReelSetupVsSymbolWeightScriptable
                           .freeReelSetupVsSymbolWeightData[option]
                           .reelSetupScriptable.reelSetupSymbols;
  // Fatal, because the next line indexes the first reel. The strips are compared by length, not
  // symbol by symbol.
  ASSERT_EQ(game->controller->reelSetupIcons.size(), strips.size());
  EXPECT_EQ(game->controller->reelSetupIcons[0].size(), strips[0].symbols.size());

  // Blue scenery, then the first free spin 2 s after the run started.
  const int spins = spinsStarted;
  // No frame has run since isFreeSpinEnabled was seen true, so this is the moment the run started.
  const double started = engine::Time::GameTime();
  ASSERT_TRUE(app.FastForwardUntil([&] { return spinsStarted > spins; }, 5));
  EXPECT_NEAR(engine::Time::GameTime() - started, 2.0, 0.1);
  EXPECT_FLOAT_EQ(Alpha("Canvas/BackdropFree"), 1.0f);
  // A free spin is taken off the count when it starts, not when it is paid: 10 becomes 9 here
  // while the reels still turn.
  EXPECT_EQ(game->freeSpin.freeSpinLeft, 9);
}

INSTANTIATE_TEST_SUITE_P(Options, FixedOptionTest, ::testing::Values(0, 1, 2));

// The lead-in to the run only waits: it says that SPIN skips it, and a tap on SPIN does; the
// hint is gone once the unlock popup shows.
TEST_F(FPFreeSpinTest, TheScatterLeadInShowsTheSkipHintAndSpinSkipsIt) {
  using Game::SlotEngine::WinSkipHint;
  EXPECT_FALSE(WinSkipHint::Shown());
  SpinOn(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCAT));
  app.RunFor(1.0);
  ASSERT_TRUE(WinSkipHint::Shown());
  EXPECT_EQ(TextOf("Canvas/SkipHint"), WinSkipHint::kText);
  EXPECT_FALSE(Active("Canvas/FreeSpinUnlockedPopup/Panel"));
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  // About 1 s of the lead-in has passed. Without the skip the panel would need some 5 s more and
  // miss the 2 s limit.
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 2.0))
      << "the tap skips the rest of the 6 s lead-in";
  EXPECT_FALSE(WinSkipHint::Shown());
}

// The gems that unlock the run stand out while the lead-in shows them, and only they do.
TEST_F(FPFreeSpinTest, TheTriggeringScattersAreHighlightedDuringTheLeadIn) {
  SpinOn(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCAT));
  app.RunFor(1.0);
  int lit = 0, litScatters = 0;
  for (const auto* reel : game->controller->reels) {
    for (const auto* cell : reel->reelIcons) {
      // A cell may have no highlighter at all, and such a cell counts as unlit.
      if (!cell->Highlighter || !cell->Highlighter->ActiveInHierarchy()) continue;
      ++lit;
      if (cell->data.code == static_cast<int32_t>(Code::SCAT)) ++litScatters;
    }
  }
  EXPECT_EQ(litScatters, 3);
  // Together with the count above this proves that the lit cells are exactly the three scatters:
  // any other lit cell would make lit larger than litScatters.
  EXPECT_EQ(lit, 3) << "nothing else is lit";
}

TEST_F(FPFreeSpinTest, TheMysterySlotDrawsAnOutcomeWhoseIndexFollowsTheFixedOptions) {
  // The seeds also serve as the count of draws so far, which the sound check below relies on. They
  // must stay 1, 2, 3 and so on without gaps.
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
    engine::Random::Seed(seed);
    auto* mini = engine::Engine::Find("Canvas/SelectionPopup/Root/MiniSlotWindow")
                     ->GetComponent<Game::FP::SlotMachineSmall>();
    // Opens the selection without a scatter spin. The callback hands the chosen index to the game,
    // which starts the run.
    game->selectionPopup->ShowPopup([this](int32_t index) { game->OnFreeSpinUnlocked(index); });
    app.Step();
    ASSERT_TRUE(app.Tap("Canvas/SelectionPopup/Root/MysteryButton"));
    EXPECT_TRUE(mini->Spinning());
    // Recorded sounds are not cleared between rounds, so the third draw, with seed 3, must find
    // three of them.
    EXPECT_EQ(CountSound("Free Spin Mystery"), static_cast<int>(seed));
    // Just short of the 3 s the small reel spins, so it must still be turning.
    app.RunFor(2.9);
    EXPECT_TRUE(mini->Spinning());
    ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 10));
    const int p = mini->LastOutcome();
    ASSERT_GE(p, 0);
    ASSERT_LT(p, static_cast<int>(Info().mysteryOptions.size()));
    // Outcome 0 gives stack 3, outcome 1 gives stack 4, right after the fixed options 0 to 2.
    EXPECT_EQ(game->freeSpin.currentFreespinStack, 3 + p);
    EXPECT_EQ(game->freeSpin.currentMultiplier, Info().mysteryOptions[p].multiplier);
    // The popup may already have closed when the run starts, and the banner is required only while
    // its root is still active.
    EXPECT_TRUE(Active("Canvas/SelectionPopup/Root/MysteryBanner") ||
                !Active("Canvas/SelectionPopup/Root"));
    // Back to the base game for the next draw.
    game->isFreeSpinEnabled = false;
    // The run that has just begun has its first spin pending, 2 s after its start. Left alone, it
    // would start during the next draw.
    game->CancelInvoke("StartSpin");
  }
}

// The drawn value is readable before the run starts: the landing cell, on the marker line in the
// window's middle, names the outcome's multiplier and stays lit until the popup closes.
TEST_F(FPFreeSpinTest, TheMysteryDrawShowsItsMultiplierLitOnTheMarkerLineUntilThePopupCloses) {
  const std::string root = "Canvas/SelectionPopup/Root/";
  for (uint64_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    engine::Random::Seed(seed);
    auto* mini = Find(root + "MiniSlotWindow")->GetComponent<Game::FP::SlotMachineSmall>();
    game->selectionPopup->ShowPopup([this](int32_t index) { game->OnFreeSpinUnlocked(index); });
    app.Step();
    // From the second seed on this also proves that reopening the popup clears the glow of the
    // previous draw.
    EXPECT_FALSE(Active(root + "MiniSlotWindow/Cell2/OutcomeGlow")) << "no outcome yet";
    ASSERT_TRUE(app.Tap(root + "MysteryButton"));
    app.RunFor(3.0 + 0.6);  // stopped and eased home; the popup waits 3 s more
    ASSERT_TRUE(Active(root + "MiniSlotWindow"));
    const int p = mini->LastOutcome();
    // Guards the index into mysteryOptions in the checks that follow.
    ASSERT_GE(p, 0);
    EXPECT_EQ(TextOf(root + "MiniSlotWindow/Cell2/Value"),
              "x" + std::to_string(Info().mysteryOptions[p].multiplier))
        << "seed " << seed;
    EXPECT_TRUE(Active(root + "MiniSlotWindow/Cell2/OutcomeGlow"));
    EXPECT_FLOAT_EQ(Find(root + "MiniSlotWindow/Cell2")->Position().y, 0.0f) << "on the line";
    // That makes 3.6 + 2.5 = 6.1 s since the tap, shortly before the popup closes.
    app.RunFor(2.5);
    EXPECT_TRUE(Active(root + "MiniSlotWindow/Cell2/OutcomeGlow")) << "lit until the close";
    ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 10));
    EXPECT_EQ(game->freeSpin.currentMultiplier, Info().mysteryOptions[p].multiplier);
    game->isFreeSpinEnabled = false;
    game->CancelInvoke("StartSpin");
  }
}

// Each fixed card says how its reels differ: the wilds on that option's free-spin strips.
TEST_F(FPFreeSpinTest, EachFixedCardCountsTheWildsOnItsOwnStrips) {
  const auto& setups = game->fpScriptableMainData.freeReelSetupVsSymbolWeightScriptable
                           .freeReelSetupVsSymbolWeightData;
  std::set<std::string> texts;
  for (int i = 0; i < 3; ++i) {
    // Summed over all reels of the option's strips: reels with 2, 3, 1, 0 and 4 wilds make the
    // card read "10 WILDS".
    int wilds = 0;
    for (const auto& reel : setups[i].reelSetupScriptable.reelSetupSymbols)
      wilds += static_cast<int>(std::count(reel.symbols.begin(), reel.symbols.end(), Code::WILD));
    // Without this, an option whose strips hold no wilds would pass with a card saying "0 WILDS".
    ASSERT_GT(wilds, 0);
    const std::string text =
        TextOf("Canvas/SelectionPopup/Root/Option" + std::to_string(i) + "/Reels");
    EXPECT_EQ(text, std::to_string(wilds) + " WILDS") << "option " << i;
    texts.insert(text);
  }
  // A set drops duplicates, so three entries mean that no two cards show the same count.
  EXPECT_EQ(texts.size(), 3u) << "the shipped options differ in their wilds";
}

TEST_F(FPFreeSpinTest, FreeSpinWinsAreMultipliedButTheTierIsDecidedBeforeTheMultiplier) {
  // A run pays at the bet of the spin that won it: PIC1 x4 middle line, 100,000 before the
  // multiplier.
  game->currentBetAmount = 400;
  EnterFreeSpins(2);  // x5
  const int32_t m = game->freeSpin.currentMultiplier;
  ASSERT_EQ(m, Info().freeGameOptions[2].multiplier);
  // The run would otherwise start its first spin by itself, on a grid this test did not choose.
  game->CancelInvoke("StartSpin");
  // Read once the triggering spin has been charged, so the difference below comes from the free
  // spin alone.
  const int64_t before = game->totalCurrentPlayerCoins;
  // Drops what the triggering spin recorded, so the checks below see this free spin's events.
  achievements.clear();
  earned.clear();
  SpinOn(MiddleRow("PIC1,PIC1,PIC1,PIC1,H"));
  // totalWonCoin keeps the win before the multiplier; the player's coins and the run's total
  // receive it multiplied, 100,000 * 5 = 500,000.
  EXPECT_EQ(game->totalWonCoin, 100000);
  EXPECT_EQ(game->totalCurrentPlayerCoins, before + 100000LL * m) << "no stake in free spins";
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), 100000LL * m);
  ASSERT_FALSE(earned.empty());
  EXPECT_EQ(earned.back(), 100000LL * m) << "free spins raise the run's total";
  // The tier is judged on the 100,000, so the multiplied amount must not bring this achievement.
  for (const auto& a : achievements) EXPECT_NE(a, "Big_Win_Enthusiast");
}

TEST_F(FPFreeSpinTest, ARetriggerOnTheLastFreeSpinAddsTenAndTheRunGoesOn) {
  EnterFreeSpins(0);
  game->CancelInvoke("StartSpin");
  // Starting the spin takes this last one, so the count stands at 0 while the popup shows and the
  // run must not end on it.
  game->freeSpin.freeSpinLeft = 1;
  game->controller->SetResultData(BlankWith({{1, 0}, {1, 2}, {1, 4}}, Code::SCAT));
  // Started directly because SpinOn would run on until the grid is paid, while the popup's
  // appearance has to be caught and timed.
  game->StartSpin();
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinRetriggerPopup/Panel"); }, 10));
  EXPECT_EQ(game->freeSpin.freeSpinLeft, 0);
  const double shown = engine::Time::GameTime();
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->freeSpin.freeSpinLeft == 10; }, 10));
  EXPECT_GE(engine::Time::GameTime() - shown, 3.0) << "the popup closes by itself after 3 s";
  EXPECT_TRUE(game->isFreeSpinEnabled);
  ASSERT_TRUE(game->scatterResult.has_value());
  const int spins = spinsStarted;
  ASSERT_TRUE(app.FastForwardUntil([&] { return spinsStarted > spins; }, 30)) << "the run goes on";
  // The ten added spins less the one that has just started.
  EXPECT_EQ(game->freeSpin.freeSpinLeft, 9);
}

TEST_F(FPFreeSpinTest, TheLastFreeSpinEndsWithThePopupAndCollectReturnsToTheBaseGame) {
  EnterFreeSpins(1);
  game->CancelInvoke("StartSpin");
  game->freeSpin.freeSpinLeft = 1;
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  const int64_t total = game->totalFreeSpinEarnedGC();
  // Five PIC3 on the middle line pay 3750 at the starting bet. A multiplier of 3, for example,
  // would make the total 11,250.
  EXPECT_EQ(total, 3750LL * game->freeSpin.currentMultiplier);
  ASSERT_TRUE(app.FastForwardUntil([] { return Active("Canvas/FreeSpinEndedPopup/Panel"); }, 15));
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_EQ(CountLine("Free spin is finished.."), 1);
  EXPECT_EQ(TextOf("Canvas/FreeSpinEndedPopup/Panel/Amount"),
            Game::Utility::CurrencyFormatter::FormatCurrency(total));
  EXPECT_EQ(CountSound("Free Spin End"), 1);
  EXPECT_FALSE(Active("Canvas/AllWins"));
  app.RunFor(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinEndedPopup/Panel/CloseButton"));
  // Option 1 was chosen, so stack 0 marks the return to the base game. With option 0 the condition
  // would hold during the run too.
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->freeSpin.currentFreespinStack == 0; }, 5));
  // Time for the free-spin backdrop to fade out and the panel to return to its base state.
  app.RunFor(1.2);
  EXPECT_FLOAT_EQ(Alpha("Canvas/BackdropFree"), 0.0f);
  EXPECT_FALSE(built.slot.panel->isFreeSpinMode);
  EXPECT_TRUE(built.slot.panel->spinButton->IsInteractable());
  const auto& base = game->fpScriptableMainData.reelSetupData.reelSetupSymbols;
  // The base game's strips must be back on the reels, or later paid spins would draw from the
  // free-spin ones.
  EXPECT_EQ(game->controller->reelSetupIcons[0].size(), base[0].symbols.size());
}

TEST_F(FPFreeSpinTest, ARunThatWouldPlayPastTheCapEndsInsteadOfSpinning) {
  EnterFreeSpins(0);
  game->CancelInvoke("StartSpin");
  // Plenty of spins left, so that only the cap can end the run.
  game->freeSpin.freeSpinLeft = 50;
  game->freeSpin.totalSpinCountOfFreeSpin = game->freeSpin.maxFreeSpin + 1;
  const int spins = spinsStarted;
  game->StartSpin();
  // No frame runs between StartSpin and these checks: the call itself ends the run instead of
  // starting a spin.
  EXPECT_EQ(spinsStarted, spins);
  EXPECT_FALSE(game->isFreeSpinEnabled);
  // The counter restarts at 1, not 0, as it runs one ahead of the spins played: after three of
  // them it stands at 4.
  EXPECT_EQ(game->freeSpin.totalSpinCountOfFreeSpin, 1);
  ASSERT_TRUE(app.FastForwardUntil([] { return Active("Canvas/FreeSpinEndedPopup/Panel"); }, 5));
}

TEST_F(FPFreeSpinTest, AFreeSpinWithNothingOnTheGridCountsDownAndTheNextFollowsOneSecondLater) {
  EnterFreeSpins(0);
  game->CancelInvoke("StartSpin");
  SpinOn(Blank());
  EXPECT_EQ(game->freeSpin.freeSpinLeft, 9);
  const double paid = engine::Time::GameTime();
  const int spins = spinsStarted;
  // The earlier cancel removed only the spin pending then. Paying the blank grid schedules the
  // next one.
  ASSERT_TRUE(app.FastForwardUntil([&] { return spinsStarted > spins; }, 5));
  EXPECT_NEAR(engine::Time::GameTime() - paid, 1.0, 0.1);
}

// One sequence of taps on the selection popup. The taps are object names under its root, and name
// becomes the test's suffix, so it must be unique and hold only letters, digits and underscores.
struct ChoiceTapsCase {
  const char* name;
  std::vector<std::string> taps;  // 0.5 s apart
  int option;                     // the option that counts; -1: the mystery
};

class ChoiceTapsTest : public FPFreeSpinTest,
                       public ::testing::WithParamInterface<ChoiceTapsCase> {};

TEST_P(ChoiceTapsTest, OnlyTheFirstChoiceCountsAndTheRunStartsOnce) {
  const ChoiceTapsCase& c = GetParam();
  int started = 0;
  auto sub = FPSlotGame::OnFreeSpinStarted.Add([&] { ++started; });
  SpinOn(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCAT));
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 30));
  app.RunFor(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"));
  ASSERT_TRUE(app.FastForwardUntil([] { return Active("Canvas/SelectionPopup/Root"); }, 10));
  for (const std::string& tap : c.taps) {
    // The result is ignored on purpose: whether a later tap lands on a button or not, it must
    // change nothing.
    app.Tap("Canvas/SelectionPopup/Root/" + tap);
    app.RunFor(0.5);
  }
  ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 20));
  // A mystery draw takes over 6 s from tap to run, so 8 s more would bring out a second start
  // caused by a later tap.
  app.RunFor(8);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(CountLine("Free Spin Triggered..."), 1);
  // Played once even where the mystery button is tapped twice, and not at all when a fixed option
  // came first.
  EXPECT_EQ(CountSound("Free Spin Mystery"), c.option < 0 ? 1 : 0);
  if (c.option >= 0) {
    EXPECT_EQ(game->freeSpin.currentFreespinStack, c.option);
  } else {
    EXPECT_GE(game->freeSpin.currentFreespinStack, 3);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ChoiceTapsTest,
    ::testing::Values(ChoiceTapsCase{"TwoOptions", {"Option0", "Option1"}, 0},
                      ChoiceTapsCase{"OptionThenMystery", {"Option2", "MysteryButton"}, 2},
                      ChoiceTapsCase{"MysteryThenOptionThenMystery",
                                     {"MysteryButton", "Option1", "MysteryButton"},
                                     -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The last spin is blank, so the run ends without a win to present, and isPlayingAnimation must
// still be clear afterwards.
TEST_F(FPFreeSpinTest, ARunEndingOnASpinWithoutResultLeavesAutoSpinAvailableInTheBaseGame) {
  EnterFreeSpins(0);
  game->CancelInvoke("StartSpin");
  game->freeSpin.freeSpinLeft = 1;
  SpinOn(Blank());
  ASSERT_TRUE(app.FastForwardUntil([] { return Active("Canvas/FreeSpinEndedPopup/Panel"); }, 5));
  app.RunFor(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinEndedPopup/Panel/CloseButton"));
  ASSERT_TRUE(app.FastForwardUntil(
      [&] { return !game->isFreeSpinEnabled && game->freeSpin.currentFreespinStack == 0; }, 5));
  app.RunFor(0.6);
  EXPECT_FALSE(game->isPlayingAnimation);
  // Holding spin opens the auto-spin picker again.
  built.slot.panel->StartRequestingAutoPlay();
  app.RunFor(1.2);
  EXPECT_TRUE(built.slot.panel->autoSpinPanel->ActiveSelf());
}


TEST_F(FPFreeSpinTest, TapsBetweenTwoFreeSpinsStartNoExtraSpin) {
  EnterFreeSpins(0);
  game->CancelInvoke("StartSpin");
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  // While a win is presented, a tap on SPIN acts on the presentation. Waiting for its end puts the
  // tap into the pause before the next free spin.
  ASSERT_TRUE(app.FastForwardUntil([&] { return !game->Presentation()->Presenting(); }, 10));
  const int spins = spinsStarted;
  const int left = game->freeSpin.freeSpinLeft;
  app.Tap("Canvas/ControlPanel/SpinButton");  // before the next free spin, 1 s later
  app.Step();
  EXPECT_EQ(spinsStarted, spins);
  ASSERT_TRUE(app.FastForwardUntil([&] { return spinsStarted > spins; }, 5));
  // Long enough for a second spin caused by the tap to show up in the count.
  app.RunFor(0.5);
  EXPECT_EQ(spinsStarted, spins + 1);
  EXPECT_EQ(game->freeSpin.freeSpinLeft, left - 1);
}

}  // namespace
}  // namespace FPTests
