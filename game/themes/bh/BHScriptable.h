#pragma once
#include <filesystem>

#include "game/slot_engine/data/BHFreeSpinVsJackpotScriptable.h"
#include "game/slot_engine/data/BackGroundTypeNames.h"
#include "game/slot_engine/data/BrewHaulSymbols.h"
#include "game/slot_engine/data/GenericPayTableScriptable.h"
#include "game/slot_engine/data/GenericReelSetupScriptable.h"
#include "game/slot_engine/data/GenericSlotSymbolCodevsName.h"
#include "game/slot_engine/data/PaylinesScriptable.h"
#include "game/slot_engine/data/PlayAmountCycleData.h"
#include "game/slot_engine/data/ReelIconData.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace Game::BH {

// BrewHaul's data asset and the two assets its scene refers to directly (the beer meter's tiers
// and the reels' tuning).
struct BHScriptable {
  using Code = SlotEngine::BHSymbolCode;

  SlotEngine::GenericSlotSymbolCodevsName<Code, SlotEngine::BHSymbolName,
                                          GlobalConstants::BackGroundType>
      codeVsNameData;
  SlotEngine::PaylinesScriptable paylineData;
  SlotEngine::GenericPayTableScriptable<Code> payTableData;
  SlotEngine::GenericReelSetupScriptable<Code> reelSetupData;
  SlotEngine::GenericReelSetupScriptable<Code> freeSpinReelSetupData;
  SlotEngine::PlayAmountCycleData playAmountCycleData;
  SlotEngine::BHFreeSpinVsJackpotScriptable freeSpinVsJackpotData;
  SlotEngine::SlotConfigSO slotConfig;

  // Reads assets/slots/bh under `root`; throws AssetError naming the file and the fault, or
  // std::invalid_argument for an empty bet list.
  static BHScriptable Load(const std::filesystem::path& root);
  // The slot data folder: beside the baked art, else the source tree.
  static std::filesystem::path DefaultRoot();

  // The cell record of a code: never replaceable, OriginalCode the code itself.
  SlotEngine::ReelIconData Icon(Code code) const;
};

}  // namespace Game::BH
