#pragma once
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotReelController.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/themes/gk/GKScene.h"
#include "game/themes/gk/GKSlotsGame.h"
#include "tests/themes_common/ThemeFixture.h"

namespace GKTests {

using Code = Game::SlotEngine::KingGrillSymbolCode;
using Game::GK::GKSlotsGame;
using Game::SlotEngine::BaseSlotGame;

// Rows of codes from "A,K,Q,J,_10;...": rows from the top, cells by name.
inline std::vector<std::vector<Code>> RowsOf(const std::string& text) {
  std::vector<std::vector<Code>> rows;
  std::stringstream all(text);
  std::string row;
  while (std::getline(all, row, ';')) {
    std::vector<Code> codes;
    std::stringstream cells(row);
    std::string cell;
    while (std::getline(cells, cell, ',')) {
      const auto code = Game::SlotEngine::EnumFromNameLoose<Code>(cell);
      EXPECT_TRUE(code.has_value()) << cell;
      codes.push_back(code.value_or(Code::none));
    }
    rows.push_back(std::move(codes));
  }
  return rows;
}

// The GrillKing scene built as the game builds it, stepped headlessly at 60 frames a second
// with a seeded Random; records the sounds asked for, the achievements and the analytics events.
class GKFixture : public ThemeTests::ThemeFixture {
 protected:
  void SetUp() override {
    ThemeFixture::SetUp();
    RecordSounds(true);
    Keep(Game::SlotEngine::SlotServices::OnAchievementUpdated.Add(
        [this](const std::string& type, int64_t n) {
          achievements.push_back({type, n});
        }));
    Keep(BaseSlotGame::OnSpinStopped.Add([this] { ++evaluations; }));
  }

  // Builds the scene; `closeInfo` taps the information page away.
  void BuildScene(int64_t coins = 10'000'000, bool closeInfo = true) {
    Game::GK::GKScene::Build();
    game = dynamic_cast<GKSlotsGame*>(BaseSlotGame::Instance());
    ASSERT_NE(game, nullptr);
    game->totalCurrentPlayerCoins = coins;
    app.Step();
    if (closeInfo) {
      ASSERT_TRUE(app.Tap("Canvas/GrillKingSlotInfoView/TapToContinue"));
      auto* page =
          engine::Engine::Find("Canvas/GrillKingSlotInfoView")->GetComponent<engine::Canvas>();
      ASSERT_TRUE(app.RunUntil([&] { return !page->Enabled(); }, 5));
    }
  }

  // A fresh scene, as if the player came back to the slot.
  void Rebuild(int64_t coins = 10'000'000) {
    engine::Engine::Reset();
    Game::SlotEngine::ScatterSound::ResetScatterSound();
    sounds.clear();
    achievements.clear();
    BuildScene(coins);
  }

  static std::vector<std::vector<Code>> Rows(const std::string& text) { return RowsOf(text); }

  // The next spins stop on `rows`.
  void Force(const std::string& rows) {
    game->baseSlotcheatMode = true;
    game->stopPaylineAt = Rows(rows);
  }

  // Spins and steps until the grid has been evaluated; false after `limit` seconds.
  bool SpinAndEvaluate(double limit = 30) {
    const int target = evaluations + 1;
    game->StartSpin();
    return app.FastForwardUntil([&] { return evaluations >= target; }, limit);
  }

  int Count(const std::string& clip) const {
    int n = 0;
    for (const Sound& s : sounds) n += s.clip == clip ? 1 : 0;
    return n;
  }
  int64_t Achieved(const std::string& type) const {
    int64_t n = 0;
    for (const auto& [t, k] : achievements) n += t == type ? k : 0;
    return n;
  }
  // The paid result on payline `line` (-1: the scatter), or null.
  const Game::Math::LineResult* ResultOnLine(int line) const {
    for (const auto& r : game->MathResults()) {
      if (r.line == line) return &r;
    }
    return nullptr;
  }

  GKSlotsGame* game = nullptr;
  std::vector<std::pair<std::string, int64_t>> achievements;
  int evaluations = 0;

  // No line but the middle row's can form on this grid's reels 0 to 2: each column's symbols
  // differ from its neighbours'. The middle cells of reels 0 to 3 are the ones a test sets.
  static std::string Grid(const std::string& m0, const std::string& m1, const std::string& m2,
                          const std::string& m3, const std::string& m4 = "PIC4") {
    return "A,Q,_10,PIC8,PIC5;" + m0 + "," + m1 + "," + m2 + "," + m3 + "," + m4 +
           ";K,J,PIC9,PIC6,PIC3";
  }
};

}  // namespace GKTests
