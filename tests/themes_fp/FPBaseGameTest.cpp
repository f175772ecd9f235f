/*
 * Plays FiestaParade's base game on forced grids and checks what each spin pays, reports, draws
 * and sounds. A test hands SpinOn a grid; by the time it returns the spin is paid, and the test
 * reads the results and balance from the game and the events, sounds and animations from the
 * fixture's records. What comes later, such as the cycle of wins or the unlock popup, is reached
 * by running the app on. Wild lines and win tiers run as parameterized suites on the same fixture,
 * while the cheat grid test builds slots itself and so does its own resets.
 */
#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/Image.h"
#include "game/frame/constants/GameConstants.h"
#include "game/slot_engine/PaylineOverlay.h"
#include "game/slot_engine/ReelIconView.h"
#include "game/themes/fp/FPWhirlAnimator.h"
#include "tests/themes_fp/FPFixture.h"

namespace FPTests {
namespace {

class FPBaseGameTest : public FPFixture {
 protected:
  // Googletest makes a new fixture for each test, so a bet or balance set in one test is gone when
  // the next builds its slot.
  void SetUp() override {
    FPFixture::SetUp();
    BuildSlot();
  }
  // At the opening bet this is 25 x 10 = 250. It reads the bet as it stands, so a test that
  // changes the bet gets the new stake.
  int64_t Stake() const {
    return static_cast<int64_t>(game->totalPayLines) * game->currentBetAmount;
  }
  // Where `graphic` comes in this frame's drawing order; -1 when it is not drawn.
  static int drawnAt(const engine::Component* graphic) {
    // The list is built again on each call, so an index describes the scene at that moment. A
    // higher index is drawn later and so lies on top.
    engine::DrawList list;
    list.Build();
    const auto& items = list.Items();
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].source == graphic) return static_cast<int>(i);
    // This sorts below every real index, so a test that needs the graphic on screen first checks
    // for 0 or more, as is done for the dark overlay.
    return -1;
  }
};

TEST_F(FPBaseGameTest, StartsOnTheFirstBetOverTwentyFiveLinesAndReportsReady) {
  EXPECT_EQ(game->currentBetAmount, 10);
  EXPECT_EQ(game->totalPayLines, 25);
  EXPECT_EQ(game->controller->scatterSymbolCode, 11);
  EXPECT_EQ(CountEvent("GameReady|Slots|FiestaParade"), 1);
}

TEST_F(FPBaseGameTest, ALineWinIsPaidAtBetTimesLinesTimesPayAndCreditedAfterTheStake) {
  // Taken before the spin, since the stake leaves the balance at once. The spin costs 250 and wins
  // 10 x 25 x 15 = 3,750, so the balance ends 3,500 higher.
  const int64_t before = game->totalCurrentPlayerCoins;
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  ASSERT_EQ(game->spinResults.size(), 1u);
  EXPECT_EQ(game->spinResults[0].symbolCode, Code::PIC3);
  EXPECT_EQ(game->spinResults[0].payoutX, 15);
  EXPECT_EQ(game->totalWonCoin, 10 * 25 * 15);
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - 250 + 3750);
  EXPECT_EQ(CountEvent("TokenRemoved|paid|Game|250"), 1);
  EXPECT_EQ(CountEvent("PlayingGame|Slots|started|none|FiestaParade|"), 1);
  EXPECT_EQ(CountEvent("TokenAdded|Won|Game|3750"), 1);
  EXPECT_EQ(CountEvent("PlayingGame|Slots|finished|won|FiestaParade|"), 1);
  ASSERT_EQ(earned.size(), 1u);
  EXPECT_EQ(earned[0], 3750);
}

