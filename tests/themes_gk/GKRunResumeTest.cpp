// A GrillKing free-spin run is kept in the wallet journal as it goes, so a run cut short by a
// kill or left for the lobby is taken up again when the slot opens: the same burger, wilds, spins
// left, bet and run total, its remaining spins and its end pay once.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/UserDataManager.h"
#include "game/progression/WalletJournal.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/ReelIconView.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/themes/gk/GKDrawnSpin.h"
#include "game/themes/gk/GKRunState.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "game/themes/gk/GKSpinPopUpBase.h"
#include "game/themes/gk/GrillKingPopUpHandler.h"
#include "tests/scenes/ScenesFixture.h"
#include "tests/themes_gk/GKFixture.h"

namespace GKTests {
namespace {

using Code = Game::SlotEngine::KingGrillSymbolCode;
using Game::GK::GKDrawnSpin;
using Game::GK::GKRunState;
using Game::GK::GKSlotsGame;
using Game::GK::GrillKingPopUpHandler;
using Game::GK::GrillKingPopUpType;
using Game::Managers::UserDataManager;
using Game::SlotEngine::BaseSlotGame;
using Game::SlotEngine::ReelIconData;

constexpr const char* kInfoPage = "Canvas/GrillKingSlotInfoView";
constexpr const char* kStartButton = "Canvas/Popups/FreeSpinStartPopup/Panel/StartButton";
// No line on these rows; a middle row of PIC1 x3 pays.
constexpr const char* kBlank = "A,Q,_10,PIC8,PIC5;A,K,Q,J,PIC4;K,J,PIC9,PIC6,PIC3";
constexpr const char* kLineWin = "A,Q,_10,PIC8,PIC5;PIC1,PIC1,PIC1,J,PIC4;K,J,PIC9,PIC6,PIC3";

class GKRunResumeTest : public lumora::test::ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
    stopped_ = BaseSlotGame::OnSpinStopped.Add([this] { ++evaluations; });
  }

