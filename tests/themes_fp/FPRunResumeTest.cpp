#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameManagers.h"
#include "game/scenes/GameScenes.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/ui/CurrencyFormatter.h"
#include "tests/scenes/ScenesFixture.h"

namespace FPTests {
namespace {

using Code = Game::SlotEngine::FiestaParadeSymbolCode;
using Game::FP::FPSlotGame;
using Game::SlotEngine::SlotGrid;

// How a run is cut short before its end: the player leaves the slot for the lobby, or the
// process dies (nothing more is written) and the game starts again.
enum class Cut { Leave, Kill };

// A guest plays FiestaParade from the lobby into a free-spin run; the run is cut short and the
// slot entered again.
class FPRunResumeTest : public lumora::test::ScenesFixture {
 protected:
  static constexpr const char* kCard = "Canvas/SlotView/FiestaParade/PlayButton";
  static constexpr const char* kBlank = "H,D,C,S,PIC5";
  static constexpr const char* kWinRow = "PIC3,PIC3,PIC3,PIC3,PIC3";
  static constexpr int64_t kLineWin = 3750;  // what kWinRow pays at the first bet
  static constexpr int kOption = 1;

  void SetUp() override {
    ScenesFixture::SetUp();
    Game::Scenes::GameScenes::RegisterAll();
  }

  static bool Shown(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    if (!o || !o->ActiveInHierarchy()) return false;
    auto* canvas = o->GetComponent<engine::Canvas>();
    return !canvas || canvas->Enabled();
  }
  static std::string TextOf(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "";
  }
  static int64_t Wallet() {
    return Game::Managers::UserDataManager::Instance()->LocalUserData()->savedProgress.gc;
  }
  // The wallet journal's free-spin run as written (null when none).
  static nlohmann::json RunOnDisk() {
    const auto text = engine::Files::ReadAll(engine::Platform::DataDir() /
                                             Game::Managers::UserDataManager::journalFileName);
    if (!text) return nullptr;
    const auto journal = nlohmann::json::parse(*text, nullptr, false);
    return journal.is_object() && journal.contains("freeSpinRun") ? journal["freeSpinRun"]
                                                                  : nlohmann::json();
  }
  void Wait(double seconds) {
    RunUntil([] { return false; }, seconds);
  }

  SlotGrid Rows(std::initializer_list<const char*> rows) const {
    SlotGrid grid;
    for (const char* row : rows) {
      std::vector<Game::SlotEngine::ReelIconData> cells;
      const std::string text = row;
      size_t start = 0;
      while (true) {
        const size_t comma = text.find(',', start);
        cells.push_back(game->IconOf(
            *Game::SlotEngine::EnumFromNameLoose<Code>(text.substr(start, comma - start))));
        if (comma == std::string::npos) break;
        start = comma + 1;
      }
      grid.push_back(std::move(cells));
    }
    return grid;
  }
  SlotGrid Spin(bool win) const { return Rows({kBlank, win ? kWinRow : kBlank, kBlank}); }
  int32_t Multiplier() const {
    return game->fpScriptableMainData.freeSpinJackpotInfoScriptable.freeGameOptions[kOption]
        .multiplier;
  }