// What a crash settles with: the grid and win told at the spin's start must be the spin's own.
TEST_F(FPBaseGameTest, TheGridAndWinKnownAtTheSpinsStartAreTheOnesItEndsWith) {
  // Strips the cells down to their symbol codes, so two grids are equal when they show the same
  // symbols in the same places.
  auto codes = [](const SlotGrid& grid) {
    std::vector<std::vector<int32_t>> out;
    for (const auto& row : grid) {
      out.emplace_back();
      for (const auto& cell : row) out.back().push_back(cell.code);
    }
    return out;
  };
  int wins = 0;
  int known = 0;
  for (int spin = 0; spin < 80; ++spin) {
    // Spins 0, 20, 40 and 60 are forced to a winning row, so the win check at the end doesn't
    // depend on luck. The other grids are the game's own draws.
    if (spin % 20 == 0) game->controller->SetResultData(MiddleRow("PIC2,PIC2,PIC2,PIC2,C"));
    const int64_t before = game->totalCurrentPlayerCoins;
    const int paid = gridsPaid;
    game->StartSpin();
    // Read straight after StartSpin, before the app has stepped a frame, so grid and win must
    // already be settled while the reels have yet to turn.
    const SlotGrid drawn = game->controller->DrawnGrid();
    const std::optional<int64_t> win = game->DrawnSpinWin(drawn);
    ASSERT_TRUE(app.FastForwardUntil([&] { return gridsPaid > paid; }, 60));
    ASSERT_EQ(codes(drawn), codes(game->controller->results)) << "spin " << spin;
    if (!win) break;  // free spins unlocked: their run is the player's to play
    ++known;
    // The balance moved by the win less the stake, so adding the stake back leaves the win. A lost
    // spin gives -250 + 250 = 0.
    EXPECT_EQ(*win, game->totalCurrentPlayerCoins - before + Stake()) << "spin " << spin;
    wins += *win > 0;
  }
  // The loop may break early on an unlock; this keeps it from passing after only a handful of
  // compared spins.
  EXPECT_GT(known, 10);
  EXPECT_GT(wins, 0);
}

// While a win shows, the reels darken behind it: the winning cells (and the winning line) draw
// over the dark overlay, the other cells under it; all back to rest when the win ends.
TEST_F(FPBaseGameTest, WinningCellsDrawOverTheDarkOverlayWhileTheyWin) {
  // The PIC5 at the end leaves the last reel out of the line, which gives the test a resting cell
  // to compare with.
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC5"));
  // Gives the overlay time to fade in. A single win loops, so it is still showing afterwards.
  app.RunFor(0.5);
  const FPSlotGame::Result* line = MiddleLine();
  ASSERT_NE(line, nullptr);
  ASSERT_EQ(game->spinResults.size(), 1u) << "one win: it loops until the player acts";
  engine::Image* dim = game->controller->blackBG;
  ASSERT_NE(dim, nullptr);
  EXPECT_NEAR(dim->Alpha(), 0.8f, 0.01f);
  const int dimAt = drawnAt(dim);
  ASSERT_GE(dimAt, 0);
  for (auto* cell : line->reelIconControllers) {
    ASSERT_NE(cell, nullptr);
    EXPECT_GT(drawnAt(cell->view->icon), dimAt) << "a winning cell is over the overlay";
  }
  auto* resting = game->controller->GetReelIconController(0, 4);
  EXPECT_LT(drawnAt(resting->view->icon), dimAt) << "a cell of no win is under it";

  // Stands for the player stopping the animation, without starting another spin that would change
  // the cells.
  Game::SlotEngine::ControlPanelView::OnStoppingAnimationManually.Raise();
  app.RunFor(0.5);
  EXPECT_NEAR(dim->Alpha(), 0.0f, 0.01f);
  // Compared with the overlay's place noted while the win showed: the same cell that was above
  // that mark must now be below it.
  EXPECT_LT(drawnAt(line->reelIconControllers[0]->view->icon), dimAt);
}

// At rest scatters are drawn over the reel frame's glass and plain symbols under it, whatever a
// cell showed when the spin started; the unlock popup is drawn over the lifted scatters.
TEST_F(FPBaseGameTest, ScattersAtRestAreDrawnOverTheFramePlainSymbolsUnderItPopupsOverBoth) {
  engine::SceneObject* frameObject = Find("Canvas/ReelFrame");
  ASSERT_NE(frameObject, nullptr);
  const auto* frame = frameObject->GetComponent<engine::Image>();
  const auto iconAt = [&](int row, int reel) {
    return drawnAt(game->controller->GetReelIconController(row, reel)->view->icon);
  };
  // Two scatters don't unlock free spins, so they come to rest and the next spin can follow.
  SpinOn(BlankWith({{0, 0}, {1, 2}}, Code::SCAT));
  app.RunFor(3);
  EXPECT_GT(iconAt(0, 0), drawnAt(frame));
  EXPECT_GT(iconAt(1, 2), drawnAt(frame));

  // Cells (0,0) and (1,2) held scatters a moment ago, so this shows that a lifted cell goes back
  // under the frame when it lands on a plain symbol.
  SpinOn(Blank());
  app.RunFor(3);
  for (int row = 0; row < 3; ++row)
    for (int reel = 0; reel < 5; ++reel)
      EXPECT_LT(iconAt(row, reel), drawnAt(frame)) << "plain symbol at " << row << "," << reel;

  // The opposite change: the cells rested as plain symbols and must rise again, yet stay under the
  // popup.
  SpinOn(BlankWith({{0, 0}, {1, 2}, {2, 4}}, Code::SCAT));
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 20));
  engine::SceneObject* popup = Find("Canvas/FreeSpinUnlockedPopup/Panel");
  for (auto [row, reel] : {std::pair{0, 0}, {1, 2}, {2, 4}})
    EXPECT_GT(drawnAt(popup->GetComponent<engine::Image>()), iconAt(row, reel))
        << "the unlock popup is under the scatter at " << row << "," << reel;
}

