// A BrewHaul free-spin run outlives a kill or a trip to the lobby: the journal holds the beer
// meter as it stood after the last free spin paid, written with that spin's win, and the slot
// picks the run up from there and pays its end once.
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/themes/bh/BHBackgroundController.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "game/ui/CommonPopup.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/scenes/ScenesFixture.h"

namespace BHTests {
namespace {

using Code = Game::SlotEngine::BHSymbolCode;
using Game::BH::BHSlotGame;
using Game::Managers::UserDataManager;
using Game::Math::BeerMeter;
using Game::SlotEngine::SlotGrid;
using Game::Utility::CurrencyFormatter;
using nlohmann::json;

constexpr int64_t kTotalBet = 200;               // the first bet step on every line
constexpr int64_t kUnlockWin = 400 - kTotalBet;  // three scatters pay 400 for the stake

bool Shown(const char* path) {
  engine::SceneObject* o = engine::Engine::Find(path);
  if (!o || !o->ActiveInHierarchy()) return false;
  auto* canvas = o->GetComponent<engine::Canvas>();
  return !canvas || canvas->Enabled();
}

std::string TextAt(const char* path) {
  engine::SceneObject* o = engine::Engine::Find(path);
  auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
  return t ? t->GetText() : "";
}

class BHRunResumeTest : public lumora::test::ScenesFixture {
 protected:
  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
    // Free spins stop on what the test queues, else on Blank().
    started_ = BHSlotGame::OnSpinStarted.Add([this] {
      BHSlotGame* game = Game();
      if (!game || !game->isFreeSpinEnabled) return;
      ++freeSpins;
      game->controller->SetResultData(queued.empty() ? Blank() : queued.front());
      if (!queued.empty()) queued.pop_front();
    });
    stopped_ = BHSlotGame::OnSpinStopped.Add([this] { ++gridsPaid; });
  }

  static BHSlotGame* Game() { return Game::BH::BHScene::Game(); }
  static int64_t Wallet() { return UserDataManager::Instance()->LocalUserData()->savedProgress.gc; }
  static const BeerMeter& Meter() { return *Game()->jackpotTubeController->Meter(); }
  std::filesystem::path JournalFile() const { return dir_ / UserDataManager::journalFileName; }
  json JournalOnDisk() const {
    const auto text = engine::Files::ReadAll(JournalFile());
    return text ? json::parse(*text, nullptr, false) : json();
  }
  // The run the journal file holds (null when none).
  json RunOnDisk() const {
    const json journal = JournalOnDisk();
    return journal.is_object() && journal.contains("freeSpinRun") ? journal["freeSpinRun"] : json();
  }
  // A grid's codes, rows from the top, as the journal keeps what a free spin drew.
  static json CodesOf(const SlotGrid& grid) {
    json rows = json::array();
    for (const auto& row : grid) {
      json codes = json::array();
      for (const auto& cell : row) codes.push_back(cell.code);
      rows.push_back(std::move(codes));
    }
    return rows;
  }
  // The grid the game is paying, as codes.
  static json PaidCodes() {
    json rows = json::array();
    for (const auto& row : Game()->paylineEnums) {
      json codes = json::array();
      for (Code code : row.payLine) codes.push_back(static_cast<int>(code));
      rows.push_back(std::move(codes));
    }
    return rows;
  }
  static json StateOf(const BeerMeter::State& m, int64_t won) {
    return {{"freeSpins", m.freeSpins}, {"wildCount", m.wildCount}, {"level", m.level},
            {"tier", m.currentTier},    {"totalBet", m.totalCoins}, {"won", won}};
  }