  static const std::string& Active() { return engine::Scenes::Active(); }
  static int64_t Wallet() { return UserDataManager::Instance()->LocalUserData()->savedProgress.gc; }
  static bool Showing(GrillKingPopUpType type) {
    auto* popups = GrillKingPopUpHandler::Instance();
    auto* popup = popups ? popups->Find(type) : nullptr;
    return popup && popup->Owner()->ActiveSelf();
  }
  static bool InfoPageShown() {
    engine::SceneObject* o = engine::Engine::Find(kInfoPage);
    return o && o->ActiveInHierarchy() && o->GetComponent<engine::Canvas>()->Enabled();
  }
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }
  std::filesystem::path JournalFile() const { return dir_ / UserDataManager::journalFileName; }
  // The journal file as written (null when none).
  nlohmann::json JournalOnDisk() const {
    const auto text = engine::Files::ReadAll(JournalFile());
    return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  }
  // The free-spin run the journal file holds, or null.
  nlohmann::json RunOnDisk() const {
    const nlohmann::json journal = JournalOnDisk();
    return journal.is_object() && journal.contains("freeSpinRun") ? journal["freeSpinRun"]
                                                                  : nlohmann::json();
  }

  // What the journal file keeps of the free spin in play's stops, or null.
  nlohmann::json DrawnOnDisk() const {
    const nlohmann::json run = RunOnDisk();
    return run.is_object() && run.contains("drawn") ? run["drawn"] : nlohmann::json();
  }
  // Runs until the journal file holds a free spin's stops; null when none came.
  nlohmann::json RunToDraw() {
    nlohmann::json drawn;
    RunUntil(
        [&] {
          drawn = DrawnOnDisk();
          return drawn.is_object();
        },
        10);
    return drawn;
  }
  // The extra reel's cells in view as it landed, from the top.
  std::vector<int32_t> LandedExtra() const {
    std::vector<int32_t> codes;
    game->freeSpinController->GetResultData([&](const Game::SlotEngine::SlotGrid& grid) {
      for (const auto& row : grid) codes.push_back(row.empty() ? -1 : row[0].code);
    });
    return codes;
  }
  // Runs until the next grid is evaluated.
  bool Evaluated() {
    const int target = evaluations + 1;
    return RunUntil([&] { return evaluations >= target; }, 60);
  }

  // From the lobby into GrillKing; `infoPage` expects its information page and taps it away.
  void EnterSlot(bool infoPage) {
    Wait(1);  // the lobby settles
    ASSERT_TRUE(app.Tap("Canvas/SlotView/GrillKing"));
    ASSERT_TRUE(RunUntil([] { return Active() == "GrillKing"; }, 20));
    app.Step();
    game = dynamic_cast<GKSlotsGame*>(BaseSlotGame::Instance());
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(InfoPageShown(), infoPage);
    if (!infoPage) return;
    ASSERT_TRUE(app.Tap(std::string(kInfoPage) + "/TapToContinue"));
    Wait(2.5);
  }

  // One step of bets up, then a paid spin of three scatters: the unlocking spin's round, up to
  // the run's start popup when `toPopup`.
  void UnlockAtRaisedBet(bool toPopup = true) {
    const int32_t first = game->CurrentBetAmount();
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/BetButton"));
    bet = game->CurrentBetAmount();
    ASSERT_NE(bet, first);
    const Code rows[3][5] = {{Code::SCATTER, Code::A, Code::K, Code::Q, Code::J},
                             {Code::A, Code::K, Code::SCATTER, Code::J, Code::PIC4},
                             {Code::K, Code::J, Code::PIC9, Code::PIC6, Code::SCATTER}};
    Game::SlotEngine::SlotGrid grid;
    for (const auto& row : rows) {
      std::vector<ReelIconData> cells;
      for (Code code : row) cells.push_back(game->grillKingGameData.Icon(code));
      grid.push_back(std::move(cells));
    }
    game->controller->SetResultData(grid);
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    if (!toPopup) return;
    ASSERT_TRUE(RunUntil([] { return Showing(GrillKingPopUpType::FreeSpinStart); }, 20));
  }

  // The start popup's button and the run under way.
  void StartRun() {
    ASSERT_TRUE(RunUntil([&] { return app.Tap(kStartButton); }, 5));
    ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 5));
  }

  // The next free spin stops on `rows` with `extra` on the extra reel; runs until it is paid.
  bool FreeSpin(const std::string& rows, Code extra) {
    game->baseSlotcheatMode = true;
    game->stopPaylineAt = RowsOf(rows);
    game->stopExtraReelAt = {{extra}};
    const int target = evaluations + 1;
    const bool paid = RunUntil(
        [&] {
          if (eachFrame) eachFrame();
          return evaluations >= target;
        },
        60);
    runWins += game->totalWonCoin;
    return paid;
  }

  // Blank spins until the run's end popup of `type`.
  bool PlayOut(GrillKingPopUpType type) {
    for (int guard = 0; guard < 40 && game->isFreeSpinEnabled && !Showing(type); ++guard) {
      if (!FreeSpin(kBlank, Code::none)) return false;
    }
    return RunUntil([&] { return Showing(type); }, 15);
  }

  // The app killed and started again over the same folder: the silent sign-in, the lobby and
  // its message about the run, closed.
  void Restart() {
    engine::Engine::Reset();
    engine::Http::WaitIdle();
    engine::MainThread::Drain();
    Game::Scenes::GameManagers::Reset();
    engine::Preferences::Reload();
    Game::Scenes::GameScenes::RegisterAll();
    engine::Scenes::Load("Init");
    ASSERT_TRUE(RunUntil([] { return Active() == "Menu"; }, 20));
    ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/CommonPopup/Box/PositiveButton"); }, 5))
        << "the lobby tells where the run waits";
  }

  // The app killed with the journal holding a GrillKing run at `state` (bet 10), as the theme
  // saves it; `drawn`: the stops of a free spin cut short.
  void KillWithRun(const GKRunState& state, const std::string& drawn = {}) {
    engine::Engine::Reset();
    Game::Modules::User::WalletJournal journal(JournalFile());
    journal.Load();
    journal.freeSpinRun =
        Game::Modules::User::FreeSpinRun{"Grill King", 10, state.ToJsonText(), drawn};
    ASSERT_TRUE(journal.Commit());
  }

  // Home, the leave question answered, the lobby.
  void LeaveForTheLobby() {
    const bool inRun = game->isFreeSpinEnabled;  // the base game leaves at once
    ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/TopPanel/HomeButton"); }, 10));
    if (inRun) {
      ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/Alert/Root/Window/Box/LeftButton"); }, 3));
    }
    ASSERT_TRUE(RunUntil([] { return Active() == "Menu"; }, 10));
    Wait(1);
  }

  std::vector<int32_t> Collected() const { return game->freeSpinData.itemscollected(); }

  GKSlotsGame* game = nullptr;
  std::function<void()> eachFrame;  // runs at every frame of a free spin
  int32_t bet = 0;
  int evaluations = 0;
  int64_t runWins = 0;

 private:
  engine::Event<>::Subscription stopped_;
};

