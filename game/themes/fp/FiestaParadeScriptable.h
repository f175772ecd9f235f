#pragma once
#include <vector>

#include "game/slot_engine/data/BackGroundTypeNames.h"
#include "game/slot_engine/data/FPFreeReelSetupVsSymbolWeightScriptable.h"
#include "game/slot_engine/data/FPFreeSpinJackpotInfoScriptable.h"
#include "game/slot_engine/data/FiestaParadeSymbols.h"
#include "game/slot_engine/data/GenericPayTableScriptable.h"
#include "game/slot_engine/data/GenericSlotSymbolCodevsName.h"
#include "game/slot_engine/data/PaylinesScriptable.h"
#include "game/slot_engine/data/PlayAmountCycleData.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace Game::FP {

using FPSlotSymbolsAndImagesScriptables =
    SlotEngine::GenericSlotSymbolCodevsName<SlotEngine::FiestaParadeSymbolCode,
                                            SlotEngine::FiestaParadeSymbolName,
                                            GlobalConstants::BackGroundType>;
using FPPayTableScriptable =
    SlotEngine::GenericPayTableScriptable<SlotEngine::FiestaParadeSymbolCode>;

// FiestaParade's theme data: symbols, lines, bets, pays, base strips and replacement weights,
// and the free-spin options' strips, weights and multipliers.
struct FiestaParadeScriptable {
  FPSlotSymbolsAndImagesScriptables codeVsNameData;
  SlotEngine::PaylinesScriptable paylineData;
  SlotEngine::PlayAmountCycleData playAmountCycleData;
  FPPayTableScriptable payTableData;
  SlotEngine::FPReelSetupScriptable reelSetupData;
  std::vector<SlotEngine::FPWeightSymbolsScriptable> weightSymbolData;
  SlotEngine::FPFreeReelSetupVsSymbolWeightScriptable freeReelSetupVsSymbolWeightScriptable;
  SlotEngine::FPFreeSpinJackpotInfoScriptable freeSpinJackpotInfoScriptable;
  SlotEngine::SlotConfigSO slotConfig;  // reel timing of the grid

  // Reads assets/slots/fp/FiestaParadeScriptable.json and the assets it names (beside the
  // baked art, else the source tree); throws SlotEngine::AssetError when one is bad.
  static FiestaParadeScriptable Load();
};

}  // namespace Game::FP
