#pragma once
#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/ReelIconController.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/common/ThemeWinPresentation.h"
#include "game/themes/fp/FPScene.h"
#include "game/themes/fp/FPSlotGame.h"
#include "tests/themes_common/ThemeFixture.h"

namespace FPTests {

using Code = Game::SlotEngine::FiestaParadeSymbolCode;
using Game::FP::FPSlotGame;
using Game::SlotEngine::SlotGrid;

// The FiestaParade slot stepped headlessly at 60 frames a second with a seeded Random, with a
// view registry and analytics, recording sounds, achievements, analytics events, log lines and
// the win cells animated.
class FPFixture : public ThemeTests::ThemeFixture {
 protected:
  struct Animated {
    Game::SlotEngine::ReelIconController* cell;
    Game::SlotEngine::FiestaParadeSymbolName name;
    float seconds;
  };

  void SetUp() override {
    ThemeFixture::SetUp();
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel, std::string_view l) { lines.emplace_back(l); });
    RecordSounds(true);
    Keep(Game::SlotEngine::SlotServices::OnAchievementUpdated.Add(
        [this](const std::string& type, int64_t) { achievements.push_back(type); }));
    Keep(FPSlotGame::OnPayLineFound.Add([this](Game::SlotEngine::ReelIconController* cell,
                                               Game::SlotEngine::FiestaParadeSymbolName name,
                                               float seconds) {
      animated.push_back({cell, name, seconds});
    }));
    AddManagers();
  }

  void TearDown() override {
    ThemeFixture::TearDown();
    engine::Log::SetSink({});
  }

  // Builds the slot with `coins` and runs its first frame.
  void BuildSlot(int64_t coins = 10'000'000) {
    built = Game::FP::FPScene::BuildSlot(coins);
    game = built.game;
    ASSERT_NE(game, nullptr);
    ASSERT_NE(built.slot.root, nullptr);
    Keep(FPSlotGame::OnSpinStarted.Add([this] { ++spinsStarted; }));
    Keep(FPSlotGame::OnSpinStopped.Add([this] { ++gridsPaid; }));
    Keep(FPSlotGame::OnEarnedGC.Add([this](int64_t v) { earned.push_back(v); }));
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
        cells.push_back(game->IconOf(*Game::SlotEngine::EnumFromNameLoose<Code>(name)));
      }
      grid.push_back(std::move(cells));
    }
    return grid;
  }
  // No line can win: every reel shows one symbol, no two neighbours alike.
  SlotGrid Blank() const { return Rows({kBlankRow, kBlankRow, kBlankRow}); }
  // A blank grid with `code` at the (row, reel) cells.
  SlotGrid BlankWith(std::vector<std::pair<int, int>> cells, Code code) const {
    SlotGrid grid = Blank();
    for (auto [row, reel] : cells) grid[row][reel] = game->IconOf(code);
    return grid;
  }
  // A blank grid whose middle row is `row`.
  SlotGrid MiddleRow(const std::string& row) const { return Rows({kBlankRow, row, kBlankRow}); }

  // Spins once on `grid` and runs until the grid has been paid.
  void SpinOn(const SlotGrid& grid) {
    game->controller->SetResultData(grid);
    const int paid = gridsPaid;
    game->StartSpin();
    ASSERT_TRUE(app.FastForwardUntil([&] { return gridsPaid > paid; }, 60));
  }

  // The result on the middle payline, if any.
  const FPSlotGame::Result* MiddleLine() const {
    for (const auto& r : game->spinResults) {
      if (r.payLine.size() >= 3 && r.payLine[0] == 1 && r.payLine[1] == 1 && r.payLine[2] == 1)
        return &r;
    }
    return nullptr;
  }

  static engine::SceneObject* Find(const std::string& path) { return engine::Engine::Find(path); }
  static bool Active(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  static std::string TextOf(const std::string& path) {
    engine::SceneObject* o = Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : "";
  }
  int CountSound(const std::string& clip) const {
    int n = 0;
    for (const auto& s : sounds) n += s.clip == clip && s.kind != "Stop" ? 1 : 0;
    return n;
  }
  int CountEvent(const std::string& e) const {
    int n = 0;
    for (const auto& x : events) n += x == e ? 1 : 0;
    return n;
  }
  int CountLine(const std::string& l) const {
    int n = 0;
    for (const auto& x : lines) n += x == l ? 1 : 0;
    return n;
  }

  // Base game: three scatters, 6 s later the unlocked popup, its button, the choice of option
  // `option` (0..2), 3 s later the run under way.
  void EnterFreeSpins(int option) {
    SpinOn(BlankWith({{0, 0}, {0, 2}, {0, 4}}, Code::SCAT));
    ASSERT_TRUE(
        app.FastForwardUntil([] { return Active("Canvas/FreeSpinUnlockedPopup/Panel"); }, 30));
    app.RunFor(0.6);
    ASSERT_TRUE(app.Tap("Canvas/FreeSpinUnlockedPopup/Panel/CloseButton"));
    ASSERT_TRUE(app.FastForwardUntil([] { return Active("Canvas/SelectionPopup/Root"); }, 10));
    ASSERT_TRUE(app.Tap("Canvas/SelectionPopup/Root/Option" + std::to_string(option)));
    ASSERT_TRUE(app.FastForwardUntil([&] { return game->isFreeSpinEnabled; }, 20));
  }

  static constexpr const char* kBlankRow = "H,D,C,S,PIC5";

  Game::FP::FPScene::Built built;
  FPSlotGame* game = nullptr;
  std::vector<std::string> achievements;
  std::vector<std::string> lines;
  std::vector<Animated> animated;
  std::vector<int64_t> earned;
  int spinsStarted = 0;
  int gridsPaid = 0;
};

}  // namespace FPTests
