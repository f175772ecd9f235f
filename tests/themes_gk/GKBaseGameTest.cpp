/*
 * Plays GrillKing spins in a built scene and checks pays, balance, mystery symbols, win shows,
 * sounds and the spin button. A typical test fixes the rows with Force, lets SpinAndEvaluate play
 * the spin up to its evaluation, then reads the outcome from the game object, its reels and the
 * fixture's counters. What follows the evaluation takes game time, so tests advance the app's
 * clock before they look at animations or sounds. Rows and bet must be set before the spin they
 * are meant for. The developer values and the service callbacks are static, so they are shared
 * beyond a single scene.
 */
#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "game/slot_engine/BaseReelAnimator.h"

#include "game/slot_engine/ReelIconController.h"
#include "game/themes/gk/GKReelAnimator.h"
#include "tests/themes_gk/GKFixture.h"

namespace GKTests {
namespace {

using Game::SlotEngine::ReelIconData;
using Game::SlotEngine::SlotGameController;

// Builds the scene before each test body, so a test can use the game object at once. Tests that
// need another scene per case call Rebuild themselves.
class GKBaseGameTest : public GKFixture {
 protected:
  void SetUp() override {
    // The fixture's own setup has to come before the scene is built on it.
    GKFixture::SetUp();
    BuildScene();
  }
  // The stake follows the bet at the moment of the call: 30 lines at 5 give 150. One factor is
  // widened first, so the product is formed in 64 bits.
  int64_t Stake() const { return int64_t{game->totalPayLines} * game->currentBetAmount; }
};

TEST_F(GKBaseGameTest, StartsAsGrillKingWithItsScatterAndTheVisibleCellsMarked) {
  EXPECT_EQ(SlotGameController::slotType, Game::GlobalConstants::SlotType::GrillKing);
  EXPECT_EQ(game->controller->scatterSymbolCode, ToInt(Code::SCATTER));
  EXPECT_EQ(game->totalPayLines, 30);
  EXPECT_EQ(game->currentBetAmount, 5);
  for (auto* reel : game->controller->reels) {
    ASSERT_EQ(reel->reelIcons.size(), 4u);
    // A reel holds four icons for three visible rows: indices 0 to 2 are marked visible, index 3
    // is not.
    for (size_t i = 0; i < reel->reelIcons.size(); ++i) {
      EXPECT_EQ(reel->reelIcons[i]->isVisibleOnSlot, i < 3) << i;
    }
  }
}

TEST_F(GKBaseGameTest, ALineIsPaidBetTimesLinesTimesItsMultiplier) {
  Force(Grid("PIC1", "PIC1", "PIC1", "PIC7"));
  game->baseSlotcheatMode = true;
  // Read before the spin, so that a stake of 150 taken by mistake would show as a rise of 300
  // instead of 450.
  const int64_t before = game->totalCurrentPlayerCoins;
  ASSERT_TRUE(SpinAndEvaluate());
  ASSERT_EQ(game->MathResults().size(), 1u);
  const auto* line = ResultOnLine(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->symbolCode, ToInt(Code::PIC1));
  EXPECT_EQ(line->count, 3);
  EXPECT_EQ(game->totalWonCoin, 5 * 30 * 3);
  // Cheat mode: GrillKing takes no stake.
  EXPECT_EQ(game->totalCurrentPlayerCoins, before + 450);
}

TEST_F(GKBaseGameTest, APlainSpinTakesTheStakeAndADeveloperSpinDoesNot) {
  const int64_t start = game->totalCurrentPlayerCoins;
  // The listener is added before the analytics component exists, so the list holds whatever the
  // component reports from its first event on.
  std::vector<std::string> events;
  auto tracked = Game::Managers::AnalyticsManager::OnEventTracked.Add(
      [&](const std::string& e) { events.push_back(e); });
  engine::SceneObject::Create("Analytics")->AddComponent<Game::Managers::AnalyticsManager>();
  Force(Grid("A", "K", "Q", "J"));
  game->baseSlotcheatMode = false;  // the forced rows stay unused
  ASSERT_TRUE(SpinAndEvaluate());
  const int64_t afterPlain = game->totalCurrentPlayerCoins;
  // This spin's rows are not forced, so it may win; adding the won coins keeps the check valid for
  // any outcome.
  EXPECT_EQ(afterPlain, start - Stake() + game->totalWonCoin);
  game->baseSlotcheatMode = true;
  ASSERT_TRUE(SpinAndEvaluate());
  EXPECT_EQ(game->totalCurrentPlayerCoins, afterPlain + game->totalWonCoin);
  // Both spins report their start; only the plain one its stake.
  auto count = [&](const std::string& line) {
    return std::count(events.begin(), events.end(), line);
  };
  EXPECT_EQ(count("PlayingGame|Slots|started|none|GrillKing|"), 2);
  EXPECT_EQ(count("TokenRemoved|paid|Game|" + std::to_string(Stake())), 1);
}

// Spins twelve times without forced rows. The replacement table names the symbol drawn for PICX,
// and each cell that was PICX must carry exactly that code, stay no wild, and remain replaceable
// by one.
TEST_F(GKBaseGameTest, EveryMysteryPositionShowsThisSpinsDrawWithoutWildValue) {
  std::set<int32_t> drawn;
  for (int spin = 0; spin < 12; ++spin) {
    ASSERT_TRUE(SpinAndEvaluate());
    const auto map = game->symbolsToReplace.Find(ToInt(Code::PICX));
    ASSERT_TRUE(map.has_value());
    drawn.insert(*map);
    int placeholders = 0;
    for (auto* reel : game->controller->reels) {
      // Goes through the reel's whole setup, not just the visible rows, so placeholders outside
      // the window are checked too.
      for (const ReelIconData& cell : reel->reelSetupIcons) {
        if (cell.OriginalCode != ToInt(Code::PICX)) continue;
        ++placeholders;
        EXPECT_EQ(cell.code, *map);
        EXPECT_EQ(cell.isWild, 0);
        EXPECT_EQ(cell.isReplacable, 1);
      }
    }
    EXPECT_GT(placeholders, 0);
    // With wins on show the slot is still busy, so the presentation is ended here before the loop
    // spins again.
    if (!game->spinResults.empty()) {
      game->StartSpin();  // a tap during the presentation stops it first
      app.FastForwardUntil([&] { return !game->isSpinning; }, 10);
    }
  }
  EXPECT_GT(drawn.size(), 1u) << "the mystery symbol is drawn anew at each spin";
}

// Three leading wilds: the line pays as a 3-wild line unless its symbol pays at least as much.
TEST_F(GKBaseGameTest, ThreeLeadingWildsUpgradeALineThatPaysLess) {
  struct Case {
    const char* fourth;
    Code code;
    int count;
    int payoutX;
  };
  // With the 3-wild line paying 5, A x4 at 2 loses to it and the result becomes WILD with count 3;
  // PIC6 x4 at 5 and PIC1 x4 at 10 keep their own symbol and count 4.
  const Case cases[] = {
      {"A", Code::WILD, 3, 5},     // A x4 pays 2
      {"PIC6", Code::PIC6, 4, 5},  // equal: kept
      {"PIC1", Code::PIC1, 4, 10},
  };
  for (const Case& c : cases) {
    Force(Grid("WILD", "WILD", "WILD", c.fourth));
    ASSERT_TRUE(SpinAndEvaluate());
    const auto* line = ResultOnLine(0);
    ASSERT_NE(line, nullptr) << c.fourth;
    EXPECT_EQ(line->symbolCode, ToInt(c.code)) << c.fourth;
    EXPECT_EQ(line->count, c.count) << c.fourth;
    EXPECT_EQ(line->payoutX, c.payoutX) << c.fourth;
    // The cells shown are the paid ones.
    for (const auto& r : game->spinResults) {
      // An upgraded line must also drop its fourth cell: the A case expects three cells, the other
      // two four.
      if (r.payLine.size() == static_cast<size_t>(line->count) && r.symbolCode == c.code) {
        EXPECT_EQ(r.reelIconControllers.size(), static_cast<size_t>(c.count));
      }
    }
    // Ends this case's win show, so that the next forced grid meets an idle slot.
    game->StartSpin();
    app.FastForwardUntil([&] { return !game->isSpinning; }, 10);
  }
}

// Wins of 5, 8, 10 and 25 points per line give 90,000, 144,000, 180,000 and 450,000. The first
// stays below every tier, and each of the others must play its own show and neither of the other
// two.
TEST_F(GKBaseGameTest, TheWinTierPicksTheShowAndItsAchievement) {
  struct Case {
    const char* third;
    const char* fourth;
    const char* fifth;
    int32_t win;
    const char* show;  // the show's sound, or nothing
    const char* achievement;
  };
  // At 600 per line a line pays 18,000 per multiplier point.
  const Case cases[] = {
      {"PIC6", "PIC6", "PIC4", 90000, nullptr, nullptr},
      {"PIC2", "PIC2", "PIC4", 144000, "Big Win", "Big_Win_Enthusiast"},
      {"PIC1", "PIC1", "PIC4", 180000, "Mega Win", "Mega_Win_Master"},
      {"PIC2", "PIC2", "PIC2", 450000, "Epic Win", "Epic_Win_Specialist"},
  };
  for (const Case& c : cases) {
    // The counts expected below are for one case alone, so every case starts from a new scene; the
    // bet has to be set again after it.
    Rebuild();
    game->currentBetAmount = 600;
    const std::string first = c.third;
    Force("A,Q,_10,PIC8,PIC5;" + first + "," + first + "," + c.third + "," + c.fourth + "," +
          c.fifth + ";K,J,PIC9,PIC7,PIC3");
    ASSERT_TRUE(SpinAndEvaluate());
    EXPECT_EQ(game->totalWonCoin, c.win);
    // Five of a kind shows first, then the tier.
    app.FastForwardUntil([&] { return c.show ? Count(c.show) > 0 : false; }, c.show ? 30 : 1);
    // Wrapping one side in a string compares the text, not the pointers. Only the last case has
    // the same symbol in the fifth place.
    EXPECT_EQ(Count("FiveOfKind"), std::string(c.fifth) == c.third ? 1 : 0) << c.win;
    for (const char* show : {"Big Win", "Mega Win", "Epic Win"}) {
      // The null test comes first because a string must not be built from a null pointer.
      EXPECT_EQ(Count(show), c.show && std::string(c.show) == show ? 1 : 0) << c.win << " " << show;
    }
    if (c.achievement) {
      EXPECT_EQ(Achieved(c.achievement), 1) << c.win;
    }
    EXPECT_EQ(Achieved("High_Roller"), 1) << "600 is the largest bet";
  }
}

// Scatters count anywhere on the grid and are reported on line -1. Three pay 2 x 150 = 300, five
// pay 40 x 150 = 6,000, and six pay the same 6,000 but do not play the five-of-a-kind sound.
TEST_F(GKBaseGameTest, ScattersPayFromThePayTableFiveAreFiveOfAKindSixPayTheFiveCount) {
  struct Case {
    const char* rows;
    int count;
    int payoutX;
    int fiveOfKind;
  };
  const Case cases[] = {
      {"SCATTER,Q,_10,PIC8,PIC5;A,K,SCATTER,J,PIC4;K,J,PIC9,PIC6,SCATTER", 3, 2, 0},
      {"SCATTER,Q,_10,PIC8,SCATTER;A,K,SCATTER,J,PIC4;K,SCATTER,PIC9,SCATTER,PIC3", 5, 40, 1},
      {"SCATTER,Q,SCATTER,PIC8,SCATTER;A,K,SCATTER,J,PIC4;K,SCATTER,PIC9,SCATTER,PIC3", 6, 40, 0},
  };
  for (const Case& c : cases) {
    Rebuild();  // each case from a fresh scene: the scatters unlock free spins
    Force(c.rows);
    ASSERT_TRUE(SpinAndEvaluate());
    const auto* scatter = ResultOnLine(-1);
    ASSERT_NE(scatter, nullptr) << c.count;
    EXPECT_EQ(scatter->count, c.count);
    EXPECT_EQ(scatter->payoutX, c.payoutX) << c.count;
    EXPECT_EQ(scatter->earnedGD, 5 * 30 * c.payoutX) << c.count;
    app.FastForwardUntil([] { return false; }, 0.5);
    EXPECT_EQ(Count("FiveOfKind"), c.fiveOfKind) << c.count;
  }
}

TEST_F(GKBaseGameTest, TooLittleBalanceBlocksTheSpinWithTheGrillKingAd) {
  std::vector<Game::SlotEngine::PopupRequest> popups;
  auto shown = Game::SlotEngine::SlotServices::OnPopupShown.Add(
      [&](const Game::SlotEngine::PopupRequest& p) { popups.push_back(p); });
  std::string adReason;
  Game::SlotEngine::SlotServices::showRewardedAd =
      [&](const std::string& reason, std::function<void()>) { adReason = reason; };
  // One coin short of the smallest stake, 5 x 30 = 150.
  game->totalCurrentPlayerCoins = 5 * 30 - 1;
  game->StartSpin();
  EXPECT_FALSE(game->isSpinning);
  ASSERT_EQ(popups.size(), 1u);
  // Accepting the popup is what asks for the ad; its reason string names the theme.
  popups[0].onPositive();
  EXPECT_EQ(adReason, "GetGC_GrillKing");
  game->totalCurrentPlayerCoins = 5 * 30;
  // At 600 the stake would be 18,000, yet a balance of 150 still lets the spin start.
  game->currentBetAmount = 600;  // the check is against the first bet step
  game->StartSpin();
  EXPECT_TRUE(game->isSpinning);
}

TEST_F(GKBaseGameTest, WinningCellsPlayTheirSymbolsAnimationAndASingleWinLoopsUntilTheTap) {
  Force(Grid("PIC2", "PIC2", "PIC2", "PIC7"));
  ASSERT_TRUE(SpinAndEvaluate());
  ASSERT_EQ(game->spinResults.size(), 1u);
  // Eight seconds is a long wait on purpose: a lone win has to be still animating, while its tune
  // has played just once.
  app.FastForwardUntil([] { return false; }, 8);
  int animating = 0;
  for (auto* cell : game->spinResults[0].reelIconControllers) {
    auto* animator = dynamic_cast<Game::GK::GKReelAnimator*>(cell->reelAnimator);
    ASSERT_NE(animator, nullptr);
    animating += animator->IconState() == "MeatPatty" ? 1 : 0;
  }
  EXPECT_EQ(animating, 3) << "a single win keeps animating";
  EXPECT_EQ(Count("Win Tune"), 1);
  bool completed = false;
  auto done =
      Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Add([&] { completed = true; });
  // The tap has to do both: report the presentation as completed and clear the icon state of each
  // winning cell.
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_TRUE(completed);
  for (auto* cell : game->spinResults[0].reelIconControllers) {
    auto* animator = dynamic_cast<Game::GK::GKReelAnimator*>(cell->reelAnimator);
    EXPECT_EQ(animator->IconState(), "");
  }
}

TEST_F(GKBaseGameTest, ASpinWithoutWinsShowsNothingAndEndsAtOnce) {
  Force(Grid("A", "K", "Q", "J"));
  int completed = 0;
  auto done = Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Add([&] { ++completed; });
  int spinEnds = 0;
  auto ends = BaseSlotGame::OnSpinComplete.Add([&] { ++spinEnds; });
  ASSERT_TRUE(SpinAndEvaluate());
  EXPECT_TRUE(game->spinResults.empty());
  EXPECT_EQ(spinEnds, 1) << "the slot reset at once";
  // No presentation was started, so none is reported as completed, although the spin itself ends
  // once.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Count("Win Tune"), 0);
}

// Two wins: both animate for 3 s, then one after the other for 1.5 s each, round and round,
// until the player taps spin.
TEST_F(GKBaseGameTest, SeveralWinsShowTogetherThenOneByOneUntilTheTap) {
  // The wins lie on different rows and share no cell, so the animating cells of each can be
  // counted separately.
  Force("PIC3,PIC3,PIC3,PIC8,PIC5;PIC1,PIC1,PIC1,PIC7,PIC4;K,J,PIC9,PIC6,PIC3");
  ASSERT_TRUE(SpinAndEvaluate());
  ASSERT_EQ(game->spinResults.size(), 2u);
  auto animating = [&](size_t result) {
    int n = 0;
    for (auto* cell : game->spinResults[result].reelIconControllers) {
      auto* animator = dynamic_cast<Game::GK::GKReelAnimator*>(cell->reelAnimator);
      n += animator && !animator->IconState().empty() ? 1 : 0;
    }
    return n;
  };
  app.RunFor(1.0);
  EXPECT_EQ(animating(0), 3);
  EXPECT_EQ(animating(1), 3);
  // After the 3 s of all wins (the cells start 0.5 s late), the cycle shows one win at a time.
  std::vector<int> shown;  // which win animates alone, frame by frame, when it changes
  app.RunUntil(
      [&] {
        const int a = animating(0), b = animating(1);
        // Gives 0 or 1 when exactly that win has all three cells animating and the other none, and
        // -1 for both, neither or a partial state, which is not recorded.
        const int alone = a == 3 && b == 0 ? 0 : (b == 3 && a == 0 ? 1 : -1);
        if (alone >= 0 && (shown.empty() || shown.back() != alone)) shown.push_back(alone);
        // By the timings above, the single shows start at about 3.5, 5, 6.5 and 8 seconds, so four
        // entries fit well within the limit.
        return shown.size() >= 4;
      },
      12);
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));
  bool completed = false;
  auto done =
      Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Add([&] { completed = true; });
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  EXPECT_TRUE(completed);
  // Longer than one 1.5 s step, so a cycle that went on after the tap would show up here.
  app.RunFor(2.0);
  EXPECT_EQ(animating(0) + animating(1), 0) << "the cycle ended";
}

