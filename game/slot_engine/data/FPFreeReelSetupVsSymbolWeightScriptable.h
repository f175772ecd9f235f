#pragma once
#include <vector>

#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GenericReelSetupScriptable.h"
#include "game/slot_engine/data/GenericSymbolWeightScriptable.h"

namespace Game::SlotEngine {

using FPReelSetupScriptable = GenericReelSetupScriptable<FiestaParadeSymbolCode>;
using FPWeightSymbolsScriptable = GenericSymbolWeightScriptable<FiestaParadeSymbolCode>;

// One FiestaParade free-spin option's strips and its single replacement weight table.
struct FPFreeReelSetupVsSymbolWeightData {
  FPReelSetupScriptable reelSetupScriptable;
  FPWeightSymbolsScriptable weightSymbolsScriptable;
};

// The free-spin data of every option, indexed by the selected option index (0..2 fixed, 3 + k
// the mystery outcome k).
struct FPFreeReelSetupVsSymbolWeightScriptable {
  std::vector<FPFreeReelSetupVsSymbolWeightData> freeReelSetupVsSymbolWeightData;
};

}  // namespace Game::SlotEngine