TEST_F(FPBaseGameTest, ALosingSpinTakesOnlyTheStakeAndReportsALoss) {
  const int64_t before = game->totalCurrentPlayerCoins;
  SpinOn(Blank());
  // A grid without wins leaves no result at all, and that is what gets reported as lost. A scatter
  // win that pays 0 does leave one and counts as won.
  EXPECT_TRUE(game->spinResults.empty());
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - 250);
  EXPECT_EQ(CountEvent("PlayingGame|Slots|finished|lost|FiestaParade|"), 1);
}

// The forced middle row, then what its line must come to: the paid symbol, the number of cells and
// the pay multiplier.
struct WildLineCase {
  const char* name;
  const char* middle;
  Code code;
  size_t positions;
  int payoutX;
};

class WildLineTest : public FPBaseGameTest, public ::testing::WithParamInterface<WildLineCase> {};

TEST_P(WildLineTest, ThreeLeadingWildsPayAsAWildLineOnlyWhenThatPaysMore) {
  const WildLineCase& c = GetParam();
  SpinOn(MiddleRow(c.middle));
  const FPSlotGame::Result* line = MiddleLine();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->symbolCode, c.code);
  // When the line turns into a wild line it shrinks from four cells to three, and positions,
  // symbols and cells must all shrink together, or the display would mark a cell that wasn't paid.
  EXPECT_EQ(line->payLine.size(), c.positions);
  EXPECT_EQ(line->paylineSymbols.size(), c.positions);
  EXPECT_EQ(line->reelIconControllers.size(), c.positions);
  EXPECT_EQ(line->payoutX, c.payoutX);
  // The wild line pays 10 x 25 x 5 = 1,250, where S x4 would have paid 10 x 25 x 2 = 500.
  EXPECT_EQ(line->earnedGD, 10 * 25 * c.payoutX);
}

// The H in the last cell ends every row after four, so the choice is between four of the symbol
// and three wilds. Case names become test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, WildLineTest,
    ::testing::Values(
        // S x4 pays 2, three wilds 5: shown and paid as a 3-wild line.
        WildLineCase{"LowerSymbolBecomesWildLine", "WILD,WILD,WILD,S,H", Code::WILD, 3, 5},
        // PIC3 x4 pays 5, equal to three wilds: the symbol stays.
        WildLineCase{"EqualPayKeepsTheSymbol", "WILD,WILD,WILD,PIC3,H", Code::PIC3, 4, 5},
        // PIC1 x4 pays 10: the symbol stays.
        WildLineCase{"HigherPayKeepsTheSymbol", "WILD,WILD,WILD,PIC1,H", Code::PIC1, 4, 10}),
    [](const auto& info) { return std::string(info.param.name); });

struct TierCase {
  int32_t bet;  // the middle line PIC1 x4 pays 10: the win is 250 x bet
  const char* achievement;
};

class WinTierTest : public FPBaseGameTest, public ::testing::WithParamInterface<TierCase> {};

TEST_P(WinTierTest, TheTierFollowsTheSpinWinsThresholds) {
  const TierCase& c = GetParam();
  // Set directly on the game, which allows bets such as 401 that land just past a threshold.
  game->currentBetAmount = c.bet;
  SpinOn(MiddleRow("PIC1,PIC1,PIC1,PIC1,H"));
  ASSERT_EQ(game->totalWonCoin, 250 * c.bet);
  // Other achievements can be raised by the same spin, so the three tiers are picked out.
  // Comparing the whole list also shows that a higher tier doesn't bring the lower ones with it.
  std::vector<std::string> tiers;
  for (const auto& a : achievements) {
    if (a == "Big_Win_Enthusiast" || a == "Mega_Win_Master" || a == "Epic_Win_Specialist")
      tiers.push_back(a);
  }
  if (std::string(c.achievement).empty()) {
    EXPECT_TRUE(tiers.empty());
  } else {
    EXPECT_EQ(tiers, std::vector<std::string>{c.achievement});
  }
}