  // A grid from rows of code names, from the top row down.
  static SlotGrid Rows(const std::vector<std::string>& rows) {
    SlotGrid grid;
    for (const std::string& row : rows) {
      std::vector<Game::SlotEngine::ReelIconData> cells;
      std::stringstream in(row);
      std::string name;
      while (std::getline(in, name, ','))
        cells.push_back(
            Game()->bhScriptableMainData.Icon(*Game::SlotEngine::EnumFromNameLoose<Code>(name)));
      grid.push_back(std::move(cells));
    }
    return grid;
  }
  static SlotGrid Blank() {
    return Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", "HEART,DIAMOND,CLUB,SPADE,PIC5",
                 "HEART,DIAMOND,CLUB,SPADE,PIC5"});
  }
  static SlotGrid BlankWith(std::vector<std::pair<int, int>> cells, Code code) {
    SlotGrid grid = Blank();
    for (auto [row, reel] : cells) grid[row][reel] = Game()->bhScriptableMainData.Icon(code);
    return grid;
  }

  // From the lobby into BrewHaul; its intro, when it shows, tapped away.
  void EnterBrewHaul() {
    ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/SlotView/BrewHaul/PlayButton"); }, 5));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "BrewHaul"; }, 10));
    app.Step();
    ASSERT_NE(Game(), nullptr);
    introShown = Shown("Canvas/Intro");
    if (introShown) {
      RunUntil([] { return false; }, 1);
      ASSERT_TRUE(app.Tap("Canvas/Intro/TapToContinue"));
      ASSERT_TRUE(RunUntil([] { return !Shown("Canvas/Intro"); }, 5));
    }
  }
  // A staked spin on three scatters, the free-spin popup, its start button.
  void Unlock() {
    ASSERT_NO_FATAL_FAILURE(SpinTheUnlock());
    ASSERT_TRUE(app.Tap("Canvas/Popups/FreeSpinPopup/StartButton"));
    ASSERT_TRUE(Game()->isFreeSpinEnabled);
  }
  void SpinTheUnlock() {
    Game()->controller->SetResultData(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCATTER));
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/Popups/FreeSpinPopup"); }, 30));
  }
  // Runs until `n` more grids have been paid.
  void PlayFreeSpins(int n) {
    const int target = gridsPaid + n;
    ASSERT_TRUE(RunUntil([&] { return gridsPaid >= target; }, 60.0 * n));
  }
  bool RunToResult() {
    return RunUntil([] { return Shown("Canvas/Popups/CongratulationPopup/BackButton"); }, 900);
  }

  // The process dies: nothing more is written, and a new one starts over the same folder and
  // signs in silently; the lobby's notice is read and closed.
  // With `edit`, the journal the kill left is changed before the start, as a device could hold.
  void Kill(const std::function<void(json&)>& edit = {}) {
    const json journal = JournalOnDisk();
    engine::Engine::Reset();
    engine::Http::WaitIdle();
    engine::MainThread::Drain();
    Game::Scenes::GameManagers::Reset();
    // What the kill left on disk, whatever the teardown wrote after it.
    if (journal.is_object()) {
      json left = journal;
      if (edit) edit(left);
      ASSERT_TRUE(engine::Files::WriteAtomic(JournalFile(), left.dump()));
    }
    engine::Preferences::Reload();
    Restart();
  }
  // A start over the data folder as it is, to the lobby.
  void Restart() {
    notice.clear();
    engine::Scenes::Load("Init");
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 20));
    RunUntil([] { return false; }, 1);
    auto* box = Game::UI::CommonPopup::Instance();
    if (box && box->IsShown()) {
      notice = box->bodyText->GetText();
      ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
    }
  }
  // Home, and during a run the question's "Leave".
  void LeaveForTheLobby() {
    ASSERT_TRUE(RunUntil([&] { return app.Tap("Canvas/TopPanel/HomeButton"); }, 10));
    ASSERT_TRUE(RunUntil(
        [&] {
          if (engine::Scenes::Active() == "Menu") return true;
          app.Tap("Canvas/Alert/Root/Window/Box/LeftButton");
          return false;
        },
        10));
    RunUntil([] { return false; }, 1);
  }
  // The result popup's button, back to the base game.
  void CloseResult() {
    RunUntil([] { return false; }, 4);
    ASSERT_TRUE(app.Tap("Canvas/Popups/CongratulationPopup/BackButton"));
    EXPECT_FALSE(Game()->isFreeSpinEnabled);
  }

  std::deque<SlotGrid> queued;
  int freeSpins = 0;  // free spins started
  int gridsPaid = 0;
  bool introShown = false;
  std::string notice;  // the lobby's message after a start, if any

 private:
  engine::Event<>::Subscription started_, stopped_;
};

