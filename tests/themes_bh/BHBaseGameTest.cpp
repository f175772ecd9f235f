#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "game/slot_engine/AnimationConst.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotServices.h"
#include "game/themes/common/ThemeWinPresentation.h"
#include "tests/themes_bh/BHFixture.h"

namespace BHTests {
namespace {

using Game::SlotEngine::AnimationConst;
using Game::SlotEngine::BaseReelAnimator;
using Game::SlotEngine::GameWinAnimationHandler;
using Game::SlotEngine::SlotServices;

class BHBaseGameTest : public BHFixture {};

TEST_F(BHBaseGameTest, StartsAtTheFirstBetOverTwentyLinesAndReportsItIsReady) {
  BuildScene(5'000);
  EXPECT_EQ(game->currentBetAmount, 10);
  EXPECT_EQ(game->totalPayLines, 20);
  EXPECT_EQ(Game::SlotEngine::SlotGameController::slotType,
            Game::GlobalConstants::SlotType::BrewHaul);
  EXPECT_EQ(game->controller->scatterSymbolCode, 10);
  EXPECT_EQ(CountEvents("GameReady|Slots|BrewHaul"), 1);
}

// A spin takes lines x bet and gives experience, except with the developer's forced grid on.
TEST_F(BHBaseGameTest, ASpinIsChargedUnlessCheatModeIsOn) {
  struct Case {
    bool cheat;
    int64_t balanceAfter;
    int removedEvents;
  } cases[] = {{false, 10'000 - 200, 1}, {true, 10'000, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cheat);
    BuildScene(10'000);
    if (c.cheat) {
      game->baseSlotcheatMode = true;
      game->stopPaylineAt = {{Code::HEART, Code::DIAMOND, Code::CLUB, Code::SPADE, Code::PIC5},
                             {Code::HEART, Code::DIAMOND, Code::CLUB, Code::SPADE, Code::PIC5},
                             {Code::HEART, Code::DIAMOND, Code::CLUB, Code::SPADE, Code::PIC5}};
      const int paid = gridsPaid;
      game->StartSpin();
      ASSERT_TRUE(app.FastForwardUntil([&] { return gridsPaid > paid; }, 30));
    } else {
      SpinOn(Blank());
    }
    EXPECT_EQ(game->totalCurrentPlayerCoins, c.balanceAfter);
    EXPECT_EQ(CountEvents("TokenRemoved|paid|Game|200"), c.removedEvents);
    EXPECT_EQ(CountEvents("PlayingGame|Slots|started|none|BrewHaul"), 1);
    EXPECT_EQ(CountEvents("PlayingGame|Slots|finished|lost|BrewHaul"), 1);
    TearDown();
    SetUp();
  }
}

// The balance rule reads the first bet level, not the current bet.
TEST_F(BHBaseGameTest, ABalanceBelowTheFirstLevelTimesTheLinesBlocksTheSpin) {
  struct Case {
    int64_t coins;
    bool spins;
  } cases[] = {{199, false}, {200, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coins);
    BuildScene(c.coins);
    int popups = 0;
    auto sub =
        SlotServices::OnPopupShown.Add([&](const Game::SlotEngine::PopupRequest&) { ++popups; });
    game->StartSpin();
    EXPECT_EQ(game->isSpinning, c.spins);
    EXPECT_EQ(popups, c.spins ? 0 : 1);
    EXPECT_EQ(CountEvents("PlayingGame|Slots|error|none|BrewHaul|Not enough GC"), c.spins ? 0 : 1);
    EXPECT_EQ(game->totalCurrentPlayerCoins, c.spins ? 0 : c.coins);
    TearDown();
    SetUp();
  }
}

// Three leading wilds take over the line when they pay more than its symbol: the line is then a
// 3-wild line on 3 cells.
TEST_F(BHBaseGameTest, ThreeLeadingWildsUpgradeALineThatPaysLessThanThey) {
  struct Case {
    const char* middleRow;
    Code code;
    size_t cells;
    int32_t payoutX;
  } cases[] = {
      {"WILD,WILD,WILD,HEART,HEART", Code::WILD, 3, 5},  // HEART x5 pays 4 < 5
      {"WILD,WILD,WILD,PIC5,PIC5", Code::PIC5, 5, 12},   // PIC5 x5 pays 12 > 5
      {"WILD,WILD,WILD,PIC4,PIC4", Code::PIC4, 5, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.middleRow);
    BuildScene();
    SpinOn(Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", c.middleRow, "SPADE,CLUB,HEART,DIAMOND,PIC4"}));
    const BHSlotGame::Result* middle = nullptr;
    int64_t sum = 0;
    for (const auto& r : game->spinResults) {
      sum += r.earnedGD;
      if (r.payLine == std::vector<int32_t>(r.payLine.size(), 1) && r.payLine.size() >= 3 &&
          r.paylineSymbols[0] == Code::WILD && r.payLine.size() == c.cells) {
        middle = &r;
      }
    }
    ASSERT_NE(middle, nullptr);
    EXPECT_EQ(middle->symbolCode, c.code);
    EXPECT_EQ(middle->payoutX, c.payoutX);
    EXPECT_EQ(middle->reelIconControllers.size(), c.cells);
    EXPECT_EQ(middle->earnedGD, 200 * c.payoutX);
    EXPECT_EQ(game->totalWonCoin, sum);
    TearDown();
    SetUp();
  }
}

// The scatter pays anywhere by its count, like a line; 5 is five of a kind, 6 pay as 5.
TEST_F(BHBaseGameTest, ScattersPayByTheirCountAndFiveAreFiveOfAKind) {
  struct Case {
    std::vector<std::pair<int, int>> cells;
    int32_t win;
    bool fiveOfKind;
  } cases[] = {
      {{{0, 0}, {1, 2}, {2, 4}}, 200 * 2, false},
      {{{0, 0}, {1, 1}, {2, 2}, {0, 3}}, 200 * 10, false},
      {{{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}}, 200 * 50, true},
      {{{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}, {2, 0}}, 200 * 50, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cells.size());
    BuildScene();
    const int64_t before = game->totalCurrentPlayerCoins;
    SpinOn(BlankWith(c.cells, Code::SCATTER));
    ASSERT_EQ(game->spinResults.size(), 1u);
    ASSERT_TRUE(game->scatterResult);
    EXPECT_EQ(game->scatterResult->payLine.size(), c.cells.size());
    EXPECT_EQ(game->scatterResult->reelIconControllers.size(), c.cells.size());
    EXPECT_EQ(game->totalWonCoin, c.win);
    EXPECT_EQ(game->totalCurrentPlayerCoins, before - 200 + c.win);
    auto* shows = GameWinAnimationHandler::Instance();
    EXPECT_EQ(shows->myCanvas->ActiveSelf() &&
                  shows->winAnimator->CurrentState() == AnimationConst::FIVE_OF_KIND,
              c.fiveOfKind);
    // Every case has 3 or more scatters: the unlock follows.
    ASSERT_TRUE(
        app.FastForwardUntil([] { return Find("Canvas/Popups/FreeSpinPopup") != nullptr; }, 60));
    EXPECT_FALSE(game->isFreeSpinEnabled);  // only the start button starts the run
    TearDown();
    SetUp();
  }
}

// Big above 100,000, mega above 175,000, epic above 350,000, each counted for its achievement.
TEST_F(BHBaseGameTest, TheWinTierShowFollowsTheThresholds) {
  struct Case {
    int32_t win;
    const char* state;
    const char* achievement;
  } cases[] = {
      {100'000, nullptr, nullptr},
      {100'001, AnimationConst::BIG_WIN, "Big_Win_Enthusiast"},
      {175'000, AnimationConst::BIG_WIN, "Big_Win_Enthusiast"},
      {175'001, AnimationConst::BIG_MEGA_WIN, "Mega_Win_Master"},
      {350'000, AnimationConst::BIG_MEGA_WIN, "Mega_Win_Master"},
      {350'001, AnimationConst::BIG_MEGA_EPIC_WIN, "Epic_Win_Specialist"},
  };
  BuildScene();
  auto* shows = GameWinAnimationHandler::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.win);
    shows->myCanvas->SetActive(false);
    achievements.clear();
    game->totalWonCoin = c.win;
    game->CheckForWins();
    EXPECT_EQ(shows->myCanvas->ActiveSelf(), c.state != nullptr);
    if (c.state) {
      EXPECT_EQ(shows->winAnimator->CurrentState(), c.state);
      EXPECT_EQ(achievements, std::vector<std::string>{c.achievement});
    } else {
      EXPECT_TRUE(achievements.empty());
    }
  }
}

TEST_F(BHBaseGameTest, AMaxBetSpinCountsForTheHighRoller) {
  BuildScene();
  game->currentBetAmount = 750;
  SpinOn(Blank());
  game->currentBetAmount = 500;
  SpinOn(Blank());
  EXPECT_EQ(CountAchievements("High_Roller"), 1);
}

// One base-game win outside auto-spin loops on its cells until the player taps spin; in
// auto-spin it animates for 3 s and the presentation ends by itself.
TEST_F(BHBaseGameTest, ASingleWinLoopsUntilTheTapExceptInAutoSpin) {
  for (bool autoSpin : {false, true}) {
    SCOPED_TRACE(autoSpin);
    BuildScene();
    int completed = 0;
    auto sub = BaseReelAnimator::OnAnimationCompleted.Add([&] { ++completed; });
    game->isOnAutoSpinMode = autoSpin;
    SpinOn(Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5",
                 "HEART,DIAMOND,CLUB,SPADE,PIC5"}));
    ASSERT_EQ(game->spinResults.size(), 1u);
    EXPECT_EQ(game->totalWonCoin, 200 * 4);
    app.RunFor(0.1);
    ASSERT_EQ(animated.size(), 3u);
    EXPECT_EQ(animated[0].seconds, autoSpin ? 3.0f : -1.0f);
    EXPECT_EQ(animated[0].name, Game::SlotEngine::BHSymbolName::GIRL);
    app.RunFor(8);
    EXPECT_EQ(completed, autoSpin ? 1 : 0);
    if (!autoSpin) {
      EXPECT_TRUE(game->Presentation()->Presenting());
      ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
      EXPECT_EQ(completed, 1);
      EXPECT_FALSE(game->Presentation()->Presenting());
    }
    sub.Reset();
    TearDown();
    SetUp();
  }
}

// Several base-game wins animate together for 3 s, then one by one for 1.5 s each, the first
// again after the last, until the tap.
TEST_F(BHBaseGameTest, SeveralWinsShowTogetherThenCycleOneByOneUntilTheTap) {
  BuildScene();
  int completed = 0;
  auto sub = BaseReelAnimator::OnAnimationCompleted.Add([&] { ++completed; });
  SpinOn(Rows(
      {"PIC2,PIC2,PIC2,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5", "HEART,DIAMOND,CLUB,SPADE,PIC5"}));
  ASSERT_EQ(game->spinResults.size(), 2u);
  app.RunFor(0.1);
  ASSERT_EQ(animated.size(), 6u);
  for (const auto& a : animated) EXPECT_EQ(a.seconds, 3.0f);
  animated.clear();
  app.RunFor(3.0 + 0.5 + 1.5 * 4 + 0.3);  // the 3 s show (after its 0.5 s wait), four turns
  ASSERT_GE(animated.size(), 12u);
  for (const auto& a : animated) EXPECT_EQ(a.seconds, 1.5f);
  auto nameOf = [&](size_t turn) { return animated[turn * 3].name; };
  // Payline order: the middle line (GIRL) comes before the top line (BARREL).
  EXPECT_EQ(nameOf(0), Game::SlotEngine::BHSymbolName::GIRL);
  EXPECT_EQ(nameOf(1), Game::SlotEngine::BHSymbolName::BARREL);
  EXPECT_EQ(nameOf(2), Game::SlotEngine::BHSymbolName::GIRL);
  EXPECT_EQ(nameOf(3), Game::SlotEngine::BHSymbolName::BARREL);
  EXPECT_EQ(completed, 0);
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(game->Presentation()->CycleRunning());
}

}  // namespace
}  // namespace BHTests

namespace BHTests {
namespace {

// BrewHaul has no replacement: every strip cell is its own code, never replaceable.
TEST_F(BHBaseGameTest, StripsCarryTheirOwnCodesAndNothingIsReplaced) {
  BuildScene();
  for (const auto& reel : game->controller->reelSetupIcons) {
    for (const auto& cell : reel) {
      EXPECT_EQ(cell.isReplacable, 0);
      EXPECT_EQ(cell.OriginalCode, cell.code);
      EXPECT_EQ(cell.isWild, cell.code == static_cast<int32_t>(Code::WILD) ? 1 : 0);
    }
  }
  SpinOn(Blank());
  // The win sound is cut at the spin's start.
  bool cut = false;
  for (const auto& s : sounds) cut = cut || (s.kind == "FadeOut" && s.source == "Win Sound source");
  EXPECT_TRUE(cut);
}

// Lines ignore the scatter and the two special symbols; a run of them keeps only its leading
// wilds, which pay as a wild line when there are three.
TEST_F(BHBaseGameTest, LinesIgnoreTheScatterAndTheSpecialSymbols) {
  struct Case {
    const char* middleRow;
    bool wildLine;
  } cases[] = {
      {"LEVEL_UP,LEVEL_UP,LEVEL_UP,LEVEL_UP,LEVEL_UP", false},
      {"_1_SPIN,_1_SPIN,_1_SPIN,SPADE,PIC5", false},
      {"SCATTER,SCATTER,SPADE,SPADE,PIC5", false},
      {"WILD,WILD,WILD,LEVEL_UP,LEVEL_UP", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.middleRow);
    BuildScene();
    SpinOn(Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", c.middleRow, "SPADE,CLUB,HEART,DIAMOND,PIC4"}));
    if (!c.wildLine) {
      EXPECT_TRUE(game->spinResults.empty());
      EXPECT_EQ(game->totalWonCoin, 0);
    } else {
      bool found = false;
      for (const auto& r : game->spinResults) {
        found = found || (r.symbolCode == Code::WILD &&
                          r.payLine == std::vector<int32_t>{1, 1, 1} && r.payoutX == 5);
      }
      EXPECT_TRUE(found);
    }
    TearDown();
    SetUp();
  }
}

// The scatter branch: the remaining wins and the scatters animate, "FreeSpinBell" 3 s in, the
// unlock 6 s after the cells start, with "Scatter Win" on the scatter source.
TEST_F(BHBaseGameTest, ThreeScattersLeadIntoTheUnlockSixSecondsLater) {
  BuildScene();
  // The scatters' landing animation plays as their reels stop, on those cells only.
  int landings = 0;
  for (auto* reel : game->controller->reels) {
    for (auto* cell : reel->reelIcons) {
      cell->reelAnimator->iconAnimController->OnStateEntered().AddListener(
          [&](const std::string& state) { landings += state == "Scatter_Pre"; });
    }
  }
  SpinOn(Rows({"SCATTER,HEART,SCATTER,HEART,SCATTER", "PIC1,PIC1,PIC1,SPADE,PIC5",
               "CLUB,SPADE,HEART,DIAMOND,PIC4"}));
  ASSERT_EQ(game->spinResults.size(), 2u);
  EXPECT_EQ(landings, 3);
  app.Step();
  float scatterSeconds = 0, lineSeconds = 0;
  for (const auto& a : animated) {
    if (a.name == Game::SlotEngine::BHSymbolName::SCAT) scatterSeconds = a.seconds;
    if (a.name == Game::SlotEngine::BHSymbolName::GIRL) lineSeconds = a.seconds;
  }
  EXPECT_EQ(scatterSeconds, 6.0f);
  EXPECT_EQ(lineSeconds, 3.0f);
  EXPECT_TRUE(game->isPlayingAnimation);
  EXPECT_TRUE(Game::SlotEngine::ControlPanelView::Instance()->isFreeSpinMode);
  app.RunFor(2.9);
  EXPECT_EQ(CountSounds("FreeSpinBell"), 0);
  app.RunFor(0.2);
  EXPECT_EQ(CountSounds("FreeSpinBell"), 1);
  app.RunFor(2.8);
  EXPECT_FALSE(Find("Canvas/Popups/FreeSpinPopup"));
  app.RunFor(0.2);
  EXPECT_TRUE(Find("Canvas/Popups/FreeSpinPopup"));
  EXPECT_EQ(CountSounds("Free Spin Intro"), 1);
  int music = 0;
  for (const auto& s : sounds) music += s.kind == "Play" && s.clip == "BH Free spin BG music";
  EXPECT_EQ(music, 1);
}

// The "Watch Ad" button of the balance popup asks for BrewHaul's ad, whose reward is 50,000.
TEST_F(BHBaseGameTest, TheShortBalancePopupAsksForBrewHaulsAd) {
  BuildScene(100);
  std::string reason;
  SlotServices::showRewardedAd = [&](const std::string& r, std::function<void()> done) {
    reason = r;
    done();
  };
  Game::SlotEngine::PopupRequest shown;
  auto sub =
      SlotServices::OnPopupShown.Add([&](const Game::SlotEngine::PopupRequest& p) { shown = p; });
  game->StartSpin();
  ASSERT_TRUE(shown.onPositive);
  EXPECT_EQ(shown.positiveButton, "Watch Ad");
  shown.onPositive();
  EXPECT_EQ(reason, "GetGC_BrewHaul");
  EXPECT_EQ(game->totalCurrentPlayerCoins, 100 + 50'000);
}

}  // namespace
}  // namespace BHTests

namespace BHTests {
namespace {

// The developer's grid from the command line turns cheat mode on with those rows; a bad one is
// one error line and cheat mode stays off.
TEST_F(BHBaseGameTest, TheCheatGridForcesTheRowsOrIsRefusedWithOneLine) {
  struct Case {
    const char* grid;
    bool on;
  } cases[] = {
      {"SCATTER,HEART,10,HEART,SCATTER;HEART,DIAMOND,CLUB,SPADE,PIC5;WILD,1,2,3,4", true},
      {"SCATTER,HEART,BEER,HEART,SCATTER;HEART,DIAMOND,CLUB,SPADE,PIC5;WILD,1,2,3,4", false},
      {"SCATTER,HEART;HEART,DIAMOND,CLUB,SPADE,PIC5;WILD,1,2,3,4", false},
      {"0,HEART,HEART,HEART,HEART;HEART,DIAMOND,CLUB,SPADE,PIC5;WILD,1,2,3,4", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grid);
    std::vector<std::string> errors;
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
      if (level == engine::LogLevel::Error) errors.emplace_back(line);
    });
    Game::SlotEngine::SlotCheats::grid = c.grid;
    BuildScene(10'000);
    EXPECT_EQ(game->baseSlotcheatMode, c.on);
    EXPECT_EQ(errors.size(), c.on ? 0u : 1u);
    if (c.on) {
      const int paid = gridsPaid;
      game->StartSpin();
      ASSERT_TRUE(app.FastForwardUntil([&] { return gridsPaid > paid; }, 30));
      EXPECT_EQ(game->currentIcons[0][2].code, 10);
      EXPECT_EQ(game->currentIcons[2][0].code, 13);
      EXPECT_EQ(game->currentIcons[2][4].code, 4);
      EXPECT_EQ(game->totalCurrentPlayerCoins, 10'000 + game->totalWonCoin);  // not charged
    }
    engine::Log::SetSink({});
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace BHTests