// Each threshold itself still belongs to the tier below: 400 x 250 = 100,000 earns none, while 401
// x 250 = 100,250 is the first big win. Likewise 701 gives 175,250 and 1401 gives 350,250.
INSTANTIATE_TEST_SUITE_P(Thresholds, WinTierTest,
                         ::testing::Values(TierCase{400, ""},  // 100,000
                                           TierCase{401, "Big_Win_Enthusiast"},
                                           TierCase{700, "Big_Win_Enthusiast"},  // 175,000
                                           TierCase{701, "Mega_Win_Master"},
                                           TierCase{1400, "Mega_Win_Master"},  // 350,000
                                           TierCase{1401, "Epic_Win_Specialist"}));

TEST_F(FPBaseGameTest, FiveScattersShowFiveOfAKindPayNothingAndStillUnlock) {
  const int64_t before = game->totalCurrentPlayerCoins;
  // One scatter on each reel, spread over the rows, so no payline is needed for the five to count
  // together.
  SpinOn(BlankWith({{0, 0}, {1, 1}, {2, 2}, {0, 3}, {1, 4}}, Code::SCAT));
  ASSERT_EQ(game->spinResults.size(), 1u);
  EXPECT_EQ(game->spinResults[0].symbolCode, Code::SCAT);
  EXPECT_EQ(game->totalWonCoin, 0);
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - 250);
  ASSERT_TRUE(app.FastForwardUntil([&] { return CountSound("FiveOfKind") > 0; }, 5));
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 20));
}

TEST_F(FPBaseGameTest, AScatterOnlyWinCreditsNothingReportsAWinOfZeroAndUnlocksSixSecondsLater) {
  const int64_t before = game->totalCurrentPlayerCoins;
  SpinOn(BlankWith({{0, 0}, {1, 2}, {2, 4}}, Code::SCAT));
  EXPECT_EQ(game->totalCurrentPlayerCoins, before - 250);
  // The win is worth 0 but is still reported as added and won, so the events don't tell it from a
  // paying win except by the amount.
  EXPECT_EQ(CountEvent("TokenAdded|Won|Game|0"), 1);
  EXPECT_EQ(CountEvent("PlayingGame|Slots|finished|won|FiestaParade|"), 1);
  ASSERT_TRUE(game->scatterResult.has_value());
  EXPECT_EQ(game->scatterResult->reelIconControllers.size(), 3u);
  EXPECT_TRUE(game->isPlayingAnimation);
  // Both delays are measured from here, when the spin has just been paid: the bell at about 3 s
  // and the popup at about 6 s, not 6 s after the bell.
  const double start = engine::Time::GameTime();
  ASSERT_TRUE(app.FastForwardUntil([&] { return CountSound("FreeSpinBell") > 0; }, 10));
  EXPECT_NEAR(engine::Time::GameTime() - start, 3.0, 0.1);
  ASSERT_TRUE(
      app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 10));
  EXPECT_NEAR(engine::Time::GameTime() - start, 6.0, 0.1);
  EXPECT_EQ(CountSound("Free Spin Intro"), 1);
  EXPECT_EQ(CountSound("FP FreeSpinMusic Loop"), 1);
}

TEST_F(FPBaseGameTest, ASingleWinLoopsUntilTheTapWhichStopsItAndSpinsAgain) {
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  app.RunFor(20);
  ASSERT_FALSE(animated.empty());
  // A length of -1 marks an animation that loops with no end; the cycle through several wins uses
  // 1.5 s instead.
  for (const auto& a : animated) EXPECT_EQ(a.seconds, -1);
  EXPECT_TRUE(game->Presentation()->Presenting());
  const int spins = spinsStarted;
  // One tap does both jobs: the presentation ends and exactly one new spin starts, with no second
  // tap needed.
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  app.Step();
  EXPECT_FALSE(game->Presentation()->Presenting());
  EXPECT_EQ(spinsStarted, spins + 1);
}

