/*
 * Sets up the demo slot's data and bet, and records its spin starts and grids for tests.
 */
#include "tests/slot_engine/TestSlotGame.h"

namespace SlotEngineTests {

void TestSlotGame::OnCreate() {
  DemoSlotGame::OnCreate();
  // An instance that is not the registered one gets no data and no subscription.
  if (Instance() != this) return;
  data = FPBaseData::Load();
  currentBetAmount = data.bets.playAmountCycle.front();
  spinStarted_ = OnSpinStarted.Add([this] { ++spinsStarted; });
}

void TestSlotGame::OnSpinCompleted(const Game::SlotEngine::SlotGrid& grid) {
  ++gridsDelivered;
  lastGrid = grid;
  DemoSlotGame::OnSpinCompleted(grid);
}

}  // namespace SlotEngineTests
