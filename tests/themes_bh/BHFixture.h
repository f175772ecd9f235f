#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "game/ui/ViewHandler.h"

namespace BHTests {

using Code = Game::SlotEngine::BHSymbolCode;
using Game::BH::BHSlotGame;
using Game::SlotEngine::SlotGrid;

// The real BrewHaul scene stepped headlessly at 60 frames a second with a seeded Random, with a
// view registry and analytics, recording sounds, achievements, analytics events and the win
// cells animated.
class BHFixture : public ::testing::Test {
 protected:
  struct Sound {
    std::string kind, source, clip;
  };
  struct Animated {
    Game::SlotEngine::ReelIconController* cell;
    Game::SlotEngine::BHSymbolName name;
    float seconds;
  };

  void SetUp() override {
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::ScatterSound::ResetScatterSound();
    Game::SlotEngine::SlotCheats::grid.clear();
    engine::Random::Seed(20261223);
    engine::Log::SetEnabled(false);
    sounds.clear();
    achievements.clear();
    events.clear();
    animated.clear();
    queued.clear();
    blankFreeSpins = true;
    gridsPaid = 0;
    Keep(Game::SlotEngine::ThemeAudio::OnRequest.Add(
        [this](const std::string& kind, const std::string& source, const std::string& clip, float) {
          sounds.push_back({kind, source, clip});
        }));
    Keep(Game::SlotEngine::SlotServices::OnAchievementUpdated.Add(
        [this](const std::string& type, int64_t) { achievements.push_back(type); }));
    Keep(Game::Managers::AnalyticsManager::OnEventTracked.Add(
        [this](const std::string& e) { events.push_back(e); }));
    Keep(BHSlotGame::OnPayLineFound.Add([this](Game::SlotEngine::ReelIconController* cell,
                                               Game::SlotEngine::BHSymbolName name, float seconds) {
      animated.push_back({cell, name, seconds});
    }));
    managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<Game::Managers::AnalyticsManager>();
    managers->AddComponent<Game::UI::ViewHandler>();
  }

  void TearDown() override {
    keep_.clear();
    startSub_.reset();
    paidSub_.reset();
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::SlotCheats::grid.clear();
    Game::BH::BHScene::showIntro = true;
  }

  // Builds the scene (no intro) with `coins` to play with and runs its first frame.
  void BuildScene(int64_t coins = 10'000'000) {
    Game::BH::BHScene::showIntro = false;
    Game::BH::BHScene::Build();
    game = Game::BH::BHScene::Game();
    ASSERT_NE(game, nullptr);
    game->totalCurrentPlayerCoins = coins;
    startSub_.emplace(BHSlotGame::OnSpinStarted.Add([this] { OnSpinStarted(); }));
    paidSub_.emplace(BHSlotGame::OnSpinStopped.Add([this] { ++gridsPaid; }));
    app.Step();
  }

  // A grid from rows of code names, "PIC1,WILD,..." from the top row down.
  SlotGrid Rows(std::vector<std::string> rows) const {
    SlotGrid grid;
    for (const std::string& row : rows) {
      std::vector<Game::SlotEngine::ReelIconData> cells;
      std::stringstream in(row);
      std::string name;
      while (std::getline(in, name, ',')) {
        cells.push_back(
            game->bhScriptableMainData.Icon(*Game::SlotEngine::EnumFromNameLoose<Code>(name)));
      }
      grid.push_back(std::move(cells));
    }
    return grid;
  }
  // No line can win: every reel shows one symbol, no two neighbours alike.
  SlotGrid Blank() const {
    return Rows({"HEART,DIAMOND,CLUB,SPADE,PIC5", "HEART,DIAMOND,CLUB,SPADE,PIC5",
                 "HEART,DIAMOND,CLUB,SPADE,PIC5"});
  }
  // A blank grid with `code` placed at (row, reel) cells.
  SlotGrid BlankWith(std::vector<std::pair<int, int>> cells, Code code) const {
    SlotGrid grid = Blank();
    for (auto [row, reel] : cells) grid[row][reel] = game->bhScriptableMainData.Icon(code);
    return grid;
  }

  // The next spins stop on these grids, in order (then on whatever the strips give).
  void Queue(SlotGrid grid) { queued.push_back(std::move(grid)); }

  // Spins once from idle on `grid` and runs until the grid has been paid.
  void SpinOn(const SlotGrid& grid) {
    game->controller->SetResultData(grid);
    const int paid = gridsPaid;
    game->StartSpin();
    ASSERT_TRUE(app.FastForwardUntil([&] { return gridsPaid > paid; }, 60));
  }

  // Base game: three scatters, the free-spin popup, its start button, the run under way.
  void EnterFreeSpins() {
    SpinOn(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCATTER));
    ASSERT_TRUE(
        app.FastForwardUntil([] { return Find("Canvas/Popups/FreeSpinPopup") != nullptr; }, 30));
    // Only the start button leads into the run.
    app.RunFor(3);
    ASSERT_TRUE(Find("Canvas/Popups/FreeSpinPopup"));
    ASSERT_FALSE(game->isFreeSpinEnabled);
    ASSERT_TRUE(app.Tap("Canvas/Popups/FreeSpinPopup/StartButton"));
    ASSERT_TRUE(game->isFreeSpinEnabled);
  }

  // Runs until the free-spin run has ended and its result popup is up.
  bool RunToResultPopup(double limit = 600) {
    return app.FastForwardUntil([] { return Find("Canvas/Popups/CongratulationPopup") != nullptr; },
                                limit);
  }

  // Keeps a subscription until the test ends.
  template <class S>
  void Keep(S sub) {
    keep_.push_back(std::make_shared<S>(std::move(sub)));
  }

  static engine::SceneObject* Find(const char* path) {
    engine::SceneObject* o = engine::Engine::Find(path);
    return o && o->ActiveInHierarchy() ? o : nullptr;
  }
  Game::BH::JackpotTubeController* Tube() const { return game->jackpotTubeController; }
  const Game::Math::BeerMeter& Meter() const { return *Tube()->Meter(); }
  int64_t TotalBet() const {
    return static_cast<int64_t>(game->totalPayLines) * game->currentBetAmount;
  }
  int CountSounds(const std::string& clip) const {
    int n = 0;
    for (const Sound& s : sounds) n += s.clip == clip;
    return n;
  }
  int CountEvents(const std::string& prefix) const {
    int n = 0;
    for (const std::string& e : events) n += e.rfind(prefix, 0) == 0;
    return n;
  }
  int CountAchievements(const std::string& type) const {
    int n = 0;
    for (const std::string& a : achievements) n += a == type;
    return n;
  }

  engine::HeadlessBackend app{1.0 / 60.0};
  engine::SceneObject* managers = nullptr;
  BHSlotGame* game = nullptr;
  std::deque<SlotGrid> queued;
  bool blankFreeSpins = true;  // free spins with nothing queued stop on Blank()
  int gridsPaid = 0;
  std::vector<Sound> sounds;
  std::vector<std::string> achievements;
  std::vector<std::string> events;
  std::vector<Animated> animated;

 private:
  void OnSpinStarted() {
    if (queued.empty()) {
      if (blankFreeSpins && game->isFreeSpinEnabled) game->controller->SetResultData(Blank());
      return;
    }
    game->controller->SetResultData(queued.front());
    queued.pop_front();
  }

  std::vector<std::shared_ptr<void>> keep_;
  std::optional<engine::Event<>::Subscription> startSub_, paidSub_;
};

}  // namespace BHTests