// The codes of a grid, rows from the top.
std::vector<std::vector<int32_t>> CodesOf(const Game::SlotEngine::SlotGrid& grid) {
  std::vector<std::vector<int32_t>> codes;
  for (const auto& row : grid) {
    codes.emplace_back();
    for (const ReelIconData& cell : row) codes.back().push_back(cell.code);
  }
  return codes;
}

std::vector<std::vector<int32_t>> CodesOf(const std::string& rows) {
  std::vector<std::vector<int32_t>> codes;
  for (const auto& row : RowsOf(rows)) {
    codes.emplace_back();
    for (Code code : row) codes.back().push_back(ToInt(code));
  }
  return codes;
}

// What the player finds in a resumed run, against the run as it was left.
void ExpectRunAsLeft(GKSlotsGame* game, const GKRunState& left, int32_t bet) {
  EXPECT_TRUE(game->isFreeSpinEnabled);
  EXPECT_EQ(game->RunState(game->totalFreeSpinEarnedGC()), left);
  EXPECT_EQ(game->SpinBetAmount(), bet);
  EXPECT_EQ(game->CurrentBetAmount(), bet);
  EXPECT_EQ(game->freeSpinData.freeSpinCountText->GetText(), std::to_string(left.freeSpinLeft));
  EXPECT_TRUE(game->freeSpinSlot->ActiveSelf());
  EXPECT_TRUE(engine::Engine::Find("Canvas/Backdrop/Night")->ActiveSelf());
  // The stack: the bottom bun and one slot per ingredient, the next slot still empty.
  const auto& slots = game->freeSpinData.ingrediants;
  for (size_t k = 1; k + 1 < slots.size(); ++k) {
    EXPECT_EQ(slots[k]->Owner()->ActiveSelf(), k <= left.itemscollected.size()) << "slot " << k;
  }
  EXPECT_EQ(engine::Engine::Find("Canvas/FreeSpinSlot/Layout/Fries")->ActiveSelf(),
            left.isJackpotFriesAvailable);
  // The ingredients are wild on the strips and faded on the extra reel.
  int positions = 0;
  for (int32_t code : left.itemscollected) {
    for (auto* reel : game->controller->reels) {
      for (const ReelIconData& cell : reel->reelSetupIcons) {
        if (cell.code != code || cell.isReplacable) continue;
        ++positions;
        EXPECT_GE(cell.isWild, 1) << code;
      }
    }
    for (const ReelIconData& cell : game->extraReelController->reelSetupIcons) {
      if (cell.code == code) {
        EXPECT_EQ(cell.fadeIcon, 1) << code;
      }
    }
  }
  EXPECT_GT(positions, 0) << "the case needs an ingredient on the strips";
}