TEST_F(FPBaseGameTest, SeveralWinsCycleOneByOneUntilTheTap) {
  // Top and bottom rows win on their own lines.
  SpinOn(Rows({"PIC3,PIC3,PIC3,S,H", kBlankRow, "PIC4,PIC4,PIC4,H,S"}));
  ASSERT_GE(game->spinResults.size(), 2u);
  app.RunFor(10);
  int quick = 0;
  // Entries are per cell. The two forced lines have three cells each, so six entries amount to
  // both having had a turn.
  for (const auto& a : animated) quick += a.seconds == 1.5f ? 1 : 0;
  EXPECT_GE(quick, 6) << "the one-by-one cycle runs";
  EXPECT_TRUE(game->Presentation()->CycleRunning() || game->Presentation()->Presenting());
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  app.Step();
  EXPECT_FALSE(game->Presentation()->Presenting());
}

// The winning line is drawn over the reels while its win shows: level through the middle row
// for a middle-row win, the top row's line then the bottom row's as the cycle moves on; a new
// spin takes the line away.
TEST_F(FPBaseGameTest, TheWinningLineIsDrawnThroughItsCellsWhileItsWinShows) {
  using Game::SlotEngine::PaylineOverlay;
  PaylineOverlay* lines = PaylineOverlay::Instance();
  ASSERT_NE(lines, nullptr);
  // The overlay sits on the reel window's centre; rows are one 196 stride apart, top first.
  auto rowY = [](int row) { return (row - 1) * 196.0f; };
  SpinOn(MiddleRow("PIC3,PIC3,PIC3,PIC3,PIC3"));
  // Long enough to show that the line of a looping win stays up for as long as the win does.
  app.RunFor(20);
  ASSERT_EQ(lines->LinesShown(), 1);
  // The middle row lies at (1 - 1) x 196 = 0; the top row is at -196 and the bottom row at 196.
  for (const auto& p : lines->PointsOf(0)) EXPECT_FLOAT_EQ(p.y, rowY(1));
  EXPECT_GE(lines->PointsOf(0).size(), 5u) << "through every winning cell";
  ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
  app.Step();
  EXPECT_EQ(lines->LinesShown(), 0) << "the next spin clears it";

  SpinOn(Rows({"PIC3,PIC3,PIC3,S,H", kBlankRow, "PIC4,PIC4,PIC4,H,S"}));
  ASSERT_GE(game->spinResults.size(), 2u);
  EXPECT_EQ(lines->LinesShown(), static_cast<int>(game->spinResults.size())) << "all at first";
  std::set<float> rowsSeen;
  // At most 600 frames, which is 10 s, and it ends once both heights were seen. Frames count only
  // while the cycle shows a single line, so the opening with all lines together can't fill the
  // set.
  for (int step = 0; step < 600 && rowsSeen.size() < 2; ++step) {
    app.Step();
    if (lines->LinesShown() == 1 && game->Presentation()->CycleRunning())
      rowsSeen.insert(lines->PointsOf(0).front().y);
  }
  EXPECT_EQ(rowsSeen, (std::set<float>{rowY(0), rowY(2)})) << "one line at a time in the cycle";
  // Ends the cycle, so that no line of this win is left when the next grid is checked.
  Game::SlotEngine::ControlPanelView::OnStoppingAnimationManually.Raise();
  app.RunFor(1);

  // A line win beside three scatters: its line shows with it, then the scatters go on alone.
  SpinOn(Rows({"SCAT,H,SCAT,C,SCAT", "PIC3,PIC3,PIC3,S,H", kBlankRow}));
  EXPECT_EQ(lines->LinesShown(), 1);
  // Half a second past one symbol animation: the line win is over by then, but the scatters'
  // lead-in is not.
  app.RunFor(Game::GlobalConstants::GameConstants::SYMBOL_ANIMATION_TIME + 0.5);
  // Once the popup is up the line could be gone for another reason, so the check below means
  // something only before that.
  ASSERT_FALSE(Active("Canvas/FreeSpinUnlockedPopup/Panel")) << "still in the lead-in";
  EXPECT_EQ(lines->LinesShown(), 0) << "the line outlived its win";
}

TEST_F(FPBaseGameTest, ABalanceBelowTheFirstBetTimesLinesBlocksTheSpinWithThePopup) {
  std::vector<std::string> popups;
  // The subscription lives as long as this local. It writes to the list above, which is declared
  // first and so outlives it.
  auto sub = Game::SlotEngine::SlotServices::OnPopupShown.Add(
      [&](const Game::SlotEngine::PopupRequest& r) { popups.push_back(r.body); });
  // The balance is measured against the first bet, not this one: 10 x 25 = 250 is needed although
  // 500 a line is set, so 249 is one coin short.
  game->currentBetAmount = 500;
  game->totalCurrentPlayerCoins = 249;
  const int spins = spinsStarted;
  game->StartSpin();
  EXPECT_EQ(spinsStarted, spins);
  EXPECT_EQ(game->totalCurrentPlayerCoins, 249);
  EXPECT_EQ(popups.size(), 1u);
  EXPECT_EQ(CountEvent("PlayingGame|Slots|error|none|FiestaParade|Not enough GC"), 1);

  game->totalCurrentPlayerCoins = 250;  // 10 x 25 passes whatever the bet
  game->StartSpin();
  EXPECT_EQ(spinsStarted, spins + 1);
}

