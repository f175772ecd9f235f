#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "game/slot_engine/BaseSlotGame.h"
#include "game/slot_engine/data/BackGroundTypeNames.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GenericPayTableScriptable.h"
#include "game/slot_engine/data/GenericReelSetupScriptable.h"
#include "game/slot_engine/data/GenericSlotSymbolCodevsName.h"
#include "game/slot_engine/data/GenericSymbolWeightScriptable.h"
#include "game/slot_engine/data/PaylinesScriptable.h"
#include "game/slot_engine/data/PlayAmountCycleData.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace SlotEngineTests {

using FP = Game::SlotEngine::FiestaParadeSymbolCode;

// FiestaParade's base-game data, as the test slot plays it.
struct FPBaseData {
  Game::SlotEngine::GenericSlotSymbolCodevsName<FP, Game::SlotEngine::FiestaParadeSymbolName,
                                                Game::GlobalConstants::BackGroundType>
      symbols;
  Game::SlotEngine::GenericReelSetupScriptable<FP> reels;
  Game::SlotEngine::PaylinesScriptable paylines;
  Game::SlotEngine::PlayAmountCycleData bets;
  Game::SlotEngine::GenericPayTableScriptable<FP> pays;
  Game::SlotEngine::GenericSymbolWeightScriptable<FP> stackWeights;
  Game::SlotEngine::SlotConfigSO config;

  // Reads assets/slots/fp.
  static FPBaseData Load();
  // The cell record of an authored code (STACK positions are placeholders).
  Game::SlotEngine::ReelIconData Icon(FP code) const;
};

// A small theme game over FiestaParade's base data: draws the STACK replacement, takes the
// stake, pays lines and runs the win-tier shows, like a theme does, without a free-spin feature.
class TestSlotGame : public Game::SlotEngine::BaseSlotGame {
 public:
  FPBaseData data;
  int spinsStarted = 0;
  int gridsDelivered = 0;
  int64_t lastWin = 0;
  std::vector<Game::SlotEngine::PayLineResult<FP>> lastResults;
  Game::SlotEngine::SlotGrid lastGrid;
  std::optional<Game::SlotEngine::SlotGrid> testGrid;  // placed when baseSlotcheatMode is set
  float presentationSeconds = 0.5f;                    // symbol animation after the shows

  // Slot start: slot type, lines, first bet, strips, scatter, initial symbols, shown balance.
  void SetUpSlot();

  void StartSpin() override;
  void OnSpinCompleted(const Game::SlotEngine::SlotGrid& grid) override;
  bool CyclePayAmount() override;
  int32_t SetMaxPay() override;
  bool VerifyPayAmount() override;
  bool ValidateCurrentGC() override;

 protected:
  void OnCreate() override;

 private:
  // Draws this spin's STACK symbol into the strips' placeholder positions.
  void ReplaceStack();
};

}  // namespace SlotEngineTests