// Cut short by a kill after three spins (an ingredient, the fries with a line win, another
// ingredient): the next start resumes it with nothing lost; left for the lobby a spin later, it
// resumes again; then it plays out, pays what it won once and leaves the journal.
TEST_F(GKRunResumeTest, ARunCutShortResumesWhereItWasAndPaysItsTotalOnce) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(true));
  ASSERT_NO_FATAL_FAILURE(UnlockAtRaisedBet());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  const int64_t atStart = Wallet();
  ASSERT_TRUE(FreeSpin(kBlank, Code::PIC2));
  ASSERT_TRUE(FreeSpin(kLineWin, Code::JACKPOT_FRIES));
  ASSERT_TRUE(FreeSpin(kBlank, Code::PIC3));
  ASSERT_GT(runWins, 0);
  const GKRunState left{
      7, {ToInt(Code::PIC2), ToInt(Code::PIC3)}, true, game->freeSpinData.current_WildX(), runWins};
  ASSERT_EQ(game->RunState(game->totalFreeSpinEarnedGC()), left);
  ASSERT_TRUE(RunUntil(
      [&] {
        const nlohmann::json run = RunOnDisk();
        return run.is_object() && run["state"].is_object() &&
               run["state"].value("freeSpinLeft", 0) == 7;
      },
      2));
  EXPECT_EQ(RunOnDisk().value("bet", 0), bet);

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Wallet(), atStart + runWins) << "the paid spins stay paid";
  ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  ExpectRunAsLeft(game, left, bet);

  ASSERT_TRUE(FreeSpin(kBlank, Code::none));
  ASSERT_EQ(game->freeSpinData.freeSpinLeft(), 6);
  GKRunState later = left;
  later.freeSpinLeft = 6;
  ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  ExpectRunAsLeft(game, later, bet);

  // The resumed run shows the burger banner alone, as a run does, not the base game's turns.
  auto* scatterBanner =
      engine::Engine::Find("Canvas/FeatureBanners/Scatter")->GetComponent<engine::CanvasGroup>();
  float scatterShown = 0;
  eachFrame = [&] { scatterShown = std::max(scatterShown, scatterBanner->Alpha()); };
  ASSERT_TRUE(PlayOut(GrillKingPopUpType::FreeSpinEnd));
  eachFrame = nullptr;
  EXPECT_EQ(scatterShown, 0) << "the scatter banner showed in the resumed run";
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), runWins);
  EXPECT_EQ(Wallet(), atStart + runWins);
  ASSERT_TRUE(RunUntil([&] { return RunOnDisk().is_null(); }, 2)) << JournalOnDisk();
  ASSERT_TRUE(
      RunUntil([&] { return app.Tap("Canvas/Popups/FreeSpinEndPopup/Panel/BackButton"); }, 5));
  ASSERT_TRUE(RunUntil([&] { return !game->freeSpinSlot->ActiveSelf(); }, 5));
  EXPECT_FALSE(game->isFreeSpinEnabled);
  ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(true)) << "no run waits any more";
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_EQ(Wallet(), atStart + runWins);
}

// Killed after the unlocking spin was paid and before its run began: the run waits with no state
// and the slot plays its unlock again, start popup first, at the unlocking spin's bet.
TEST_F(GKRunResumeTest, ARunThatNeverBeganStartsFromItsPopup) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(true));
  ASSERT_NO_FATAL_FAILURE(UnlockAtRaisedBet(/*toPopup=*/false));
  ASSERT_TRUE(RunUntil([&] { return RunOnDisk().is_object(); }, 10)) << JournalOnDisk();
  ASSERT_EQ(RunOnDisk()["state"], "") << "killed before the run began";

  ASSERT_NO_FATAL_FAILURE(Restart());
  const int64_t before = Wallet();
  ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
  ASSERT_TRUE(RunUntil([] { return Showing(GrillKingPopUpType::FreeSpinStart); }, 5));
  EXPECT_EQ(game->SpinBetAmount(), bet);
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), 10);
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_TRUE(FreeSpin(kLineWin, Code::PIC2));
  ASSERT_TRUE(PlayOut(GrillKingPopUpType::FreeSpinEnd));
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), runWins);
  EXPECT_EQ(Wallet(), before + runWins);
  EXPECT_TRUE(RunUntil([&] { return RunOnDisk().is_null(); }, 2)) << JournalOnDisk();
}

