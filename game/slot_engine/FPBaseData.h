#pragma once
#include "game/slot_engine/data/BackGroundTypeNames.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GenericPayTableScriptable.h"
#include "game/slot_engine/data/GenericReelSetupScriptable.h"
#include "game/slot_engine/data/GenericSlotSymbolCodevsName.h"
#include "game/slot_engine/data/GenericSymbolWeightScriptable.h"
#include "game/slot_engine/data/PaylinesScriptable.h"
#include "game/slot_engine/data/PlayAmountCycleData.h"
#include "game/slot_engine/data/ReelIconData.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace Game::SlotEngine {

// FiestaParade's base-game data, as the demo slot (and the slot engine's tests) play it.
struct FPBaseData {
  using FP = FiestaParadeSymbolCode;

  GenericSlotSymbolCodevsName<FP, FiestaParadeSymbolName, GlobalConstants::BackGroundType> symbols;
  GenericReelSetupScriptable<FP> reels;
  PaylinesScriptable paylines;
  PlayAmountCycleData bets;
  GenericPayTableScriptable<FP> pays;
  GenericSymbolWeightScriptable<FP> stackWeights;
  SlotConfigSO config;

  // Reads assets/slots/fp (beside the baked art, else the source tree); throws when it is bad.
  static FPBaseData Load();
  // The cell record of an authored code (STACK positions are placeholders).
  ReelIconData Icon(FP code) const;
};

}  // namespace Game::SlotEngine
