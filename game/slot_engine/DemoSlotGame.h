#pragma once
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

namespace Game::SlotEngine {

// The demo scene's game: FiestaParade's base data played through the base class, the way a
// theme game does, without the free-spin feature.
class DemoSlotGame : public BaseSlotGame {
 public:
  using FP = FiestaParadeSymbolCode;

  GenericSlotSymbolCodevsName<FP, FiestaParadeSymbolName, GlobalConstants::BackGroundType> symbols;
  GenericReelSetupScriptable<FP> reels;
  PaylinesScriptable paylines;
  PlayAmountCycleData bets;
  GenericPayTableScriptable<FP> pays;
  GenericSymbolWeightScriptable<FP> stackWeights;
  SlotConfigSO config;

  // Reads the data of assets/slots/fp; false when it is missing.
  bool LoadData();
  // Slot start: type, lines, first bet, strips, scatter, initial symbols, shown balance.
  void SetUpSlot();

  void StartSpin() override;
  void OnSpinCompleted(const SlotGrid& grid) override;
  bool CyclePayAmount() override;
  int32_t SetMaxPay() override;
  bool VerifyPayAmount() override;
  bool ValidateCurrentGC() override;

 private:
  ReelIconData Icon(FP code) const;
  // Draws this spin's STACK symbol into the strips' placeholder positions.
  void ReplaceStack();
};

}  // namespace Game::SlotEngine