TEST_F(GKBaseGameTest, InAutoSpinASingleWinEndsByItselfAndTheNextSpinFollowsASecondLater) {
  Force(Grid("PIC2", "PIC2", "PIC2", "PIC7"));
  std::vector<double> starts;
  auto started =
      BaseSlotGame::OnSpinStarted.Add([&] { starts.push_back(engine::Time::GameTime()); });
  // Stays negative if no completion is reported, which the check below tells apart from a real
  // time.
  double completedAt = -1;
  auto done = Game::SlotEngine::BaseReelAnimator::OnAnimationCompleted.Add(
      [&] { completedAt = engine::Time::GameTime(); });
  game->StartAutoSpin(2);
  // Stops at the second start, so the completion time still belongs to the first spin when the gap
  // is measured.
  ASSERT_TRUE(app.RunUntil([&] { return starts.size() >= 2; }, 20));
  ASSERT_GE(completedAt, 0) << "the win's presentation ended without a tap";
  EXPECT_NEAR(starts[1] - completedAt, 1.0, 0.05);
}

// The command line's developer values: a good grid switches cheat mode on with its rows, a bad
// one is refused and keeps it off; the extra reel's code the same way.
TEST_F(GKBaseGameTest, TheDeveloperSwitchesComeFromTheCommandLine) {
  using Game::SlotEngine::SlotCheats;
  struct Case {
    const char* grid;
    const char* extra;
    bool cheat;
    size_t extraForced;  // codes queued for the free spins
  };
  // Grid and extra codes are judged independently: a malformed grid still lets PIC3 through.
  // Within the extra list one unknown name refuses the whole list, so "PIC2,NOPE" queues nothing.
  const Case cases[] = {
      {"", "", false, 0},
      {"A,K,Q,J,_10;SCATTER,WILD,PIC1,PIC2,PICX;1,2,3,4,5", "JACKPOT_FRIES", true, 1},
      {"A,K,Q;J", "PIC3", false, 1},
      {"", "PIC2,PIC3,JACKPOT_FRIES", false, 3},
      {"", "PIC2,NOPE", false, 0},
      {"A,K,Q,J,NOPE;A,K,Q,J,_10;A,K,Q,J,_10", "NOPE", false, 0},
  };
  for (const Case& c : cases) {
    SlotCheats::grid = c.grid;
    SlotCheats::extra = c.extra;
    // The scene is built anew after the values are set, because the game has to pick them up while
    // it starts.
    Rebuild();
    EXPECT_EQ(game->baseSlotcheatMode, c.cheat) << c.grid;
    EXPECT_EQ(game->stopPaylineAt.size(), c.cheat ? 3u : 0u) << c.grid;
    EXPECT_EQ(game->stopExtraReelAt.size(), c.extraForced) << c.extra;
    if (c.cheat) {
      EXPECT_EQ(game->stopPaylineAt[1][4], Code::PICX);
      EXPECT_EQ(game->stopPaylineAt[2][0], Code::WILD) << "codes by number too";
    }
  }
  // Static values outlive this test; left set, they would switch cheat mode on in scenes built
  // later. The loop uses no aborting checks, so a failed case still gets here.
  SlotCheats::grid.clear();
  SlotCheats::extra.clear();
}

