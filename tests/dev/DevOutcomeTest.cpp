// The developer panel's outcome actions on the real slot scenes: what they force is what the
// game pays, as the simulator's evaluation of the same grid says.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scenes.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Assets.h"
#include "engine/ui/UIPointerRouter.h"
#include "game/dev/DevActions.h"
#include "game/dev/DevCommand.h"
#include "game/frame/GameSceneManager.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/themes/ThemeScenes.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "game/themes/fp/FPSlotGame.h"
#include "game/themes/fp/SelectionPopupManager.h"
#include "game/themes/fp/SlotMachineSmall.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "game/ui/ViewHandler.h"
#include "tools/slotsim/DefaultAssets.h"
#include "tools/slotsim/EvalCommand.h"
#include "tools/slotsim/Theme.h"

namespace {

using Game::Dev::DevActions;
using Game::SlotEngine::BaseSlotGame;

// A slot scene loaded as the game loads it, over managers with a guest wallet in a fresh data
// folder; stepped headless at 60 frames a second.
class DevOutcomeTest : public ::testing::Test {
 protected:
  // Much of the state here is static and outlives a test, so it is reset before anything is
  // loaded. The preferences are reloaded only after the data folder is set, or they would still
  // hold the values of the previous one.
  void SetUp() override {
    // The name depends on the process alone. Tests in one process reuse the folder in turn, which
    // is why it is wiped first.
    dir_ = std::filesystem::temp_directory_path() /
           ("lumora-dev-outcome-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Log::SetEnabled(false);
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::SlotCheats::grid.clear();
    Game::SlotEngine::SlotCheats::extra.clear();
    engine::Platform::SetDataDir(dir_);
    engine::Preferences::Reload();
    engine::Assets::SetFilesRequired(false);
    engine::PointerRouter::Install(&engine::UIPointerRouter::Instance());
    // The fixed seed makes the draws repeatable. The session test relies on it to get eight spins
    // without free spins, so another seed may need checking there.
    engine::Random::Seed(20261230);
    Game::BH::BHScene::showIntro = false;
    Game::Themes::ThemeScenes::RegisterAll();
    // Counts each stop, free spins included; Spin() and the tests wait on this count rather than
    // on fixed times.
    stopped_ = BaseSlotGame::OnSpinStopped.Add([this] { ++stops_; });
  }

  // The actions go first, while the engine and services they work with still exist. The clock is
  // reset because a test may have moved it, and the data folder is switched away before it is
  // deleted.
  void TearDown() override {
    actions_.reset();
    engine::WallClock::Reset();
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::SlotCheats::grid.clear();
    Game::SlotEngine::SlotCheats::extra.clear();
    Game::BH::BHScene::showIntro = true;
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }

  // Brings a slot up in the order the tests need: managers, wallet, scene, then the developer
  // actions.
  void Load(const std::string& scene) {
    engine::SceneObject* managers = engine::SceneObject::Create("Managers");
    // The object stays inactive until its managers are attached, so none becomes active while the
    // others are still absent.
    managers->SetActive(false);
    // The managers have to outlive the scene load further down.
    managers->DontDestroyOnLoad();
    managers->AddComponent<Game::Managers::GameSceneManager>();
    managers->AddComponent<Game::UI::ViewHandler>();
    auto* users = managers->AddComponent<Game::Managers::UserDataManager>();
    managers->AddComponent<Game::Managers::AchievmentManager>();
    managers->AddComponent<Game::Managers::AdManager>();
    managers->AddComponent<Game::Managers::AnalyticsManager>();
    managers->SetActive(true);
    Game::Modules::User::UserProgressData record;
    record.loginType = Game::GlobalConstants::LoginType::Guest;
    // The forced-grid test computes its final balance from this same figure, so the two must
    // change together.
    record.savedProgress.gc = 10'000'000;
    users->UpdateProgress(record);
    engine::Scenes::Load(scene);
    // The scene's own start (its cheat values from the command line included) is over.
    app_.RunFor(1);
    // GrillKing opens on its information page.
    if (app_.Tap("Canvas/GrillKingSlotInfoView/TapToContinue")) app_.RunFor(1);
    // Built only now because the actions work on the slot on screen, which did not exist before
    // the load.
    actions_.emplace();
    game_ = BaseSlotGame::Instance();
    ASSERT_NE(game_, nullptr);
    ASSERT_EQ(DevActions::SlotOnScreen(), scene);
  }

  // One spin from idle; true once its grid is paid and the credit has settled.
  bool Spin(int64_t* stakeTaken = nullptr) {
    // The target is fixed before the spin starts, so a stop can't slip by uncounted.
    const int target = stops_ + 1;
    const int64_t before = DevActions::Balance();
    game_->StartSpin();
    if (game_->controller) drawn_ = game_->controller->DrawnGrid();
    // Read before any frame is stepped, so the difference is the stake alone, with no win mixed
    // in.
    if (stakeTaken) *stakeTaken = before - DevActions::Balance();
    // The limit turns a spin that never stops into a false result instead of a hang.
    if (!app_.FastForwardUntil([&] { return stops_ >= target; }, 60)) return false;
    app_.RunFor(0.5);
    return true;
  }

  engine::HeadlessBackend app_{1.0 / 60};
  // Optional because it can be built only once a scene is up and must be gone before the engine is
  // reset.
  std::optional<DevActions> actions_;
  // Not owned; it belongs to the loaded scene and is stale after the engine reset in TearDown.
  BaseSlotGame* game_ = nullptr;
  Game::SlotEngine::SlotGrid drawn_;  // what the last spin was to stop on, read at its start
  int stops_ = 0;
  engine::Event<>::Subscription stopped_;
  std::filesystem::path dir_;
};

// Ties a scene to the simulator's key for the same slot. A grid is written as rows split by
// semicolons and cells split by commas, and `pays` records whether it is meant to win.
struct GridCase {
  const char* scene;
  const char* key;
  const char* grid;
  bool pays;
};

class DevForcedGridTest : public DevOutcomeTest, public ::testing::WithParamInterface<GridCase> {};

// Takes two routes to one number: the simulator evaluates the grid on its own, while the real
// scene spins it and credits the wallet. The two must agree to the coin.
TEST_P(DevForcedGridTest, TheForcedGridStopsAndPaysWhatTheSimulatorEvaluates) {
  const GridCase& c = GetParam();
  Load(c.scene);
  std::string error;
  ASSERT_TRUE(actions_->ForceGrid(c.grid, /*once=*/true, error)) << error;

  const Game::SlotEngine::SlotAssets assets(Game::Slotsim::kDefaultAssetsDir);
  const Game::Slotsim::ThemeMath math =
      Game::Slotsim::LoadThemeMath(assets, *Game::Slotsim::FindTheme(c.key));
  // Parsed with the simulator's own parser, so the reels are compared by symbol code and not by
  // text.
  const Game::Math::Grid forced = Game::Slotsim::ParseGrid(math, c.grid);
  // What `slotsim eval` prints for the grid at the slot's bet.
  std::ostringstream evaluated;
  // The bet is the one the slot has set now, since the win is only comparable at an equal bet.
  ASSERT_EQ(Game::Slotsim::RunEval({"--theme", c.key, "--grid", c.grid, "--bet",
                                    std::to_string(game_->CurrentBetAmount())},
                                   evaluated),
            0);
  const int64_t expected = nlohmann::json::parse(evaluated.str()).at("win").get<int64_t>();

  // Checks the table itself: a grid meant to lose that in fact wins would no longer test a loss.
  EXPECT_EQ(expected > 0, c.pays) << c.grid;

  int64_t stake = 0;
  ASSERT_TRUE(Spin(&stake));
  // The grid on the reels is the forced one, cell by cell.
  const auto& shown = drawn_;
  // Fatal, because the loop below indexes three rows.
  ASSERT_EQ(shown.size(), 3u);
  for (int r = 0; r < 3; ++r)
    for (int reel = 0; reel < 5; ++reel)
      EXPECT_EQ(shown[r][reel].code, forced.At(r, reel).code) << "row " << r << " reel " << reel;
  const auto rows = Game::SlotEngine::SlotCheats::GridRows(3, 5);
  EXPECT_FALSE(rows.has_value()) << "a once-forced grid is cleared after its spin";
  EXPECT_FALSE(actions_->GridForced());
  // With a stake of 500 and an evaluated win of 1,200 the wallet would have to end at 10,000,700.
  EXPECT_EQ(DevActions::Balance(), 10'000'000 - stake + expected) << c.scene << " " << c.grid;
}

// The losing grids repeat one row of five different symbols three times. Each reel then shows a
// single symbol, so no line through any rows can match from one reel to the next. The last grid
// puts a WILD among PIC2s to cover substitution. Keys repeat, so the index is added to keep names
// unique: fp0, fp1, bh2 and so on.
INSTANTIATE_TEST_SUITE_P(
    Slots, DevForcedGridTest,
    ::testing::Values(
        GridCase{"FiestaParade", "fp", "PIC1,PIC1,PIC1,S,H;S,H,D,C,S;H,D,C,S,H", true},
        GridCase{"FiestaParade", "fp", "H,D,C,S,PIC5;H,D,C,S,PIC5;H,D,C,S,PIC5", false},
        GridCase{"BrewHaul", "bh",
                 "PIC1,PIC1,PIC1,PIC1,HEART;HEART,DIAMOND,CLUB,SPADE,PIC5;"
                 "DIAMOND,CLUB,SPADE,PIC5,HEART",
                 true},
        GridCase{"BrewHaul", "bh",
                 "HEART,DIAMOND,CLUB,SPADE,PIC5;HEART,DIAMOND,CLUB,SPADE,PIC5;"
                 "HEART,DIAMOND,CLUB,SPADE,PIC5",
                 false},
        GridCase{"GrillKing", "gk", "PIC1,PIC1,PIC1,A,K;A,K,Q,J,_10;K,Q,J,_10,A", true},
        GridCase{"GrillKing", "gk", "PIC2,WILD,PIC2,PIC2,PIC2;A,K,Q,J,_10;K,Q,J,_10,A", true}),
    [](const auto& info) { return std::string(info.param.key) + std::to_string(info.index); });

// The faults are three rows that are too short, a single row, and a symbol GrillKing lacks
// although BrewHaul has it.
TEST_F(DevOutcomeTest, AGridThatIsNotTheSlotsIsRefusedAndChangesNothing) {
  Load("GrillKing");
  const struct {
    const char* grid;
    const char* fault;
  } cases[] = {{"PIC1,PIC1;A,K;Q,J", "cells a row"},
               {"PIC1,PIC1,PIC1,A,K", "rows"},
               {"HEART,PIC1,PIC1,A,K;A,K,Q,J,_10;K,Q,J,_10,A", "unknown symbol HEART"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(actions_->ForceGrid(c.grid, true, error)) << c.grid;
    EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    EXPECT_FALSE(actions_->GridForced());
    // Looks at the raw cheat value as well as the action's own answer, so a refusal that leaves a
    // grid behind is caught.
    EXPECT_TRUE(Game::SlotEngine::SlotCheats::grid.empty());
  }
}

// Follows one forced round through its whole course: the triggering spin, the start popup, the
// free spins that complete the burger, and the jackpot popup that closes the run.
TEST_F(DevOutcomeTest, AForcedBurgerEndsTheRunWithTheJackpot) {
  Load("GrillKing");
  auto* gk = dynamic_cast<Game::GK::GKSlotsGame*>(game_);
  ASSERT_NE(gk, nullptr);
  std::string error;
  ASSERT_TRUE(actions_->ForceCompleteBurger(error)) << error;
  ASSERT_TRUE(Spin());
  // The start popup's button, then every free spin of the run until it is over.
  ASSERT_TRUE(app_.FastForwardUntil(
      [&] { return app_.Tap("Canvas/Popups/FreeSpinStartPopup/Panel/StartButton"); }, 20));
  ASSERT_TRUE(app_.FastForwardUntil([&] { return gk->isFreeSpinEnabled; }, 10));
  // The run has only just begun, so codes for the burger must still be waiting for the extra reel.
  EXPECT_FALSE(actions_->ExtraReelQueue().empty());
  ASSERT_TRUE(
      app_.FastForwardUntil([&] { return gk->freeSpinData.Burger().IsBurgerComplete(); }, 600));
  // Taken once the burger is complete but before the jackpot popup is closed, so the rise measured
  // afterwards contains the jackpot.
  const int64_t beforeEnd = DevActions::Balance();
  ASSERT_TRUE(app_.FastForwardUntil(
      [&] { return app_.Tap("Canvas/Popups/JackpotPopup/Panel/BackButton"); }, 600));
  // A lower bound, because other wins of the run may be credited in the same stretch.
  EXPECT_GE(DevActions::Balance() - beforeEnd, Game::Math::BurgerFeature::kJackpotGC);
  EXPECT_GE(gk->totalFreeSpinEarnedGC(), Game::Math::BurgerFeature::kJackpotGC);
  // A forced round stays out of the session's figures, free spins and jackpot included.
  const auto& session = actions_->Session();
  EXPECT_TRUE(!session.contains("GrillKing") ||
              (session.at("GrillKing").won == 0 && session.at("GrillKing").freeSpins == 0));
}

TEST_F(DevOutcomeTest, TheExtraReelStopsOnTheQueuedCodesOneByOne) {
  Load("GrillKing");
  std::string error;
  // The refused code must not enter the queue; the collected list at the end would show it.
  EXPECT_FALSE(actions_->QueueExtraReel("HEART", error));
  EXPECT_NE(error.find("unknown symbol"), std::string::npos);
  for (const char* code : {"PIC4", "none", "PIC7"})
    ASSERT_TRUE(actions_->QueueExtraReel(code, error));
  auto* gk = dynamic_cast<Game::GK::GKSlotsGame*>(game_);
  // Scatters on the first, third and fifth reels start the free spins, during which the extra reel
  // draws from the queue.
  ASSERT_TRUE(actions_->ForceGrid(
      "SCATTER,Q,_10,PIC8,PIC5;A,K,SCATTER,J,PIC4;K,J,PIC9,PIC6,SCATTER", true, error));
  ASSERT_TRUE(Spin());
  ASSERT_TRUE(app_.FastForwardUntil(
      [&] { return app_.Tap("Canvas/Popups/FreeSpinStartPopup/Panel/StartButton"); }, 20));
  // Three free spins: the collected list follows the queue, the blank adds nothing.
  const int start = stops_;
  // One queued code is used per free spin, so three stops use up PIC4, none and PIC7, and only the
  // first and last are collected.
  ASSERT_TRUE(app_.FastForwardUntil([&] { return stops_ >= start + 3; }, 300));
  const auto collected = gk->freeSpinData.itemscollected();
  using Code = Game::SlotEngine::KingGrillSymbolCode;
  EXPECT_EQ(collected, (std::vector<int32_t>{static_cast<int32_t>(Code::PIC4),
                                             static_cast<int32_t>(Code::PIC7)}));
  EXPECT_TRUE(actions_->ExtraReelQueue().empty());
}

}  // namespace

namespace {

class DevMeterTierTest : public DevOutcomeTest, public ::testing::WithParamInterface<int> {};

// Forces a tier, plays the run to its end and compares the meter and the payout with the meter's
// own table.
TEST_P(DevMeterTierTest, TheForcedTierIsWhereTheRunsMeterEndsAndWhatItPays) {
  const int tier = GetParam();
  Load("BrewHaul");
  auto* bh = dynamic_cast<Game::BH::BHSlotGame*>(game_);
  ASSERT_NE(bh, nullptr);
  // Tiers count from zero, so the count itself is the first invalid index, which the next call
  // uses to provoke a refusal.
  ASSERT_GT(DevActions::MeterTierCount(), tier);
  std::string error;
  EXPECT_FALSE(actions_->ForceMeterTier(DevActions::MeterTierCount(), error));
  ASSERT_TRUE(actions_->ForceMeterTier(tier, error)) << error;
  ASSERT_TRUE(Spin());
  ASSERT_TRUE(app_.FastForwardUntil(
      [&] { return app_.Tap("Canvas/Popups/FreeSpinPopup/StartButton"); }, 30));
  ASSERT_TRUE(app_.FastForwardUntil(
      [&] {
        // The popup may not be found while the run is on, hence the null check. Both conditions
        // are needed so that the meter is read only when the run is over and its result is
        // showing.
        auto* popup = engine::Engine::Find("Canvas/Popups/CongratulationPopup");
        return !bh->isFreeSpinEnabled && popup && popup->ActiveInHierarchy();
      },
      900));
  const Game::Math::BeerMeter* meter = bh->jackpotTubeController->Meter();
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->CurrentTier(), tier);
  // The run must end exactly on the tier's threshold, not merely somewhere within the tier.
  EXPECT_EQ(meter->WildCount(), meter->Tier(tier).minWild);
  // The multiplier is widened before the product, which keeps the arithmetic in 64 bits. A
  // multiplier of 10 with 20 lines and a bet of 50 would give 10,000.
  EXPECT_EQ(
      bh->jackpotTubeController->GetCurrentGainedGC(),
      static_cast<int64_t>(meter->Multiplier(tier)) * bh->TotalPayLines() * bh->SpinBetAmount());
}

// Tier 3 means BrewHaul's meter must have at least four tiers.
INSTANTIATE_TEST_SUITE_P(Tiers, DevMeterTierTest, ::testing::Values(0, 3));

}  // namespace

namespace {

class DevFreeSpinOptionTest : public DevOutcomeTest, public ::testing::WithParamInterface<int> {};

// Checks that the option forced before the spin is the one the run starts with, whether it is
// chosen directly or through the mystery slot.
TEST_P(DevFreeSpinOptionTest, TheForcedOptionIsTheRunsWithItsMultiplier) {
  const int index = GetParam();
  Load("FiestaParade");
  auto* fp = dynamic_cast<Game::FP::FPSlotGame*>(game_);
  ASSERT_NE(fp, nullptr);
  const auto info = fp->fpScriptableMainData.freeSpinJackpotInfoScriptable.ToMath();
  // The names offered by the panel must match the slot's options one for one, since an option is
  // forced by its position.
  ASSERT_EQ(static_cast<int>(DevActions::FreeSpinOptionNames().size()), info.OptionCount());
  ASSERT_LT(index, info.OptionCount());
  std::string error;
  // Both ends of the range are tried, just past the last option and just before the first, and
  // neither refusal may stop the valid call that follows.
  EXPECT_FALSE(actions_->ForceFreeSpinOption(info.OptionCount(), error));
  EXPECT_FALSE(actions_->ForceFreeSpinOption(-1, error));
  ASSERT_TRUE(actions_->ForceFreeSpinOption(index, error)) << error;
  ASSERT_TRUE(Spin());
  // The player only closes the unlocked popup; the option popup chooses by itself.
  ASSERT_TRUE(app_.FastForwardUntil(
      [&] { return app_.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"); }, 30));
  ASSERT_TRUE(app_.FastForwardUntil([&] { return fp->isFreeSpinEnabled; }, 30));
  EXPECT_EQ(fp->freeSpin.currentFreespinStack, index);
  EXPECT_EQ(fp->freeSpin.currentMultiplier, info.Option(index).multiplier);
  // Options from this index on are mystery outcomes, and the small slot counts those from zero. If
  // the first were at 4, option 5 would be outcome 1.
  const int fixed = Game::Math::FPFreeSpinJackpotInfo::MysteryOptionIndex(0);
  if (index >= fixed) {
    EXPECT_EQ(fp->selectionPopup->mysterySlot->LastOutcome(), index - fixed);
  }
  EXPECT_EQ(fp->selectionPopup->cheatIndex, -1) << "used once";
  // Index 0 is valid, so only the run in progress can be the cause of the refusal.
  EXPECT_FALSE(actions_->ForceFreeSpinOption(0, error)) << "not during a run";
}

// A fixed option and a mystery outcome.
INSTANTIATE_TEST_SUITE_P(Options, DevFreeSpinOptionTest, ::testing::Values(1, 5));

struct WatchCase {
  const char* scene;
  const char* forcedGrid;  // a grid that pays
};

class DevWatchTest : public DevOutcomeTest, public ::testing::WithParamInterface<WatchCase> {};

// Plays ordinary spins, adds up the stakes independently and checks the session's figures against
// the wallet. One forced spin afterwards must leave them as they were.
TEST_P(DevWatchTest, TheSessionCountsTheDrawnSpinsAsTheWalletSawThemAndLeavesForcedOnesOut) {
  const WatchCase& c = GetParam();
  Load(c.scene);
  const int64_t start = DevActions::Balance();
  constexpr int kSpins = 8;
  int64_t staked = 0;
  for (int i = 0; i < kSpins; ++i) {
    int64_t stake = 0;
    ASSERT_TRUE(Spin(&stake));
    // A free-spin run would upset the simple sum of one stake and one round per spin, so the test
    // stops here if the draws ever change.
    ASSERT_FALSE(game_->isFreeSpinEnabled) << "the seed draws no free spins here";
    staked += stake;
  }
  const auto& session = actions_->Session();
  ASSERT_EQ(session.count(c.scene), 1u);
  // A copy, because the figures are compared again after the forced spin and a reference would
  // follow any change.
  const DevActions::SessionFigures figures = session.at(c.scene);
  EXPECT_EQ(figures.spins, kSpins);
  EXPECT_EQ(figures.staked, staked);
  // The balance moves by wins minus stakes, so adding the stakes back leaves the wins. From
  // 10,000,000 down to 9,999,500 with 800 staked means 300 won.
  EXPECT_EQ(figures.won, DevActions::Balance() - start + staked);
  EXPECT_EQ(figures.rounds, kSpins - 1) << "the last round closes with the next spin";
  EXPECT_NEAR(figures.Return(), static_cast<double>(figures.won) / staked, 1e-12);

  std::string error;
  ASSERT_TRUE(actions_->ForceGrid(c.forcedGrid, true, error)) << error;
  const int64_t beforeForced = DevActions::Balance();
  ASSERT_TRUE(Spin());
  // Dividing the total by the number of spins gives the stake of one, as the bet stays the same.
  // Ending above the balance less that stake means the forced grid paid something.
  EXPECT_GT(DevActions::Balance(), beforeForced - staked / kSpins) << "the forced grid pays";
  const DevActions::SessionFigures after = actions_->Session().at(c.scene);
  // The round count is not compared, because the round left open by the eighth spin closes when
  // the forced one begins.
  EXPECT_EQ(after.spins, figures.spins);
  EXPECT_EQ(after.staked, figures.staked);
  EXPECT_EQ(after.won, figures.won);
}

// Tests are named by scene alone, so each scene can appear only once here. The grids must be
// paying ones.
INSTANTIATE_TEST_SUITE_P(
    Slots, DevWatchTest,
    ::testing::Values(WatchCase{"FiestaParade", "PIC1,PIC1,PIC1,S,H;S,H,D,C,S;H,D,C,S,H"},
                      WatchCase{"BrewHaul",
                                "PIC1,PIC1,PIC1,PIC1,HEART;HEART,DIAMOND,CLUB,SPADE,PIC5;"
                                "DIAMOND,CLUB,SPADE,PIC5,HEART"},
                      WatchCase{"GrillKing", "PIC1,PIC1,PIC1,A,K;A,K,Q,J,_10;K,Q,J,_10,A"}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace

namespace {

// Runs the lines in order on the same actions, refused and accepted ones mixed, then checks the
// effects that remain.
TEST_F(DevOutcomeTest, ScriptLinesReachTheActionsAndSayWhyTheyRefuse) {
  Load("GrillKing");
  // "meter two" fails as a number, while "meter 1" is well formed and fails because GrillKing has
  // no such meter. The burger comes last, and the grid line before it is refused, so the grid
  // found forced at the end is the burger's.
  const struct {
    const char* line;
    bool ok;
    const char* error;  // part of it
  } cases[] = {
      {"jump", false, "unknown developer action jump"},
      {"meter two", false, "dev meter wants a tier number"},
      {"meter 1", false, "BrewHaul's"},
      {"option 0", false, "FiestaParade's"},
      {"burger now", false, "dev burger wants nothing"},
      {"grid", false, "dev grid wants rows"},
      {"grid HEART,PIC1,PIC1,A,K;A,K,Q,J,_10;K,Q,J,_10,A", false, "unknown symbol HEART"},
      {"extra PIC4", true, ""},
      {"coins 2500", true, ""},
      {"clock 3600", true, ""},
      {"burger", true, ""},
  };
  const int64_t start = DevActions::Balance();
  // The clock is compared with its offset at the start, not with zero.
  const auto offset = DevActions::ClockOffset();
  for (const auto& c : cases) {
    std::string error;
    EXPECT_EQ(Game::Dev::DevCommand::Run(*actions_, c.line, error), c.ok) << c.line;
    // An empty expected text is found in any string, so accepted lines pass this check whatever
    // the error holds.
    EXPECT_NE(error.find(c.error), std::string::npos) << c.line << ": " << error;
  }
  // No spin runs here, so the coins line is the only one that may move the balance.
  EXPECT_EQ(DevActions::Balance(), start + 2500);
  EXPECT_EQ(DevActions::ClockOffset() - offset, std::chrono::seconds(3600));
  EXPECT_TRUE(actions_->GridForced()) << "the burger starts with three scatters";
}

}  // namespace