// Three free spins change every part of the meter and win on a line; the run is then cut short,
// by a kill or by going to the lobby, and goes on in the slot where it stood.
TEST_F(BHRunResumeTest, ARunCutShortGoesOnWhereItStoodAndPaysItsTotalOnce) {
  for (const bool killed : {true, false}) {
    SCOPED_TRACE(killed ? "killed" : "left for the lobby");
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    const int64_t start = Wallet();
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    ASSERT_NO_FATAL_FAILURE(Unlock());
    const int32_t base0 = Meter().Tier(0).jackpotMultuplier;
    queued.push_back(BlankWith({{0, 0}, {1, 0}, {2, 0}}, Code::WILD));  // tier 0
    SlotGrid special = BlankWith({{1, 2}}, Code::LEVEL_UP);
    special[2][1] = Game()->bhScriptableMainData.Icon(Code::_1_SPIN);
    queued.push_back(special);
    queued.push_back(Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5",
                           "HEART,DIAMOND,CLUB,SPADE,PIC5"}));
    ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(3));
    const int64_t won = Game()->totalFreeSpinEarnedGC();
    ASSERT_GT(won, 0);
    ASSERT_EQ(Wallet(), start + kUnlockWin + won);
    const BeerMeter::State left{8, 3, 2, 0, kTotalBet};
    ASSERT_EQ(Meter().Snapshot(), left);

    if (killed) {
      ASSERT_NO_FATAL_FAILURE(Kill());
      EXPECT_NE(notice.find("Brew Haul"), std::string::npos) << notice;
    } else {
      ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    }
    EXPECT_EQ(RunOnDisk()["state"], StateOf(left, won));
    EXPECT_EQ(Wallet(), start + kUnlockWin + won);
    freeSpins = 0;
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    EXPECT_FALSE(introShown) << "the run goes on at once";
    EXPECT_FALSE(Shown("Canvas/Popups/FreeSpinPopup"));
    ASSERT_TRUE(Game()->isFreeSpinEnabled);
    EXPECT_EQ(Game()->SpinBetAmount() * Game()->TotalPayLines(), kTotalBet);
    EXPECT_EQ(Meter().Snapshot(), left);
    EXPECT_EQ(Meter().Multiplier(0), 2 * base0);
    // The meter shows where it stood, without its effects played again.
    auto* tube = Game()->jackpotTubeController;
    EXPECT_TRUE(Shown("Canvas/FreeSpinLayout/JackpotTube"));
    EXPECT_EQ(TextAt("Canvas/FreeSpinLayout/JackpotTube/FreeSpins/Value"), "8");
    EXPECT_EQ(TextAt("Canvas/FreeSpinLayout/JackpotTube/WildCounter/Count"), "3");
    EXPECT_EQ(TextAt("Canvas/FreeSpinLayout/JackpotTube/Level/Value"), "2");
    EXPECT_NEAR(tube->tubeFillTransform->FillAmount(), 3.0f / Meter().MaxWildCount(), 1e-4);
    EXPECT_EQ(tube->CurrentGlowIndex(), 0);
    EXPECT_TRUE(tube->multiplierGlowAnimators[0]->ActiveInHierarchy());
    for (int i = 0; i < Meter().TierCount(); ++i) {
      EXPECT_EQ(
          tube->multiplierTexts[i]->GetText(),
          CurrencyFormatter::FormatCurrency(2LL * Meter().Tier(i).jackpotMultuplier * kTotalBet));
    }
    EXPECT_EQ(engine::Engine::Find("Canvas/Background")
                  ->GetComponent<Game::BH::BHBackgroundController>()
                  ->Current(),
              Game::BH::BackgroundType::Night);
    RunUntil([] { return false; }, 1.2);
    EXPECT_EQ(Game::SlotEngine::ControlPanelView::Instance()->totalWinText->GetText(),
              CurrencyFormatter::FormatCurrency(won));

    ASSERT_TRUE(RunToResult());
    EXPECT_EQ(freeSpins, 8);
    const int64_t meterWin = 2LL * base0 * kTotalBet;
    EXPECT_EQ(Game()->jackpotTubeController->GetCurrentGainedGC(), meterWin);
    RunUntil([] { return false; }, 3.5);
    EXPECT_EQ(TextAt("Canvas/Popups/CongratulationPopup/Panel/Amount"),
              CurrencyFormatter::FormatCurrency(won + meterWin));
    EXPECT_EQ(Wallet(), start + kUnlockWin + won + meterWin);
    EXPECT_EQ(Game()->totalCurrentPlayerCoins, Wallet());
    EXPECT_TRUE(RunOnDisk().is_null()) << JournalOnDisk();
    ASSERT_NO_FATAL_FAILURE(CloseResult());

    // Nothing is left to resume: the next visit is a plain one.
    ASSERT_NO_FATAL_FAILURE(Kill());
    EXPECT_TRUE(notice.empty()) << notice;
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    EXPECT_TRUE(introShown);
    EXPECT_FALSE(Game()->isFreeSpinEnabled);
    EXPECT_EQ(Wallet(), start + kUnlockWin + won + meterWin);
    // The next case on a fresh device.
    TearDown();
    SetUp();
  }
}