TEST_F(FPBaseGameTest, TheMaxBetSpinCountsTowardsHighRoller) {
  game->currentBetAmount = 500;
  // A losing grid, so the achievement can only come from the bet.
  SpinOn(Blank());
  EXPECT_EQ(std::count(achievements.begin(), achievements.end(), "High_Roller"), 1);
}

TEST_F(FPBaseGameTest, WinningGirlsStackedOnAReelPlayOneTallAnimationInsteadOfTheirLines) {
  // Reels 0..2: green top and middle, pink bottom; the three rows each win their line.
  SpinOn(Rows({"PIC1,PIC1,PIC1,S,H", "PIC1,PIC1,PIC1,H,S", "PIC2,PIC2,PIC2,D,C"}));
  // Looks at the animations asked for when the lines were paid; all nine cells of the first three
  // reels show girls, so none may appear there.
  for (int reel = 0; reel < 3; ++reel) {
    for (int row = 0; row < 3; ++row) {
      auto* cell = game->controller->GetReelIconController(row, reel);
      for (const auto& a : animated) EXPECT_NE(a.cell, cell) << "girl cells leave their lines";
    }
  }
  // The tall animations need time to start before they can be looked up as showing.
  app.RunFor(1.0);
  int tall = 0;
  for (engine::SceneObject* reel :
       {Find("Canvas/ReelWindow/Reel0/GirlWhirl"), Find("Canvas/ReelWindow/Reel1/GirlWhirl"),
        Find("Canvas/ReelWindow/Reel2/GirlWhirl")}) {
    ASSERT_NE(reel, nullptr);
    auto* whirl = reel->GetComponent<Game::FP::FPWhirlAnimator>();
    ASSERT_NE(whirl, nullptr);
    EXPECT_TRUE(whirl->Showing());
    // Top and middle: the backdrop sits over the top two cells.
    EXPECT_LT(reel->Position().y, 0);
    tall += whirl->Showing() ? 1 : 0;
  }
  EXPECT_EQ(tall, 3);
  // Reel 3 landed on S, H and D with no girl among them, so its animation must stay idle.
  EXPECT_FALSE(Find("Canvas/ReelWindow/Reel3/GirlWhirl")
                   ->GetComponent<Game::FP::FPWhirlAnimator>()
                   ->Showing());
}

// Uses no fixture, so each round resets the engine and services itself, before and after.
TEST(FPCheatGridTest, ABadCheatGridIsLoggedOnceAndLeavesCheatModeOff) {
  struct Case {
    const char* grid;
    bool cheat;
  };
  // The first grid has the wrong shape, the second the right shape but unknown symbol names, and
  // the third is valid. Only the last may switch cheat mode on, and without an error.
  for (const Case c : {Case{"PIC1,PIC1;H", false}, Case{"X,X,X,X,X;X,X,X,X,X;X,X,X,X,X", false},
                       Case{"PIC1,PIC1,PIC1,PIC1,PIC1;H,D,C,S,H;H,D,C,S,H", true}}) {
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    std::vector<std::string> errors;
    engine::Log::SetEnabled(true);
    // In place before the slot is built, because that is when the grid is read and a bad one
    // logged.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view l) {
      if (level == engine::LogLevel::Error) errors.emplace_back(l);
    });
    Game::SlotEngine::SlotCheats::grid = c.grid;
    const auto built = Game::FP::FPScene::BuildSlot(1'000'000);
    EXPECT_EQ(built.game->baseSlotcheatMode, c.cheat) << c.grid;
    EXPECT_EQ(errors.size(), c.cheat ? 0u : 1u) << c.grid;
    // The grid is shared by all slots, so one left here would be picked up by the next slot built.
    Game::SlotEngine::SlotCheats::grid.clear();
    // The sink writes to this round's error list, so it has to go before the list does.
    engine::Log::SetSink({});
    engine::Engine::Reset();
  }
}

}  // namespace
}  // namespace FPTests
