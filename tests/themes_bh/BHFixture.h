#pragma once
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/themes/bh/BHScene.h"
#include "game/themes/bh/BHSlotGame.h"
#include "game/themes/bh/JackpotTubeController.h"
#include "tests/themes_common/ThemeFixture.h"

namespace BHTests {

using Code = Game::SlotEngine::BHSymbolCode;
using Game::BH::BHSlotGame;
using Game::SlotEngine::SlotGrid;

// The real BrewHaul scene stepped headlessly at 60 frames a second with a seeded Random, with a
// view registry and analytics, recording sounds, achievements, analytics events and the win
// cells animated.
class BHFixture : public ThemeTests::ThemeFixture {
 protected:
  struct Animated {
    Game::SlotEngine::ReelIconController* cell;
    Game::SlotEngine::BHSymbolName name;
    float seconds;
  };

  void SetUp() override {
    ThemeFixture::SetUp();
    engine::Log::SetEnabled(false);
    achievements.clear();
    animated.clear();
    queued.clear();
    blankFreeSpins = true;
    gridsPaid = 0;
    RecordSounds(false);
    Keep(Game::SlotEngine::SlotServices::OnAchievementUpdated.Add(
        [this](const std::string& type, int64_t) { achievements.push_back(type); }));
    Keep(BHSlotGame::OnPayLineFound.Add([this](Game::SlotEngine::ReelIconController* cell,
                                               Game::SlotEngine::BHSymbolName name, float seconds) {
      animated.push_back({cell, name, seconds});
    }));
    AddManagers();
  }

  void TearDown() override {
    startSub_.reset();
    paidSub_.reset();
    ThemeFixture::TearDown();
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

  BHSlotGame* game = nullptr;
  std::deque<SlotGrid> queued;
  bool blankFreeSpins = true;  // free spins with nothing queued stop on Blank()
  int gridsPaid = 0;
  std::vector<std::string> achievements;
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

  std::optional<engine::Event<>::Subscription> startSub_, paidSub_;
};

}  // namespace BHTests