  // Opens the slot from the lobby; the intro, when it shows, is tapped away.
  void OpenSlot(bool passIntro) {
    ASSERT_TRUE(RunUntil([this] { return app.Tap(kCard); }, 5));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "FiestaParade"; }, 20));
    app.Step();
    game = dynamic_cast<FPSlotGame*>(Game::SlotEngine::BaseSlotGame::Instance());
    ASSERT_NE(game, nullptr);
    if (!passIntro) return;
    Wait(0.5);
    ASSERT_TRUE(Shown("Canvas/FPIntroView"));
    ASSERT_TRUE(app.Tap("Canvas/FPIntroView/ContinueButton"));
    ASSERT_TRUE(RunUntil([] { return !Shown("Canvas/FPIntroView"); }, 3));
  }

  // Three scatters, the unlocked popup's button; the selection is left open.
  void UnlockRun() {
    game->controller->SetResultData(Rows({"SCAT,D,SCAT,S,SCAT", kBlank, kBlank}));
    ASSERT_TRUE(app.Tap("Canvas/ControlPanel/SpinButton"));
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinUnlockedPopup/Panel"); }, 20));
    Wait(0.6);
    ASSERT_TRUE(app.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"));
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/SelectionPopup/Root"); }, 5));
  }
  void ChooseOption() {
    ASSERT_TRUE(app.Tap("Canvas/SelectionPopup/Root/Option" + std::to_string(kOption)));
    ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 15));
  }

  // A new guest's first run, from the lobby to its option chosen.
  void StartRun() {
    ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
    ASSERT_NO_FATAL_FAILURE(OpenSlot(true));
    ASSERT_NO_FATAL_FAILURE(UnlockRun());
    ASSERT_NO_FATAL_FAILURE(ChooseOption());
  }

  // Lets the free spins play by themselves on `grids` in turn, until `paid` of them have been
  // paid (the run may go on).
  void PlayFreeSpins(const std::vector<SlotGrid>& grids) {
    size_t fed = 0;
    size_t paid = 0;
    auto sub = Game::SlotEngine::BaseSlotGame::OnSpinStopped.Add([&] { ++paid; });
    ASSERT_TRUE(RunUntil(
        [&] {
          if (fed == paid && fed < grids.size() && !game->isSpinning &&
              game->controller->reels[0]->fixData.empty())
            game->controller->SetResultData(grids[fed++]);
          return paid == grids.size();
        },
        30.0 * grids.size()))
        << paid << " of " << grids.size() << " free spins paid";
  }

  // Cuts the run short as `cut` says and comes back to the lobby; after a kill, `onDisk` runs
  // before the next start.
  void CutShort(Cut cut, const std::function<void()>& onDisk = {}) {
    if (cut == Cut::Leave) {
      engine::Scenes::Load("Menu");
      ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 10));
      return;
    }
    // Nothing runs after the kill; the next start signs in silently from the same folder.
    engine::Engine::Reset();
    engine::Http::WaitIdle();
    engine::MainThread::Drain();
    Game::Scenes::GameManagers::Reset();
    game = nullptr;
    if (onDisk) onDisk();
    Game::Scenes::GameScenes::RegisterAll();
    engine::Scenes::Load("Init");
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 30));
    // The lobby says where the run waits.
    ASSERT_TRUE(RunUntil([] { return !TextOf("Canvas/CommonPopup/Box/Body").empty(); }, 5));
    EXPECT_NE(TextOf("Canvas/CommonPopup/Box/Body").find("open Fiesta Parade"), std::string::npos)
        << TextOf("Canvas/CommonPopup/Box/Body");
    ASSERT_TRUE(app.Tap("Canvas/CommonPopup/Box/PositiveButton"));
    Wait(0.5);
  }

  static std::vector<std::vector<int32_t>> Codes(const SlotGrid& grid) {
    std::vector<std::vector<int32_t>> codes;
    for (const auto& row : grid) {
      codes.emplace_back();
      for (const auto& cell : row) codes.back().push_back(cell.code);
    }
    return codes;
  }

  // Starts the next free spin on `grid` and waits until its stops are in the journal.
  void StartFreeSpinOn(const SlotGrid& grid) {
    ASSERT_TRUE(RunUntil([&] { return !game->isSpinning; }, 30));
    game->controller->SetResultData(grid);
    ASSERT_TRUE(RunUntil([] { return RunOnDisk().contains("drawn"); }, 10)) << RunOnDisk();
  }

  // Waits for the resumed run's first free spin to be paid; its landed grid.
  std::vector<std::vector<int32_t>> ReplayedSpin() {
    bool paid = false;
    auto sub = Game::SlotEngine::BaseSlotGame::OnSpinStopped.Add([&] { paid = true; });
    EXPECT_TRUE(RunUntil([&] { return paid; }, 30)) << "the resumed run's spin was paid";
    return Codes(game->currentIcons);
  }

  FPSlotGame* game = nullptr;
};

