/*
 * Checks how ThemeWinPresentation shows winning cells, plays the win sound and hands control back
 * to the game. The fixture builds a standard slot scene, gives its cells real animators and
 * replaces the theme's callbacks with lambdas that record calls and game times. A test sets the
 * game's mode, passes wins to AnimateSymbol, and lets simulated time or a tap on the spin button
 * end the show. The cells' own animation-stopped raises help to drive that ending, so the
 * recording hook must also start the animations. Modes and hooks must be in place before
 * AnimateSymbol is called.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotSceneBuilder.h"
#include "game/slot_engine/SlotServices.h"
#include "game/themes/common/ThemeWinPresentation.h"

namespace {

using BriskTools::Sound::Core::AudioManager;
using Game::SlotEngine::BaseReelAnimator;
using Game::SlotEngine::ControlPanelView;
using Game::SlotEngine::ReelIconController;
using Game::Themes::ThemeWinPresentation;
using Win = ThemeWinPresentation::Win;

// A slot game that only counts its spins; the presentation reads its modes.
class PresentationGame : public Game::SlotEngine::BaseSlotGame {
 public:
  int spins = 0;
  // No reels turn here, so a test can count requested spins without new results getting in the way
  // of the presentation.
  void StartSpin() override { ++spins; }
  // Agrees each time, so this check cannot be the reason that a spin is missing from the count.
  bool ValidateCurrentGC() override { return true; }
};

// 64,000 samples at 8,000 Hz make eight seconds when read as one channel. That is longer than the
// 6 s set for the win sound, so the clip does not run out before its fade has finished.
std::shared_ptr<engine::AudioClip> Tone(const std::string& name) {
  std::vector<int16_t> samples(8000 * 8, 1000);
  auto clip = engine::AudioClip::FromSamples(name, samples, 8000);
  clip->LoadAudioData();
  return clip;
}

// A standard slot scene whose cells carry base reel animators, the presentation on the game's
// object configured as FiestaParade's, and an audio manager with the win clips. Records every
// cell animation asked for, the animation-completed raises and the calls back into the game.
class ThemeWinPresentationTest : public ::testing::Test {
 protected:
  // One request to animate a cell, stamped with game time. A value of -1 in seconds means looping
  // until stopped; a positive value is a duration.
  struct Call {
    double time;
    ReelIconController* cell;
    float seconds;
  };

  void SetUp() override {
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    engine::SceneObject* host = engine::SceneObject::Create("Game");
    // Both components are added while the host is inactive, so neither comes alive before the
    // other one exists.
    host->SetActive(false);
    game = host->AddComponent<PresentationGame>();
    game->baseSlotcheatMode = false;
    present = host->AddComponent<ThemeWinPresentation>();
    host->SetActive(true);
    Game::SlotEngine::SlotSceneLayout layout;
    scene = Game::SlotEngine::SlotSceneBuilder::Build(layout, game);
    // Animator and cell have to point at each other: the hook below reaches the animator through
    // the cell, and the animator is told which cell it belongs to.
    for (auto* reel : scene.controller->reels) {
      for (ReelIconController* cell : reel->reelIcons) {
        auto* animator = cell->Owner()->AddComponent<BaseReelAnimator>();
        animator->reelIconController = cell;
        cell->reelAnimator = animator;
      }
    }
    MakeAudio();

    present->game = game;
    // Names the source, the clip and its group, then the length T = 6 s from which the fade is
    // worked out: it starts at 0.8 T = 4.8 s and takes T / 5 = 1.2 s.
    present->winSound = {"Win Sound source", "Payline Win", "FP sounds", 6.0f, true};
    // Records the request and then really starts the animation. Without the second step no cell
    // would ever report that it stopped, and a timed show would have nothing to end on.
    present->payLineFound = [this](ReelIconController* cell, int32_t, float seconds) {
      calls.push_back({engine::Time::GameTime(), cell, seconds});
      cell->reelAnimator->AnimateSymbol(seconds);
    };
    present->scatterCount = [this] { return scatters; };
    present->freeSpinsLeft = [this] { return freeSpinsLeft; };
    // Cancels the delayed unlock before unlocking directly. In the other order, or without the
    // cancel, a manual stop with three scatters would leave the timer to unlock a second time.
    present->lookForScatterSymbols = [this] {
      ++lookedForScatters;
      present->CancelScatterUnlock();
      if (scatters >= 3) present->onScatterFoundDuringBaseGame();
    };
    present->onScatterFoundDuringBaseGame = [this] { unlockTimes.push_back(Now()); };
    present->freeSpinEnded = [this] { ++runsEnded; };
    // The event is static and outlives the scene, so the subscription is kept in a member and
    // released in TearDown.
    completed_ = BaseReelAnimator::OnAnimationCompleted.Add([this] { ++completed; });
    app.Step();
  }

  void TearDown() override {
    // Released first, since its handler captures this fixture and must not be reached while the
    // engine is taken down.
    completed_.Reset();
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
  }

  void MakeAudio() {
    using BriskTools::Sound::Core::Constants::AudioGroupConstants;
    engine::SceneObject* o = engine::SceneObject::Create("Audio");
    o->SetActive(false);
    audio = o->AddComponent<AudioManager>();
    audio->_sourceDataList = AudioManager::MakeSources({
        {"BG music source", AudioGroupConstants::AUDIO_GROUP, 1, true},
        {"Win Sound source", AudioGroupConstants::SFX_GROUP, 1, false},
        {"UI sound source", AudioGroupConstants::SFX_GROUP, 1, false},
        {"Reel Sound source", AudioGroupConstants::SFX_GROUP, 1, false},
    });
    audio->_audioGroupMasterData = BriskTools::Sound::Core::AudioGroupMasterData({
        BriskTools::Sound::Core::AudioGroup("FP sounds",
                                            {{"Payline Win", Tone("fp/payline_win")},
                                             {"Free Spin Payline", Tone("fp/free_payline")},
                                             {"FreeSpinBell", Tone("fp/free_spin_bell")}}),
    });
    // Activated last, when the manager already has its sources and clips.
    o->SetActive(true);
  }

  double Now() const { return engine::Time::GameTime(); }

  ReelIconController* Cell(int row, int reel) const {
    return scene.controller->GetReelIconController(row, reel);
  }
  // A win over the cells (row per reel) starting at the leftmost reel.
  Win Line(std::vector<int> rows, bool scatter = false) const {
    Win w;
    for (size_t reel = 0; reel < rows.size(); ++reel) {
      // A negative row puts a null in place of the cell but still adds a symbol, so both lists
      // keep the same length: {-1, -1, -1} gives three nulls and three symbols.
      w.cells.push_back(rows[reel] < 0 ? nullptr : Cell(rows[reel], static_cast<int>(reel)));
      w.symbols.push_back(scatter ? 11 : 5);
    }
    w.isScatter = scatter;
    return w;
  }

  // The calls made from `from` on, as (seconds, cell) batches: consecutive calls within a frame.
  std::vector<std::vector<Call>> Batches() const {
    std::vector<std::vector<Call>> out;
    for (const Call& c : calls) {
      // Measures from the first call of the batch. The 0.05 s are three frames at 60 a second, far
      // below the 1.5 s between turns of the cycle, so neighbouring turns cannot merge.
      if (out.empty() || c.time - out.back().front().time > 0.05) out.emplace_back();
      out.back().push_back(c);
    }
    return out;
  }

  void RunFor(double seconds) { app.RunFor(seconds); }
  void ManualStopInFreeSpins();
  bool TapSpin() { return app.Tap("Canvas/ControlPanel/SpinButton"); }
  // Gives the name of the clip itself, such as fp/payline_win, and not the key it is listed under.
  // A source that does not exist reads the same as a silent one.
  std::string Playing(const std::string& source) const {
    auto* channel = audio->GetAudioSource(source);
    return channel ? channel->PlayingClipName() : "";
  }

  // A fixed step of 1/60 s makes the times repeatable; the tolerances in the tests allow for a few
  // such frames.
  engine::HeadlessBackend app{1.0 / 60.0};
  PresentationGame* game = nullptr;
  ThemeWinPresentation* present = nullptr;
  AudioManager* audio = nullptr;
  Game::SlotEngine::SlotScene scene;
  std::vector<Call> calls;
  std::vector<double> unlockTimes;
  int32_t scatters = 0;
  // Above zero by default, so a win in free spins does not end the run unless a test sets this to
  // 0.
  int32_t freeSpinsLeft = 5;
  int completed = 0;
  int lookedForScatters = 0;
  int runsEnded = 0;

 private:
  engine::Event<>::Subscription completed_;
};

TEST_F(ThemeWinPresentationTest, SingleBaseWinLoopsOnItsCellsUntilThePlayerTaps) {
  present->AnimateSymbol({Line({1, 1, 1})});
  ASSERT_EQ(calls.size(), 3u);
  for (const Call& c : calls) EXPECT_EQ(c.seconds, -1);
  // Far longer than the 3 s of a timed win, so a show that ended by itself or went into the cycle
  // would be noticed.
  RunFor(20);
  EXPECT_EQ(calls.size(), 3u) << "a looping win asks for nothing more";
  EXPECT_EQ(completed, 0);
  EXPECT_TRUE(present->Presenting());

  ASSERT_TRUE(TapSpin());
  app.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(lookedForScatters, 1);
  EXPECT_FALSE(present->Presenting());
  EXPECT_FALSE(game->isPlayingAnimation);
  EXPECT_EQ(game->spins, 1) << "the tap that stops the win starts the next spin";
}

// One mode with its expected outcome: left is what freeSpinsLeft reports, and runsEnded is how
// often freeSpinEnded must be called, which is once for the last free spin and otherwise not at
// all.
struct SelfEndingCase {
  const char* name;
  bool freeSpins;
  bool autoSpin;
  int32_t left;
  int runsEnded;
};

class SelfEndingTest : public ThemeWinPresentationTest,
                       public ::testing::WithParamInterface<SelfEndingCase> {};

TEST_P(SelfEndingTest, SingleWinInAutoOrFreeSpinsAnimatesThreeSecondsAndEndsByItself) {
  const SelfEndingCase& c = GetParam();
  game->isFreeSpinEnabled = c.freeSpins;
  game->isOnAutoSpinMode = c.autoSpin;
  freeSpinsLeft = c.left;
  const double start = Now();
  present->AnimateSymbol({Line({0, 1, 2, 1})});
  for (const Call& call : calls) EXPECT_EQ(call.seconds, 3.0f);
  ASSERT_TRUE(app.RunUntil([&] { return completed > 0; }, 10));
  EXPECT_NEAR(Now() - start, 3.0, 0.2);
  // Waits as long again as the show itself, enough for a second ending or the first turn of a
  // cycle to appear.
  RunFor(3);
  EXPECT_EQ(completed, 1) << "every cell raises animation-stopped; the end runs once";
  EXPECT_EQ(calls.size(), 4u) << "no one-by-one cycle";
  EXPECT_EQ(runsEnded, c.runsEnded);
  // Scatters are looked for at the end of a base game win but not at the end of one in free spins.
  EXPECT_EQ(lookedForScatters, c.freeSpins ? 0 : 1);
  if (c.runsEnded) {
    EXPECT_FALSE(game->isFreeSpinEnabled);
  }
}

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Modes, SelfEndingTest,
                         ::testing::Values(SelfEndingCase{"AutoSpin", false, true, 0, 0},
                                           SelfEndingCase{"FreeSpinsLeft", true, false, 3, 0},
                                           SelfEndingCase{"LastFreeSpin", true, false, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThemeWinPresentationTest, SeveralWinsShowTogetherThenOneByOneInALoopUntilTheTap) {
  // The two wins differ in length, 3 and 4 cells, so the size of a batch already tells which win
  // was shown.
  const Win a = Line({0, 0, 0});
  const Win b = Line({2, 2, 2, 2});
  present->AnimateSymbol({a, b});
  // Turns are due at 3, 4.5, 6 and so on up to 12 s, which with the opening makes eight batches.
  // Asking for six leaves room for drift.
  RunFor(12.5);
  const auto batches = Batches();
  ASSERT_GE(batches.size(), 6u);
  EXPECT_EQ(batches[0].size(), 7u);
  for (const Call& c : batches[0]) EXPECT_EQ(c.seconds, 3.0f);
  // Then a, b, a, b, ... for 1.5 s each.
  for (size_t i = 1; i < batches.size(); ++i) {
    const Win& expected = i % 2 == 1 ? a : b;
    ASSERT_EQ(batches[i].size(), expected.cells.size()) << "batch " << i;
    EXPECT_EQ(batches[i].front().cell, expected.cells.front()) << "batch " << i;
    for (const Call& c : batches[i]) EXPECT_EQ(c.seconds, 1.5f);
  }
  EXPECT_NEAR(batches[1].front().time - batches[0].front().time, 3.0, 0.2);
  EXPECT_NEAR(batches[3].front().time - batches[2].front().time, 1.5, 0.2);
  EXPECT_EQ(completed, 0);

  ASSERT_TRUE(TapSpin());
  // Counted after the tap. The 5 s that follow would hold three more turns if the cycle were still
  // going.
  const size_t before = calls.size();
  RunFor(5);
  EXPECT_EQ(calls.size(), before) << "the cycle ends at the tap";
  EXPECT_FALSE(present->CycleRunning());
  EXPECT_EQ(completed, 1);
}

TEST_F(ThemeWinPresentationTest, CyclePassesOverAWinWhoseCellsWereAllTakenOut) {
  // Three null cells and no real one. The recording hook uses the cell it is given, so the
  // presentation has to leave nulls out before calling it.
  const Win removed = Line({-1, -1, -1});
  const Win b = Line({1, 1, 1});
  const Win c = Line({2, 2, 2});
  present->AnimateSymbol({removed, b, c});
  RunFor(10);
  // The first batch holds b and c together; after it the two alternate, with no empty turn of 1.5
  // s for the removed win.
  const auto batches = Batches();
  ASSERT_GE(batches.size(), 5u) << "the cycle keeps going";
  for (size_t i = 1; i < batches.size(); ++i) {
    EXPECT_EQ(batches[i].front().cell, (i % 2 == 1 ? b : c).cells.front()) << "batch " << i;
  }
}

TEST_F(ThemeWinPresentationTest, ScatterBranchLeadsIntoTheUnlockSixSecondsLaterWithTheBell) {
  scatters = 3;
  const Win line = Line({1, 1, 1});
  Win scatter;
  scatter.isScatter = true;
  // Built by hand because these scatters sit on reels 0, 2 and 4, while Line fills reels side by
  // side from the left.
  for (int reel : {0, 2, 4}) {
    scatter.cells.push_back(Cell(0, reel));
    scatter.symbols.push_back(11);
  }
  const double start = Now();
  present->AnimateSymbol({scatter, line});
  EXPECT_TRUE(game->isPlayingAnimation);
  EXPECT_TRUE(scene.panel->isFreeSpinMode);
  ASSERT_EQ(present->Wins().size(), 1u) << "the scatter win is taken out";
  ASSERT_EQ(calls.size(), 6u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[i].seconds, 3.0f);
  // The later three calls last the full 6 s up to the unlock, so cells are still moving when the
  // bell rings at 3 s.
  for (int i = 3; i < 6; ++i) EXPECT_EQ(calls[i].seconds, 6.0f);

  ASSERT_TRUE(app.RunUntil([&] { return Playing("UI sound source") == "fp/free_spin_bell"; }, 5));
  EXPECT_NEAR(Now() - start, 3.0, 0.1);
  ASSERT_TRUE(app.RunUntil([&] { return !unlockTimes.empty(); }, 5));
  EXPECT_NEAR(unlockTimes[0] - start, 6.0, 0.1);
  // Runs on well past the unlock to show that it does not repeat and that no cycle starts behind
  // it.
  RunFor(8);
  EXPECT_EQ(unlockTimes.size(), 1u);
  EXPECT_EQ(completed, 0) << "the unlock flow, not the end of presentation, goes on";
  EXPECT_EQ(calls.size(), 6u) << "no one-by-one cycle";
}

TEST_F(ThemeWinPresentationTest, ManualStopInTheScatterBranchUnlocksAtOnceAndOnlyOnce) {
  scatters = 3;
  Win scatter = Line({0, 0, 0}, true);
  present->AnimateSymbol({scatter});
  // The tap comes at 2 s, before the unlock due at 6 s. It goes through lookForScatterSymbols,
  // which drops that timer and unlocks at once; the later 8 s pass the old due time.
  RunFor(2);
  ASSERT_TRUE(TapSpin());
  app.Step();
  ASSERT_EQ(unlockTimes.size(), 1u);
  EXPECT_EQ(completed, 1);
  RunFor(8);
  EXPECT_EQ(unlockTimes.size(), 1u) << "the pending unlock was cancelled";
}

TEST_F(ThemeWinPresentationTest,
       ManualStopInFreeSpinsEndsAtOnceAndTheNextSpinFollowsOneSecondLater) {
  for (bool animatorsHearTheTapFirst : {false, true}) {
    SCOPED_TRACE(animatorsHearTheTapFirst);
    // Both passes share one fixture, so the counters go back to zero before each.
    completed = 0;
    game->spins = 0;
    if (animatorsHearTheTapFirst) {
      // Re-enabled, the presentation hears the tap after the cells, whose stop raises
      // animation-stopped into the end handler first.
      present->SetEnabled(false);
      present->SetEnabled(true);
    }
    ManualStopInFreeSpins();
  }
}

// Plays one stop in free spins and checks its timing. The tap at 1 s falls inside the 3 s joint
// show, so the presentation must end early, raise completion once and leave the next spin to a
// delay of one second.
void ThemeWinPresentationTest::ManualStopInFreeSpins() {
  game->isFreeSpinEnabled = true;
  scene.panel->isFreeSpinMode = true;
  present->AnimateSymbol({Line({0, 0, 0}), Line({1, 1, 1})});
  RunFor(1);
  ASSERT_TRUE(TapSpin());
  app.Step();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(game->spins, 0) << "in free spins the tap only stops";
  const double stopped = Now();
  ASSERT_TRUE(app.RunUntil([&] { return game->spins > 0; }, 3));
  EXPECT_NEAR(Now() - stopped, 1.0, 0.1);
  RunFor(4);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(game->spins, 1);
  game->isFreeSpinEnabled = false;
  // Drops any call still scheduled on the game, so a late spin cannot be counted in the next pass.
  game->CancelInvoke();
}

TEST_F(ThemeWinPresentationTest, WinSoundPlaysAndFadesOutFromFourPointEightSeconds) {
  present->AnimateSymbol({Line({0, 0, 0}), Line({1, 1, 1})});
  app.Step();
  EXPECT_EQ(Playing("Win Sound source"), "fp/payline_win");
  auto* win = audio->GetAudioSource("Win Sound source");
  // With the step above this is about 4.72 s, just before the fade begins at 4.8 s. The next 0.6 s
  // land inside the fade, and one more second passes its end at 6 s.
  RunFor(4.7);
  EXPECT_FLOAT_EQ(win->Volume(), 1.0f);
  RunFor(0.6);
  EXPECT_LT(win->Volume(), 1.0f);
  EXPECT_GT(win->Volume(), 0.0f);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(win->Volume(), 0.0f);
  EXPECT_NEAR(audio->GetAudioSource("BG music source")->Volume(), 0.7f, 1e-3);
}

TEST_F(ThemeWinPresentationTest, FreeSpinWinSoundReplacesTheBaseOneInFreeSpinsOnly) {
  present->freeSpinWinSound = {"Win Sound source", "Free Spin Payline", "", 3.0f, true};
  game->isFreeSpinEnabled = true;
  present->AnimateSymbol({Line({0, 0, 0})});
  app.Step();
  EXPECT_EQ(Playing("Win Sound source"), "fp/free_payline");
  auto* win = audio->GetAudioSource("Win Sound source");
  // For T = 3 s the fade runs from 2.4 s to 3 s. The checks fall at about 2.32 s, still at full
  // volume, and at 3.32 s, silent.
  RunFor(2.3);
  EXPECT_FLOAT_EQ(win->Volume(), 1.0f);
  RunFor(1.0);
  EXPECT_FLOAT_EQ(win->Volume(), 0.0f) << "fade at 0.8 T over T / 5 with T = 3 s";
}

TEST_F(ThemeWinPresentationTest, WithoutResultsATheme_MayReturnAtOnce) {
  // With this switch off, an empty list of wins must neither start a show nor touch the win sound.
  present->runsWithNoResults = false;
  present->AnimateSymbol({});
  app.Step();
  EXPECT_FALSE(present->Presenting());
  EXPECT_EQ(Playing("Win Sound source"), "");
}

TEST_F(ThemeWinPresentationTest, RoutineEndDisablesControlsOneFrameAfterTheRunEnds) {
  present->endsInRoutine = true;
  present->controlsAtEnd = ThemeWinPresentation::ControlsAtEnd::WhenRunEnds;
  game->isFreeSpinEnabled = true;
  freeSpinsLeft = 0;
  // Controls are switched on beforehand, so a locked spin button at the end can be put down to the
  // routine.
  scene.panel->EnableAllControlls();
  present->AnimateSymbol({Line({0, 0, 0})});
  ASSERT_TRUE(app.RunUntil([&] { return completed > 0; }, 10));
  EXPECT_EQ(runsEnded, 1);
  EXPECT_TRUE(scene.panel->spinButton->IsInteractable()) << "not in the frame the run ends";
  // The run above stops in the frame that raises completion, when the button is still usable. The
  // routine needs the following frames to lock it.
  app.Step();
  app.Step();
  EXPECT_FALSE(scene.panel->spinButton->IsInteractable());
}

TEST_F(ThemeWinPresentationTest, RoutineEndLeavesControlsAloneWhenTheRunGoesOn) {
  present->endsInRoutine = true;
  present->controlsAtEnd = ThemeWinPresentation::ControlsAtEnd::WhenRunEnds;
  game->isFreeSpinEnabled = true;
  freeSpinsLeft = 4;
  scene.panel->EnableAllControlls();
  present->AnimateSymbol({Line({0, 0, 0})});
  ASSERT_TRUE(app.RunUntil([&] { return completed > 0; }, 10));
  // Half a second is long enough for the routine to have locked the controls, yet shorter than the
  // one-second wait before the next free spin.
  RunFor(0.5);
  EXPECT_EQ(runsEnded, 0);
  EXPECT_TRUE(scene.panel->spinButton->IsInteractable());
  ASSERT_TRUE(app.RunUntil([&] { return game->spins > 0; }, 3)) << "the next free spin";
}

}  // namespace