// A run whose last spin was paid before the kill goes straight to its end: the jackpot of a
// complete burger with the fries once, or the end popup with nothing more; a second start or
// visit finds no run.
TEST_F(GKRunResumeTest, ARunWithNoSpinsLeftGoesToItsEndPayOnce) {
  const struct {
    const char* name;
    bool fries;
    GrillKingPopUpType popup;
    const char* button;
    int64_t pay;
  } cases[] = {
      {"CompleteWithFries", true, GrillKingPopUpType::JackpotWon,
       "Canvas/Popups/JackpotPopup/Panel/BackButton", 150'000'000},
      {"NoFries", false, GrillKingPopUpType::FreeSpinEnd,
       "Canvas/Popups/FreeSpinEndPopup/Panel/BackButton", 0},
  };
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The journal as the run's last paid spin left it.
    GKRunState state;
    state.freeSpinLeft = 0;
    for (Code code : {Code::PIC2, Code::PIC3, Code::PIC4, Code::PIC5, Code::PIC6, Code::PIC7,
                      Code::PIC8, Code::PIC9}) {
      state.itemscollected.push_back(ToInt(code));
    }
    state.isJackpotFriesAvailable = c.fries;
    state.current_WildX = 5;
    state.totalFreeSpinEarnedGC = 4200;
    ASSERT_NO_FATAL_FAILURE(KillWithRun(state));
    ASSERT_NO_FATAL_FAILURE(Restart());
    const int64_t before = Wallet();
    ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
    ASSERT_TRUE(RunUntil([&] { return Showing(c.popup); }, 6));
    EXPECT_EQ(game->freeSpinData.itemscollected(), state.itemscollected);
    // Every ingredient is in: the extra reel's cells in view show theirs faded.
    int faded = 0;
    for (auto* cell : game->extraReelController->reelIcons) {
      if (cell->data.code == ToInt(Code::none) || cell->data.code == ToInt(Code::JACKPOT_FRIES))
        continue;
      ++faded;
      EXPECT_FLOAT_EQ(cell->view->icon->GetColor().a, 0.5f) << cell->data.code;
    }
    EXPECT_GT(faded, 0);
    EXPECT_EQ(game->totalFreeSpinEarnedGC(), state.totalFreeSpinEarnedGC + c.pay);
    EXPECT_EQ(Wallet(), before + c.pay);
    EXPECT_TRUE(RunOnDisk().is_null()) << JournalOnDisk();
    ASSERT_TRUE(RunUntil([&] { return app.Tap(c.button); }, 5));
    ASSERT_TRUE(RunUntil([&] { return !game->freeSpinSlot->ActiveSelf(); }, 5));

    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    ASSERT_NO_FATAL_FAILURE(EnterSlot(true));
    Wait(3);
    EXPECT_FALSE(game->isFreeSpinEnabled);
    EXPECT_EQ(Wallet(), before + c.pay) << "paid once";
  }
}

// A free spin killed after its stops were drawn and before its pay: the journal holds them while
// its reels turn, and the resumed run plays that spin again on them, counted once: the same grid,
// its new ingredient wild and on the burger, the pay it would have given.
TEST_F(GKRunResumeTest, AFreeSpinKilledBeforeItsPayLandsAndPaysOnTheStopsItDrew) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(true));
  ASSERT_NO_FATAL_FAILURE(UnlockAtRaisedBet());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_TRUE(FreeSpin(kLineWin, Code::none));
  const int64_t linePay = game->totalWonCoin;
  ASSERT_GT(linePay, 0);

  // It pays only once its PIC2 has turned wild: then the lines of kLineWin's PIC1 x3.
  const std::string rows = "A,Q,_10,PIC8,PIC5;PIC1,PIC2,PIC1,J,PIC4;K,J,PIC9,PIC6,PIC3";
  game->stopPaylineAt = RowsOf(rows);
  game->stopExtraReelAt = {{Code::PIC2}};
  const nlohmann::json drawn = RunToDraw();
  ASSERT_TRUE(drawn.is_object()) << JournalOnDisk();
  EXPECT_TRUE(game->isSpinning) << "the stops are on disk before they show";
  EXPECT_EQ(drawn["codes"], nlohmann::json(CodesOf(rows)));
  EXPECT_EQ(drawn["extra"], nlohmann::json(std::vector<int32_t>(3, ToInt(Code::PIC2))));
  const int64_t atKill = Wallet();

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Wallet(), atKill);
  ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), 9) << "resumed before the spin cut short";
  ASSERT_TRUE(Evaluated());
  EXPECT_EQ(CodesOf(game->currentIcons), CodesOf(rows));
  for (const auto& row : game->currentIcons) {
    for (const ReelIconData& cell : row) {
      if (cell.code == ToInt(Code::PIC2)) {
        EXPECT_GE(cell.isWild, 1) << "the new ingredient";
      }
    }
  }
  EXPECT_EQ(Collected(), std::vector<int32_t>{ToInt(Code::PIC2)});
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), 8);
  EXPECT_EQ(game->totalWonCoin, linePay);
  EXPECT_TRUE(RunUntil([&] { return Wallet() == atKill + linePay; }, 5)) << Wallet();
  EXPECT_TRUE(RunUntil(
      [&] {
        const nlohmann::json run = RunOnDisk();
        return run.is_object() && run["state"].is_object() &&
               run["state"].value("freeSpinLeft", 0) == 8 && !run.contains("drawn");
      },
      2))
      << JournalOnDisk();

  ASSERT_TRUE(PlayOut(GrillKingPopUpType::FreeSpinEnd));
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), 2 * linePay);
  EXPECT_EQ(Wallet(), atKill + linePay) << "the replayed spin paid once";
}