TEST_F(GKBaseGameTest, TheInfoButtonOpensGrillKingsRules) {
  std::vector<Game::GlobalConstants::UIViewType> opened;
  // Replaces the service that opens views with a recorder, so the test sees which view is asked
  // for.
  Game::SlotEngine::SlotServices::openView = [&](Game::GlobalConstants::UIViewType type) {
    opened.push_back(type);
  };
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/InfoButton"));
  EXPECT_EQ(opened, std::vector<Game::GlobalConstants::UIViewType>{
                        Game::GlobalConstants::UIViewType::GKTutorial});
}

// The information page takes every tap until TAP TO CONTINUE; while it then fades out, SPIN under
// it already answers.
class GKInformationPageTest : public GKFixture {};

TEST_F(GKInformationPageTest, TheSpinButtonAnswersAsSoonAsThePageIsTappedAway) {
  // A fatal failure inside a helper only leaves that helper; the macro makes it end the test as
  // well, before the page is looked up.
  ASSERT_NO_FATAL_FAILURE(BuildScene(10'000'000, false));
  int spins = 0;
  auto started = BaseSlotGame::OnSpinStarted.Add([&] { ++spins; });
  auto* page =
      engine::Engine::Find("Canvas/GrillKingSlotInfoView")->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(page, nullptr);
  app.RunFor(1);
  EXPECT_FALSE(app.Tap("Canvas/ControlPanel/SpinButton")) << "the page takes the tap";
  // Gives a tap that slipped through time to start a spin before the count is checked.
  app.RunFor(0.5);
  EXPECT_EQ(spins, 0);

  ASSERT_TRUE(app.Tap("Canvas/GrillKingSlotInfoView/TapToContinue"));
  app.RunFor(0.1);
  // Proves that the next tap comes while the page is still more than half opaque, not after it has
  // gone.
  EXPECT_GT(page->Alpha(), 0.5f) << "still fading out";
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  app.RunFor(0.1);
  EXPECT_EQ(spins, 1);
}

}  // namespace
}  // namespace GKTests