class FPRunCutTest : public FPRunResumeTest, public ::testing::WithParamInterface<Cut> {};

// Three free spins paid (two wins), the run cut short, the slot entered again: the run goes on
// from its seventh spin at its bet, option and total, pays the rest and ends once.
TEST_P(FPRunCutTest, ARunCutShortResumesWhereItsLastPaidSpinLeftIt) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(OpenSlot(true));
  // The run plays at a bet above the one a new scene starts with.
  const int32_t firstBet = game->CurrentBetAmount();
  game->CyclePayAmount();
  const int32_t bet = game->CurrentBetAmount();
  ASSERT_GT(bet, firstBet);
  const int64_t lineWin = kLineWin * bet / firstBet;
  ASSERT_NO_FATAL_FAILURE(UnlockRun());
  ASSERT_NO_FATAL_FAILURE(ChooseOption());
  const int64_t m = Multiplier();
  ASSERT_GT(m, 1);
  const int64_t atStart = Wallet();
  ASSERT_NO_FATAL_FAILURE(PlayFreeSpins({Spin(true), Spin(false), Spin(true)}));
  EXPECT_EQ(Wallet(), atStart + 2 * lineWin * m);

  ASSERT_NO_FATAL_FAILURE(CutShort(GetParam()));
  EXPECT_EQ(Wallet(), atStart + 2 * lineWin * m) << "nothing paid twice or lost";
  ASSERT_NO_FATAL_FAILURE(OpenSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  Wait(0.5);
  EXPECT_FALSE(Shown("Canvas/FPIntroView")) << "the run resumes without the intro";
  EXPECT_FALSE(Shown("Canvas/SelectionPopup/Root"));
  EXPECT_EQ(game->freeSpin.freeSpinLeft, 7);
  EXPECT_EQ(game->freeSpin.currentFreespinStack, kOption);
  EXPECT_EQ(game->freeSpin.currentMultiplier, m);
  EXPECT_EQ(game->freeSpin.totalSpinCountOfFreeSpin, 4);
  EXPECT_EQ(game->totalFreeSpinEarnedGC(), 2 * lineWin * m);
  EXPECT_EQ(game->SpinBetAmount(), bet);
  EXPECT_EQ(TextOf("Canvas/AllWins/Text"), "All WINS\nx" + std::to_string(m));
  EXPECT_TRUE(Shown("Canvas/AllWins"));
  EXPECT_EQ(TextOf("Canvas/ControlPanel/FreeSpinCounter/Value"), "7");
  const auto& strips = game->fpScriptableMainData.freeReelSetupVsSymbolWeightScriptable
                           .freeReelSetupVsSymbolWeightData[kOption]
                           .reelSetupScriptable.reelSetupSymbols;
  EXPECT_EQ(game->controller->reelSetupIcons[0].size(), strips[0].symbols.size());

  // The seven left play by themselves; one more win.
  std::vector<SlotGrid> rest(7, Spin(false));
  rest[2] = Spin(true);
  ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(rest));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinEndedPopup/Panel"); }, 10));
  EXPECT_EQ(TextOf("Canvas/FreeSpinEndedPopup/Panel/Amount"),
            Game::Utility::CurrencyFormatter::FormatCurrency(3 * lineWin * m));
  EXPECT_EQ(Wallet(), atStart + 3 * lineWin * m);
  EXPECT_TRUE(RunOnDisk().is_null()) << RunOnDisk();
  Wait(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinEndedPopup/Panel/CloseButton"));
  ASSERT_TRUE(RunUntil([&] { return !game->controller || !Shown("Canvas/AllWins"); }, 3));
  Wait(1);
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_EQ(Wallet(), atStart + 3 * lineWin * m);
}