// Saved stops that do not fit these reels or this run are passed over: the spin draws anew and
// counts once; stops that fit are landed on.
TEST_F(GKRunResumeTest, SavedStopsThatDoNotFitAreIgnoredAndTheSpinDrawsAnew) {
  const GKRunState state{2, {ToInt(Code::PIC2)}, false, 1, 300};
  const GKDrawnSpin fits{CodesOf(kLineWin), std::vector<std::vector<int32_t>>(3, {0, 0, 0, 0, 0}),
                         std::vector<int32_t>(3, ToInt(Code::PIC3))};
  auto changed = [&](const std::function<void(GKDrawnSpin&)>& change) {
    GKDrawnSpin d = fits;
    change(d);
    return d.ToJsonText();
  };
  const struct {
    const char* name;
    std::string drawn;
    bool lands;
  } cases[] = {
      {"Fits", fits.ToJsonText(), true},
      {"NotARecord", "[[3,3,3]]", false},
      {"TwoRows", changed([](GKDrawnSpin& d) {
         d.codes.pop_back();
         d.wilds.pop_back();
       }),
       false},
      {"FourReels", changed([](GKDrawnSpin& d) {
         for (auto& row : d.codes) row.pop_back();
         for (auto& row : d.wilds) row.pop_back();
       }),
       false},
      {"UnknownCode", changed([](GKDrawnSpin& d) { d.codes[2][4] = 99; }), false},
      {"WildNoStripGives", changed([](GKDrawnSpin& d) { d.wilds[1][0] = 7; }), false},
      {"UnknownExtra", changed([](GKDrawnSpin& d) { d.extra[0] = -4; }), false},
      {"TwoExtraCells", changed([](GKDrawnSpin& d) { d.extra.pop_back(); }), false},
  };
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(KillWithRun(state, c.drawn));
    ASSERT_NO_FATAL_FAILURE(Restart());
    ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
    ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
    ASSERT_TRUE(Evaluated());
    EXPECT_EQ(CodesOf(game->currentIcons) == fits.codes, c.lands);
    EXPECT_EQ(game->freeSpinData.freeSpinLeft(), 1);
    if (c.lands) {
      EXPECT_EQ(Collected().back(), ToInt(Code::PIC3));
    }
  }
}

// A run in play costs no stake: a balance below the slot's minimum does not keep the player out
// of the slot where it waits.
TEST_F(GKRunResumeTest, ABalanceBelowTheSlotsMinimumStillOpensTheRunWaitingThere) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  const GKRunState state{2, {ToInt(Code::PIC2)}, false, 1, 300};
  ASSERT_NO_FATAL_FAILURE(KillWithRun(state));
  ASSERT_NO_FATAL_FAILURE(Restart());
  UserDataManager::Instance()->AddOrReduceGC(Wallet() - 500, false);
  ASSERT_EQ(Wallet(), 500);
  ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  EXPECT_EQ(game->RunState(game->totalFreeSpinEarnedGC()), state);
  ASSERT_TRUE(PlayOut(GrillKingPopUpType::FreeSpinEnd));
  EXPECT_EQ(Wallet(), 500 + runWins);
}

