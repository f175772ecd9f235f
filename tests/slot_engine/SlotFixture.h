/*
 * Builds a complete slot scene around a TestSlotGame and lets tests step it frame by frame without
 * a display. SetUp clears the shared engine and slot state and seeds the random numbers, and
 * BuildSlot then creates the game and its scene. Until a test has called BuildSlot, the game
 * pointer is null and Grid and Reel must not be used.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/slot_engine/AnticipationWhirlAnimationHandler.h"
#include "game/slot_engine/AutoSpinCount.h"
#include "game/slot_engine/AutoSpinSelector.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/GameTopPanelView.h"
#include "game/slot_engine/GameWinAnimationHandler.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/SlotSceneBuilder.h"
#include "game/slot_engine/SlotServices.h"
#include "tests/slot_engine/TestSlotGame.h"

namespace SlotEngineTests {

// A whole test slot over FiestaParade's base data, stepped headlessly at 60 frames a second with
// a seeded Random. Records every one-shot sound.
class SlotFixture : public ::testing::Test {
 protected:
  struct Sound {
    std::string source, clip;
  };

  void SetUp() override {
    // The engine, the services and the scatter sound keep static state, so leftovers of an earlier
    // test are cleared before anything is built.
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::ScatterSound::ResetScatterSound();
    // A fixed seed makes the drawn stops, and with them the test results, repeatable.
    engine::Random::Seed(20261223);
    sounds_ = Game::SlotEngine::SlotAudio::OnOneShot.Add(
        [this](const std::string& source, const std::string& clip, float) {
          sounds.push_back({source, clip});
        });
  }
  void TearDown() override {
    // The sound callback captures this fixture, so it is disconnected before the fixture goes
    // away.
    sounds_.Reset();
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
  }

  // Builds the slot; `coins` is the balance it starts with.
  void BuildSlot(int64_t coins = 10'000'000, Game::SlotEngine::SlotConfigSO* config = nullptr) {
    engine::SceneObject* host = engine::SceneObject::Create("Game");
    // Kept inactive while the component is added, so the cheat flag is already set when the game
    // becomes active.
    host->SetActive(false);
    game = host->AddComponent<TestSlotGame>();
    game->baseSlotcheatMode = false;
    host->SetActive(true);
    Game::SlotEngine::SlotSceneLayout layout;
    layout.config = config ? *config : game->data.config;
    scene = Game::SlotEngine::SlotSceneBuilder::Build(layout, game);
    // Set before SetUpSlot, so the slot is set up with the requested balance.
    game->totalCurrentPlayerCoins = coins;
    game->SetUpSlot();
    app.Step();
  }

  Game::SlotEngine::SlotGameController* Grid() const { return scene.controller; }
  Game::SlotEngine::SlotReelController* Reel(int i) const { return scene.controller->reels[i]; }

  // Steps until the grid has been delivered `n` more times; false after `limit` seconds.
  bool RunUntilGrids(int n, double limit = 30) {
    // Counts from the grids delivered so far, so the helper can be called again after each spin.
    const int target = game->gridsDelivered + n;
    return app.RunUntil([&] { return game->gridsDelivered >= target; }, limit);
  }

  int CountSounds(const std::string& clip) const {
    int n = 0;
    for (const Sound& s : sounds) n += s.clip == clip ? 1 : 0;
    return n;
  }

  // A grid (rows from the top) with `code` everywhere except the given cells.
  static Game::SlotEngine::SlotGrid GridOf(const FPBaseData& data, FP fill,
                                           std::vector<std::tuple<int, int, FP>> cells = {}) {
    // Three rows of five reels. Each extra cell is given as row, reel and symbol, and a later
    // entry for the same cell wins.
    Game::SlotEngine::SlotGrid grid(
        3, std::vector<Game::SlotEngine::ReelIconData>(5, data.Icon(fill)));
    for (auto [row, reel, code] : cells) grid[row][reel] = data.Icon(code);
    return grid;
  }

  engine::HeadlessBackend app{1.0 / 60.0};
  TestSlotGame* game = nullptr;
  Game::SlotEngine::SlotScene scene;
  std::vector<Sound> sounds;

 private:
  engine::Event<const std::string&, const std::string&, float>::Subscription sounds_;
};

}  // namespace SlotEngineTests