INSTANTIATE_TEST_SUITE_P(Cuts, FPRunCutTest, ::testing::Values(Cut::Leave, Cut::Kill),
                         [](const auto& info) {
                           return info.param == Cut::Leave ? std::string("Left")
                                                           : std::string("Killed");
                         });

// A run's state the next start finds on disk, where the slot has no run to go on from.
struct UnbegunCase {
  const char* name;
  std::optional<nlohmann::json> state;  // written over the run's state; none: as the kill left it
};

class FPRunNotBegunTest : public FPRunResumeTest,
                          public ::testing::WithParamInterface<UnbegunCase> {};

// Killed while the option is chosen, the run has not begun: its unlock plays again and the run
// then starts with its ten spins. A damaged record is owed the same run, so it goes the same way.
TEST_P(FPRunNotBegunTest, ARunWithoutAStateToGoOnFromReplaysItsUnlock) {
  ASSERT_NO_FATAL_FAILURE(SignInAsGuest());
  ASSERT_NO_FATAL_FAILURE(OpenSlot(true));
  ASSERT_NO_FATAL_FAILURE(UnlockRun());
  ASSERT_TRUE(RunOnDisk().is_object());
  EXPECT_EQ(RunOnDisk()["state"], "") << RunOnDisk();
  const int64_t before = Wallet();

  ASSERT_NO_FATAL_FAILURE(CutShort(Cut::Kill, [this] {
    if (!GetParam().state) return;
    const auto file = dir_ / Game::Managers::UserDataManager::journalFileName;
    nlohmann::json journal = nlohmann::json::parse(*engine::Files::ReadAll(file));
    journal["freeSpinRun"]["state"] = *GetParam().state;
    ASSERT_TRUE(engine::Files::WriteAtomic(file, journal.dump()));
  }));
  EXPECT_EQ(Wallet(), before);
  ASSERT_NO_FATAL_FAILURE(OpenSlot(false));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinUnlockedPopup/Panel"); }, 3));
  EXPECT_FALSE(Shown("Canvas/FPIntroView"));
  app.Tap("Canvas/ControlPanel/SpinButton");
  Wait(0.6);
  EXPECT_FALSE(game->isSpinning) << "the base game does not spin under the unlock";
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/SelectionPopup/Root"); }, 5));
  ASSERT_NO_FATAL_FAILURE(ChooseOption());
  EXPECT_EQ(game->freeSpin.freeSpinLeft, 10);
  EXPECT_EQ(game->freeSpin.currentFreespinStack, kOption);
  ASSERT_TRUE(RunUntil([] { return RunOnDisk().value("state", nlohmann::json()).is_object(); }, 1));
  EXPECT_EQ(RunOnDisk()["state"].value("freeSpinLeft", -1), 10) << RunOnDisk();

  ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(std::vector<SlotGrid>(10, Spin(false))));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinEndedPopup/Panel"); }, 10));
  EXPECT_TRUE(RunOnDisk().is_null());
  EXPECT_EQ(Wallet(), before);
}