// The run's state goes into the journal in the same write as a free spin's credit, and it is the
// state after that spin: its ingredient, the spins its reward added, the run total with its win.
TEST_F(GKRunResumeTest, TheStateWrittenWithAFreeSpinsCreditIsTheRunAfterThatSpin) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(true));
  ASSERT_NO_FATAL_FAILURE(UnlockAtRaisedBet());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  for (Code code : {Code::PIC2, Code::PIC3, Code::PIC4}) ASSERT_TRUE(FreeSpin(kBlank, code));
  nlohmann::json atCredit;
  auto credited = BaseSlotGame::OnUserTotalGCUpdated.Add([&](int64_t from, int64_t to, bool) {
    if (to > from && atCredit.is_null()) atCredit = JournalOnDisk();
  });
  // The fourth ingredient earns two more spins; WILD, A, A pays.
  ASSERT_TRUE(FreeSpin("A,Q,_10,PIC8,PIC5;WILD,A,A,J,PIC4;K,J,PIC9,PIC6,PIC3", Code::PIC5));
  ASSERT_GT(game->totalWonCoin, 0);
  ASSERT_EQ(game->freeSpinData.freeSpinLeft(), 10 - 4 + 2);
  ASSERT_TRUE(atCredit.is_object()) << "no credit seen";
  ASSERT_TRUE(atCredit.contains("freeSpinRun")) << atCredit;
  const auto written = GKRunState::FromJsonText(atCredit["freeSpinRun"]["state"].dump());
  ASSERT_TRUE(written.has_value()) << atCredit;
  EXPECT_EQ(*written, game->RunState(game->totalFreeSpinEarnedGC()));
  EXPECT_EQ(written->totalFreeSpinEarnedGC, runWins);
  EXPECT_EQ(atCredit["balanceStep"].value("after", int64_t{-1}), Wallet()) << atCredit;
  EXPECT_FALSE(atCredit["freeSpinRun"].contains("drawn")) << "the paid spin's stops stay behind";
}

// What a free spin records at its start is what it lands on, in a run whose ingredients carry
// wild values: drawn at random, the grid and the extra reel as recorded; cut short while it turns,
// the resumed run lands on the recorded stops.
TEST_F(GKRunResumeTest, AFreeSpinsRecordedStopsAreTheOnesItLandsOn) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(true));
  ASSERT_NO_FATAL_FAILURE(UnlockAtRaisedBet());
  ASSERT_NO_FATAL_FAILURE(StartRun());
  for (Code code : {Code::PIC2, Code::PIC3, Code::PIC4, Code::PIC5})
    ASSERT_TRUE(FreeSpin(kBlank, code));
  game->baseSlotcheatMode = false;
  game->stopExtraReelAt.clear();

  const nlohmann::json drawn = RunToDraw();
  ASSERT_TRUE(drawn.is_object()) << JournalOnDisk();
  const auto record = GKDrawnSpin::FromJsonText(drawn.dump());
  ASSERT_TRUE(record.has_value()) << drawn;
  ASSERT_TRUE(Evaluated());
  EXPECT_EQ(CodesOf(game->currentIcons), record->codes);
  EXPECT_EQ(LandedExtra(), record->extra);
  // Only the cells of the ingredient just collected became wild after the draw.
  for (size_t r = 0; r < game->currentIcons.size(); ++r) {
    for (size_t c = 0; c < game->currentIcons[r].size(); ++c) {
      const ReelIconData& cell = game->currentIcons[r][c];
      if (cell.code != record->extra.front()) {
        EXPECT_EQ(cell.isWild, record->wilds[r][c]);
      }
    }
  }

  const nlohmann::json next = RunToDraw();
  ASSERT_TRUE(next.is_object()) << JournalOnDisk();
  const auto cut = GKDrawnSpin::FromJsonText(next.dump());
  ASSERT_TRUE(cut.has_value()) << next;
  const int32_t left = game->freeSpinData.freeSpinLeft();
  ASSERT_NO_FATAL_FAILURE(Restart());
  ASSERT_NO_FATAL_FAILURE(EnterSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), left + 1) << "resumed before the spin cut short";
  ASSERT_TRUE(RunUntil([&] { return game->isSpinning; }, 5));
  EXPECT_EQ(GKDrawnSpin::FromJsonText(DrawnOnDisk().dump()), cut) << "recorded again as it was";
  EXPECT_EQ(game->freeSpinData.freeSpinLeft(), left) << "counted once";
  ASSERT_TRUE(Evaluated());
  EXPECT_EQ(CodesOf(game->currentIcons), cut->codes);
  EXPECT_EQ(LandedExtra(), cut->extra);
}

