#pragma once
#include "engine/core/Event.h"
#include "game/slot_engine/DemoSlotGame.h"
#include "game/slot_engine/FPBaseData.h"
#include "game/slot_engine/SlotGrid.h"

namespace SlotEngineTests {

using FP = Game::SlotEngine::FiestaParadeSymbolCode;
using Game::SlotEngine::FPBaseData;

// The demo slot over FiestaParade's base data (draws the STACK replacement, takes the stake,
// pays lines, runs the win-tier shows, no free-spin feature), counting what the tests read.
class TestSlotGame : public Game::SlotEngine::DemoSlotGame {
 public:
  TestSlotGame() { presentationSeconds = 0.5f; }

  int spinsStarted = 0;
  int gridsDelivered = 0;
  Game::SlotEngine::SlotGrid lastGrid;

  void OnSpinCompleted(const Game::SlotEngine::SlotGrid& grid) override;

 protected:
  void OnCreate() override;

 private:
  engine::Event<>::Subscription spinStarted_;
};

}  // namespace SlotEngineTests