// The state the journal holds with a free spin's win is the meter after that spin's special
// symbols: the win and the state land in the one write of the credit. A spin that pays nothing
// writes its state by the end of its frame.
TEST_F(BHRunResumeTest, TheStateWrittenWithAFreeSpinsCreditIsTheMeterAfterItsChain) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
  ASSERT_NO_FATAL_FAILURE(Unlock());
  RunUntil([] { return false; }, 0.1);
  EXPECT_EQ(RunOnDisk()["state"], StateOf({10, 0, 1, -1, kTotalBet}, 0)) << JournalOnDisk();
  // A line of three PIC1 and, off the line, a wild, a level-up and an extra spin.
  SlotGrid grid = Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5",
                        "WILD,_1_SPIN,CLUB,LEVEL_UP,PIC5"});
  queued.push_back(grid);
  queued.push_back(Blank());
  std::vector<json> atCredit;
  std::vector<int64_t> balanceAtCredit;
  auto paid = BHSlotGame::OnSpinStopped.Add([&] {
    atCredit.push_back(RunOnDisk()["state"]);
    const json journal = JournalOnDisk();
    balanceAtCredit.push_back(journal["balanceStep"].value("after", int64_t{-1}));
  });
  ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(1));
  ASSERT_EQ(atCredit.size(), 1u);
  const int64_t won = Game()->totalFreeSpinEarnedGC();
  ASSERT_GT(won, 0);
  EXPECT_EQ(Meter().Snapshot(), (BeerMeter::State{10, 1, 2, -1, kTotalBet}));
  EXPECT_EQ(atCredit[0], StateOf(Meter().Snapshot(), won));
  EXPECT_EQ(balanceAtCredit[0], Wallet());

  ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(1));
  app.Step();
  EXPECT_EQ(RunOnDisk()["state"], StateOf({9, 1, 2, -1, kTotalBet}, won)) << JournalOnDisk();
}