INSTANTIATE_TEST_SUITE_P(
    States, FPRunNotBegunTest,
    ::testing::Values(UnbegunCase{"AsKilled", std::nullopt},
                      UnbegunCase{"NotARecord", nlohmann::json("x5 left")},
                      UnbegunCase{"MoreSpinsLeftThanARunWins", nlohmann::json{{"option", 2},
                                                                              {"freeSpinLeft", 500},
                                                                              {"multiplier", 5},
                                                                              {"spinCount", 2},
                                                                              {"total", 0}}},
                      UnbegunCase{"OptionOutOfRange", nlohmann::json{{"option", 1e30},
                                                                     {"freeSpinLeft", 5},
                                                                     {"multiplier", 5},
                                                                     {"spinCount", 6},
                                                                     {"total", 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Killed after the last spin was paid, before the end popup: the slot goes straight to the end
// popup with the run's total, pays nothing more, and a later visit shows no run.
TEST_F(FPRunResumeTest, ARunKilledAfterItsLastSpinGoesStraightToItsEndOnce) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  const int64_t m = Multiplier();
  std::vector<SlotGrid> grids(10, Spin(false));
  grids.back() = Spin(true);
  ASSERT_NO_FATAL_FAILURE(PlayFreeSpins(grids));
  EXPECT_FALSE(Shown("Canvas/FreeSpinEndedPopup/Panel"));
  ASSERT_EQ(RunOnDisk()["state"].value("freeSpinLeft", -1), 0) << RunOnDisk();
  const int64_t paid = Wallet();

  ASSERT_NO_FATAL_FAILURE(CutShort(Cut::Kill));
  ASSERT_NO_FATAL_FAILURE(OpenSlot(false));
  ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinEndedPopup/Panel"); }, 2));
  EXPECT_EQ(TextOf("Canvas/FreeSpinEndedPopup/Panel/Amount"),
            Game::Utility::CurrencyFormatter::FormatCurrency(kLineWin * m));
  EXPECT_FALSE(game->isSpinning) << "no spin is played past the run's end";
  Wait(0.6);
  ASSERT_TRUE(app.Tap("Canvas/FreeSpinEndedPopup/Panel/CloseButton"));
  Wait(1.5);
  EXPECT_EQ(Wallet(), paid);
  EXPECT_TRUE(RunOnDisk().is_null()) << RunOnDisk();

  ASSERT_NO_FATAL_FAILURE(CutShort(Cut::Leave));
  ASSERT_NO_FATAL_FAILURE(OpenSlot(true));
  Wait(1);
  EXPECT_FALSE(Shown("Canvas/FreeSpinEndedPopup/Panel"));
  EXPECT_FALSE(game->isFreeSpinEnabled);
  EXPECT_EQ(Wallet(), paid);
}

// The journal written with a free spin's win holds the run as it stands after that spin: a
// retrigger's ten spins included, though they are added after the win is paid.
TEST_F(FPRunResumeTest, TheRunWrittenWithAFreeSpinsWinIsTheStateAfterThatSpin) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  struct Case {
    const char* name;
    SlotGrid grid;
    int32_t leftAfter;
  };
  const Case cases[] = {
      {"LineWin", Spin(true), 9},
      {"RetriggerWithALineWin", Rows({"SCAT,D,SCAT,S,SCAT", kWinRow, kBlank}), 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int64_t before = Wallet();
    nlohmann::json written;
    int64_t creditedTo = -1;
    auto sub =
        Game::SlotEngine::BaseSlotGame::OnUserTotalGCUpdated.Add([&](int64_t, int64_t, bool) {
          if (!written.is_null() || Wallet() == before) return;
          written = RunOnDisk();
          creditedTo = Wallet();
        });
    ASSERT_NO_FATAL_FAILURE(PlayFreeSpins({c.grid}));
    ASSERT_TRUE(RunUntil([&] { return game->freeSpin.freeSpinLeft == c.leftAfter; }, 10));
    ASSERT_TRUE(written.is_object()) << "the win was credited";
    EXPECT_GT(creditedTo, before);
    const nlohmann::json& state = written["state"];
    EXPECT_EQ(state.value("freeSpinLeft", -1), c.leftAfter) << written;
    EXPECT_EQ(state.value("spinCount", -1), game->freeSpin.totalSpinCountOfFreeSpin) << written;
    EXPECT_EQ(state.value("total", int64_t{-1}), game->freeSpin.totalFreeSpinEarnedGC) << written;
    EXPECT_EQ(state.value("option", -1), kOption) << written;
  }
}

// A free spin killed after its stops were drawn, before its win was credited.
struct DrawnCase {
  const char* name;
  std::vector<const char*> rows;
  bool killInRetriggerPopup;  // else while the reels turn
  int32_t leftBeforeIt;       // the saved state the run resumes from
  int32_t leftAfterIt;
};

void PrintTo(const DrawnCase& c, std::ostream* os) {
  *os << c.name;
}

class FPDrawnSpinTest : public FPRunResumeTest, public ::testing::WithParamInterface<DrawnCase> {};

// The grid is played once to its end, then drawn again and killed: the resumed run plays that
// spin on the same stops, pays what the first play paid, and counts it once. A retrigger killed
// during its popup comes back.
TEST_P(FPDrawnSpinTest, AFreeSpinKilledAfterItsDrawLandsOnTheSameStopsWhenResumed) {
  const DrawnCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(StartRun());
  const SlotGrid grid = Rows({c.rows[0], c.rows[1], c.rows[2]});
  const auto codes = Codes(grid);

  const int64_t beforeFirst = Wallet();
  nlohmann::json atCredit;
  {
    auto sub =
        Game::SlotEngine::BaseSlotGame::OnUserTotalGCUpdated.Add([&](int64_t, int64_t, bool) {
          if (atCredit.is_null() && Wallet() != beforeFirst) atCredit = RunOnDisk();
        });
    ASSERT_NO_FATAL_FAILURE(PlayFreeSpins({grid}));
  }
  const int64_t win = Wallet() - beforeFirst;
  ASSERT_GT(win, 0);
  ASSERT_TRUE(atCredit.is_object());
  EXPECT_FALSE(atCredit.contains("drawn")) << "the credit replaces the draw: " << atCredit;
  ASSERT_TRUE(RunUntil([&] { return game->freeSpin.freeSpinLeft == c.leftBeforeIt; }, 10));

  ASSERT_NO_FATAL_FAILURE(StartFreeSpinOn(grid));
  EXPECT_EQ(RunOnDisk()["drawn"]["grid"], nlohmann::json(codes)) << RunOnDisk();
  if (c.killInRetriggerPopup) {
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinRetriggerPopup/Panel"); }, 15));
    EXPECT_TRUE(RunOnDisk().contains("drawn")) << RunOnDisk();
  } else {
    ASSERT_TRUE(game->isSpinning);
  }
  const int64_t beforeKill = Wallet();
  ASSERT_EQ(beforeKill, beforeFirst + win) << "the killed spin was not credited";

  ASSERT_NO_FATAL_FAILURE(CutShort(Cut::Kill));
  EXPECT_EQ(Wallet(), beforeKill);
  ASSERT_NO_FATAL_FAILURE(OpenSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  EXPECT_EQ(game->freeSpin.freeSpinLeft, c.leftBeforeIt);
  if (c.killInRetriggerPopup) {
    ASSERT_TRUE(RunUntil([] { return Shown("Canvas/FreeSpinRetriggerPopup/Panel"); }, 15))
        << "the retrigger comes back";
    EXPECT_EQ(Wallet(), beforeKill);
  }
  const auto landed = ReplayedSpin();
  for (size_t r = 0; r < codes.size(); ++r) {
    for (size_t i = 0; i < codes[r].size(); ++i) {
      ASSERT_LT(r, landed.size());
      ASSERT_LT(i, landed[r].size());
      EXPECT_EQ(landed[r][i], codes[r][i]) << "row " << r << ", reel " << i;
    }
  }
  EXPECT_EQ(Wallet(), beforeKill + win);
  ASSERT_TRUE(RunUntil([&] { return game->freeSpin.freeSpinLeft == c.leftAfterIt; }, 10))
      << game->freeSpin.freeSpinLeft;
  EXPECT_FALSE(RunOnDisk().contains("drawn")) << RunOnDisk();
  EXPECT_EQ(RunOnDisk()["state"].value("freeSpinLeft", -1), c.leftAfterIt) << RunOnDisk();
}

INSTANTIATE_TEST_SUITE_P(
    Kills, FPDrawnSpinTest,
    ::testing::Values(DrawnCase{"LineWinWhileTheReelsTurn",
                                {"H,D,C,S,PIC5", "PIC3,PIC3,PIC3,PIC3,PIC3", "H,D,C,S,PIC5"},
                                false,
                                9,
                                8},
                      DrawnCase{"RetriggerInItsPopup",
                                {"SCAT,D,SCAT,S,SCAT", "PIC3,PIC3,PIC3,PIC3,PIC3", "H,D,C,S,PIC5"},
                                true,
                                19,
                                28}),
    [](const auto& info) { return std::string(info.param.name); });

// What the journal holds as the killed spin's draw, where it is not one these reels can land.
struct DamagedDrawCase {
  const char* name;
  nlohmann::json drawn;
};

void PrintTo(const DamagedDrawCase& c, std::ostream* os) {
  *os << c.name;
}

class FPDamagedDrawTest : public FPRunResumeTest,
                          public ::testing::WithParamInterface<DamagedDrawCase> {};

// A draw that does not fit is ignored with a log line: the spin draws anew and is counted once.
// Each draw is mostly scatters, so a part of it landing shows as a row of them.
TEST_P(FPDamagedDrawTest, ADrawThatDoesNotFitIsIgnoredAndTheSpinDrawsAnew) {
  ASSERT_NO_FATAL_FAILURE(StartRun());
  ASSERT_NO_FATAL_FAILURE(StartFreeSpinOn(Spin(false)));
  ASSERT_NO_FATAL_FAILURE(CutShort(Cut::Kill, [this] {
    const auto file = dir_ / Game::Managers::UserDataManager::journalFileName;
    nlohmann::json journal = nlohmann::json::parse(*engine::Files::ReadAll(file));
    journal["freeSpinRun"]["drawn"] = GetParam().drawn;
    ASSERT_TRUE(engine::Files::WriteAtomic(file, journal.dump()));
  }));
  ASSERT_NO_FATAL_FAILURE(OpenSlot(false));
  ASSERT_TRUE(RunUntil([&] { return game->isFreeSpinEnabled; }, 2));
  const auto landed = ReplayedSpin();
  const int32_t scat = static_cast<int32_t>(Code::SCAT);
  for (const auto& row : landed) {
    EXPECT_FALSE(std::all_of(row.begin(), row.end(), [&](int32_t code) { return code == scat; }));
    EXPECT_EQ(std::count(row.begin(), row.end(), static_cast<int32_t>(Code::STACK)), 0);
  }
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& l) {
                            return l.find("unreadable free-spin draw") != std::string::npos;
                          }),
            1);
  // Counted once; a new draw may retrigger.
  const int32_t left = game->freeSpin.freeSpinLeft;
  EXPECT_TRUE(left == 9 || left == 19) << left;
}

const std::vector<int32_t> kScatters(5, 11);

INSTANTIATE_TEST_SUITE_P(
    Draws, FPDamagedDrawTest,
    ::testing::Values(
        DamagedDrawCase{"NotARecord", "SCAT"},
        DamagedDrawCase{"TwoRows", {{"grid", {kScatters, kScatters}}}},
        DamagedDrawCase{"FourRows", {{"grid", {kScatters, kScatters, kScatters, kScatters}}}},
        DamagedDrawCase{"AShortRow",
                        {{"grid", {kScatters, std::vector<int32_t>(4, 11), kScatters}}}},
        DamagedDrawCase{
            "UnknownCode",
            {{"grid", {kScatters, std::vector<int32_t>{11, 11, 99, 11, 11}, kScatters}}}},
        DamagedDrawCase{
            "ThePlaceholder",
            {{"grid", {kScatters, std::vector<int32_t>{11, 11, 0, 11, 11}, kScatters}}}},
        DamagedDrawCase{"CodeOutOfRange",
                        {{"grid", {kScatters, nlohmann::json{11, 11, 1e30, 11, 11}, kScatters}}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace FPTests