// The saved state reads back as written, and text no run could have written reads as nothing.
TEST(GKRunStateTest, ReadsWhatItWritesAndRefusesWhatItCannotHaveWritten) {
  const GKRunState state{6, {3, 5, 4}, true, 2, 12'345'678'901};
  EXPECT_EQ(GKRunState::FromJsonText(state.ToJsonText()), state);
  const char* bad[] = {
      "",
      "[]",
      R"({"itemscollected":[],"isJackpotFriesAvailable":false,"current_WildX":1,"totalFreeSpinEarnedGC":0})",
      R"({"freeSpinLeft":2.5,"itemscollected":[],"isJackpotFriesAvailable":false,"current_WildX":1,"totalFreeSpinEarnedGC":0})",
      R"({"freeSpinLeft":3000000000,"itemscollected":[],"isJackpotFriesAvailable":false,"current_WildX":1,"totalFreeSpinEarnedGC":0})",
      R"({"freeSpinLeft":2,"itemscollected":5,"isJackpotFriesAvailable":false,"current_WildX":1,"totalFreeSpinEarnedGC":0})",
      R"({"freeSpinLeft":2,"itemscollected":["PIC2"],"isJackpotFriesAvailable":false,"current_WildX":1,"totalFreeSpinEarnedGC":0})",
      R"({"freeSpinLeft":2,"itemscollected":[],"isJackpotFriesAvailable":1,"current_WildX":1,"totalFreeSpinEarnedGC":0})",
      R"({"freeSpinLeft":2,"itemscollected":[],"isJackpotFriesAvailable":false,"current_WildX":1,"totalFreeSpinEarnedGC":-5})",
  };
  for (const char* text : bad) EXPECT_FALSE(GKRunState::FromJsonText(text).has_value()) << text;
}

// The drawn stops read back as written; text of another shape reads as nothing.
TEST(GKDrawnSpinTest, ReadsWhatItWritesAndRefusesOtherShapes) {
  const GKDrawnSpin drawn{{{3, 4}, {12, 1}}, {{0, 2}, {0, 5}}, {4, 0, 18}};
  EXPECT_EQ(GKDrawnSpin::FromJsonText(drawn.ToJsonText()), drawn);
  const char* bad[] = {
      "",
      "{}",
      R"({"codes":[],"wilds":[],"extra":[4]})",
      R"({"codes":[[3,4],[12]],"wilds":[[0,0],[0]],"extra":[4]})",
      R"({"codes":[[3,4]],"wilds":[[0,0],[0,0]],"extra":[4]})",
      R"({"codes":[[3,4]],"wilds":[[0]],"extra":[4]})",
      R"({"codes":[[3,4]],"wilds":[[0,-1]],"extra":[4]})",
      R"({"codes":[[3,"PIC2"]],"wilds":[[0,0]],"extra":[4]})",
      R"({"codes":[[3,4]],"wilds":[[0,0]],"extra":[]})",
      R"({"codes":[[3,4]],"wilds":[[0,0]],"extra":4})",
  };
  for (const char* text : bad) EXPECT_FALSE(GKDrawnSpin::FromJsonText(text).has_value()) << text;
}

}  // namespace
}  // namespace GKTests