// A run the journal holds without a usable state (cut short before its start button, or a
// state no run reaches) replays its unlock: the popup, then a fresh run of ten spins. The
// unlocking spin's win is not paid again.
TEST_F(BHRunResumeTest, ARunWithoutAUsableStateReplaysItsUnlock) {
  struct Case {
    const char* name;
    std::optional<json> state;  // written over the saved one; none: cut before the start button
  };
  const Case cases[] = {
      {"before its start button", std::nullopt},
      {"unreadable", json{{"freeSpins", "five"}}},
      {"out of reach", StateOf({4, 2, 1, 0, kTotalBet}, 0)},
      {"another bet", StateOf({4, 6, 1, 1, 50 * kTotalBet}, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    const int64_t start = Wallet();
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    ASSERT_NO_FATAL_FAILURE(SpinTheUnlock());
    if (c.state) {
      ASSERT_TRUE(app.Tap("Canvas/Popups/FreeSpinPopup/StartButton"));
      app.Step();
    }
    ASSERT_TRUE(RunOnDisk().is_object()) << JournalOnDisk();
    ASSERT_NO_FATAL_FAILURE(Kill([&](json& journal) {
      if (c.state) journal["freeSpinRun"]["state"] = *c.state;
    }));
    EXPECT_EQ(Wallet(), start + kUnlockWin);
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    EXPECT_FALSE(introShown);
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/Popups/FreeSpinPopup"); }, 5));
    EXPECT_FALSE(Game()->isFreeSpinEnabled);
    ASSERT_TRUE(app.Tap("Canvas/Popups/FreeSpinPopup/StartButton"));
    EXPECT_EQ(Meter().Snapshot(), (BeerMeter::State{10, 0, 1, -1, kTotalBet}));
    freeSpins = 0;
    ASSERT_TRUE(RunToResult());
    EXPECT_EQ(freeSpins, 10);
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Wallet(), start + kUnlockWin);  // blank spins, no tier
    EXPECT_TRUE(RunOnDisk().is_null()) << JournalOnDisk();
    TearDown();
    SetUp();
  }
}

// A run saved with no spin left goes straight to its end: the result popup and the meter's pay,
// once; the line wins were paid with their spins.
TEST_F(BHRunResumeTest, ARunAtZeroSpinsLeftGoesToItsEndPayOnce) {
  struct Case {
    const char* name;
    int32_t wilds, level, tier;
  } cases[] = {{"a tier reached", 6, 2, 1}, {"no tier", 2, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    ASSERT_NO_FATAL_FAILURE(Unlock());
    const int64_t meterWin =
        c.tier < 0 ? 0 : int64_t{c.level} * Meter().Tier(c.tier).jackpotMultuplier * kTotalBet;
    app.Step();
    ASSERT_NO_FATAL_FAILURE(Kill([&](json& journal) {
      journal["freeSpinRun"]["state"] = StateOf({0, c.wilds, c.level, c.tier, kTotalBet}, 300);
    }));
    const int64_t before = Wallet();

    // The meter's pay and the run's end are one write: read as the meter starts to drain, in
    // the frame of the credit.
    std::vector<json> atEndPay;
    auto draining = Game::BH::JackpotTubeController::OnEmptyTubeAnimationStarted.Add(
        [&] { atEndPay.push_back(JournalOnDisk()); });
    freeSpins = 0;
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    ASSERT_TRUE(RunToResult());
    EXPECT_EQ(freeSpins, 0);
    ASSERT_EQ(atEndPay.size(), meterWin > 0 ? 1u : 0u);
    if (meterWin > 0) {
      EXPECT_FALSE(atEndPay[0].contains("freeSpinRun")) << atEndPay[0];
      EXPECT_EQ(atEndPay[0]["balanceStep"].value("after", int64_t{-1}), before + meterWin);
    }
    RunUntil([] { return false; }, 3.5);
    EXPECT_EQ(TextAt("Canvas/Popups/CongratulationPopup/Panel/Amount"),
              CurrencyFormatter::FormatCurrency(300 + meterWin));
    EXPECT_EQ(Wallet(), before + meterWin);
    EXPECT_TRUE(RunOnDisk().is_null()) << JournalOnDisk();
    ASSERT_NO_FATAL_FAILURE(CloseResult());

    // Back in the lobby and in again: nothing more is paid.
    ASSERT_NO_FATAL_FAILURE(LeaveForTheLobby());
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    EXPECT_TRUE(introShown);
    RunUntil([] { return false; }, 5);
    EXPECT_FALSE(Shown("Canvas/Popups/CongratulationPopup"));
    EXPECT_EQ(Wallet(), before + meterWin);
    TearDown();
    SetUp();
  }
}

// A free spin killed after its stops were drawn and before its win was credited is played
// again on those stops: it lands on the same grid, its special symbols move the meter as they
// would have, and the spin, the rest of the run and the wallet come out as without the kill.
TEST_F(BHRunResumeTest, AFreeSpinCutShortAfterItsDrawIsPlayedOnTheSameStops) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool pays;
  };
  const Case cases[] = {
      {"a line win and every special symbol",
       {"HEART,DIAMOND,CLUB,SPADE,PIC5", "PIC1,PIC1,PIC1,SPADE,PIC5",
        "WILD,_1_SPIN,CLUB,LEVEL_UP,PIC5"},
       true},
      {"special symbols and no win",
       {"HEART,DIAMOND,CLUB,SPADE,PIC5", "HEART,LEVEL_UP,CLUB,SPADE,PIC5",
        "HEART,DIAMOND,WILD,_1_SPIN,PIC5"},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    struct Outcome {
      json drawn;  // the case's grid
      json grid;   // the first free spin's, as paid
      BeerMeter::State meter;
      int64_t won = 0, walletAfterSpin = 0, walletAtEnd = 0;
      int spins = 0;
    };
    // `kill`: cut the first free spin short once it has drawn, and resume the run.
    auto play = [&](bool kill) {
      Outcome out;
      SignInAsGuest();
      const int64_t start = Wallet();
      EnterBrewHaul();
      Unlock();
      const json drawn = out.drawn = CodesOf(Rows(c.rows));
      queued.push_back(Rows(c.rows));
      freeSpins = 0;
      const int paidBefore = gridsPaid;
      EXPECT_TRUE(RunUntil([&] { return freeSpins == 1; }, 5));
      // The draw is on disk before the reels stop, beside the state from before the spin.
      EXPECT_EQ(gridsPaid, paidBefore);
      EXPECT_EQ(RunOnDisk()["drawn"], json({{"grid", drawn}})) << JournalOnDisk();
      EXPECT_EQ(RunOnDisk()["state"], StateOf({10, 0, 1, -1, kTotalBet}, 0));
      if (kill) {
        Kill();
        EXPECT_EQ(Wallet(), start + kUnlockWin);
        freeSpins = 0;
        EnterBrewHaul();  // no grid queued: a new draw would stop on Blank()
      }
      std::vector<json> drawnAtCredit;
      auto paid = BHSlotGame::OnSpinStopped.Add([&] {
        if (drawnAtCredit.empty()) out.grid = PaidCodes();
        drawnAtCredit.push_back(RunOnDisk().value("drawn", json()));
      });
      PlayFreeSpins(1);
      app.Step();
      EXPECT_EQ(drawnAtCredit.size(), 1u);
      // A win goes to disk with the spin's state and no draw; no win by the frame's end.
      if (c.pays && !drawnAtCredit.empty()) {
        EXPECT_TRUE(drawnAtCredit[0].is_null()) << drawnAtCredit[0];
      }
      EXPECT_FALSE(RunOnDisk().contains("drawn")) << JournalOnDisk();
      out.meter = Meter().Snapshot();
      out.won = Game()->totalFreeSpinEarnedGC();
      out.walletAfterSpin = Wallet() - start;
      EXPECT_TRUE(RunToResult());
      out.spins = freeSpins;
      RunUntil([] { return false; }, 3.5);
      out.walletAtEnd = Wallet() - start;
      EXPECT_TRUE(RunOnDisk().is_null()) << JournalOnDisk();
      TearDown();
      SetUp();
      return out;
    };
    const Outcome whole = play(false);
    ASSERT_FALSE(HasFailure());
    ASSERT_EQ(whole.grid, whole.drawn);
    ASSERT_EQ(whole.won > 0, c.pays);
    ASSERT_EQ(whole.meter, (BeerMeter::State{10, 1, 2, -1, kTotalBet}));
    const Outcome resumed = play(true);
    EXPECT_EQ(resumed.grid, whole.grid);
    EXPECT_EQ(resumed.meter, whole.meter);
    EXPECT_EQ(resumed.won, whole.won);
    EXPECT_EQ(resumed.walletAfterSpin, whole.walletAfterSpin);
    EXPECT_EQ(resumed.spins, whole.spins);  // the cut spin is played again, once
    EXPECT_EQ(resumed.walletAtEnd, whole.walletAtEnd);
  }
}

// A draw the journal holds that does not fit the reels is ignored: the spin draws anew (here
// Blank()), from the state before it, and the run goes on.
TEST_F(BHRunResumeTest, ADrawThatDoesNotFitTheReelsIsIgnored) {
  struct Case {
    const char* name;
    std::function<void(json&)> edit;  // on the saved draw's grid
    bool replayed;
  };
  const Case cases[] = {
      {"as drawn", [](json&) {}, true},
      {"a row short", [](json& g) { g.erase(g.size() - 1); }, false},
      {"a reel over", [](json& g) { g[1].push_back(1); }, false},
      {"a code no symbol has", [](json& g) { g[2][4] = 99; }, false},
      {"the empty code", [](json& g) { g[0][2] = 0; }, false},
      {"not a grid", [](json& g) { g = "wild"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    ASSERT_NO_FATAL_FAILURE(Unlock());
    const SlotGrid wilds = BlankWith({{0, 0}, {1, 0}, {2, 0}}, Code::WILD);
    queued.push_back(wilds);
    freeSpins = 0;
    ASSERT_TRUE(RunUntil([&] { return freeSpins == 1; }, 5));
    ASSERT_TRUE(RunOnDisk().contains("drawn")) << JournalOnDisk();
    ASSERT_NO_FATAL_FAILURE(
        Kill([&](json& journal) { c.edit(journal["freeSpinRun"]["drawn"]["grid"]); }));
    ASSERT_NO_FATAL_FAILURE(EnterBrewHaul());
    json paid;
    auto stopped = BHSlotGame::OnSpinStopped.Add([&] {
      if (paid.is_null()) paid = PaidCodes();
    });
    ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(1));
    EXPECT_EQ(paid, CodesOf(c.replayed ? wilds : Blank()));
    EXPECT_EQ(Meter().Snapshot(),
              (BeerMeter::State{9, c.replayed ? 3 : 0, 1, c.replayed ? 0 : -1, kTotalBet}));
    ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(1));
    EXPECT_EQ(Meter().FreeSpinLeftCount(), 8);
    TearDown();
    SetUp();
  }
}

}  // namespace
}  // namespace BHTests
