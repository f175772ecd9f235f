#pragma once
#include <string>
#include <vector>

#include "game/slot_engine/data/BackGroundTypeNames.h"
#include "game/slot_engine/data/GKFreeSpinSettings.h"
#include "game/slot_engine/data/GenericPayTableScriptable.h"
#include "game/slot_engine/data/GenericReelSetupScriptable.h"
#include "game/slot_engine/data/GenericSlotSymbolCodevsName.h"
#include "game/slot_engine/data/GenericSymbolPossibilityScriptable.h"
#include "game/slot_engine/data/GenericSymbolWeightScriptable.h"
#include "game/slot_engine/data/GrillKingSymbols.h"
#include "game/slot_engine/data/PaylinesScriptable.h"
#include "game/slot_engine/data/PlayAmountCycleData.h"
#include "game/slot_engine/data/ReelIconData.h"
#include "game/slot_engine/data/SlotConfigSO.h"

namespace Game::GK {

using KingGrillSymbolCode = SlotEngine::KingGrillSymbolCode;
using KingGrillSymbolName = SlotEngine::KingGrillSymbolName;
using GKSlotSymbolsAndImagesScriptables =
    SlotEngine::GenericSlotSymbolCodevsName<KingGrillSymbolCode, KingGrillSymbolName,
                                            GlobalConstants::BackGroundType>;
using GKPayTableScriptable = SlotEngine::GenericPayTableScriptable<KingGrillSymbolCode>;
using GKReelSetupScriptable = SlotEngine::GenericReelSetupScriptable<KingGrillSymbolCode>;
using GKExtraReelScriptable = SlotEngine::GenericReelSetupScriptable<KingGrillSymbolCode>;
using GKWeightSymbolsScriptable = SlotEngine::GenericSymbolWeightScriptable<KingGrillSymbolCode>;
using GKSymbolPossibilityVsCoinScriptable =
    SlotEngine::GenericSymbolPossibilityScriptable<KingGrillSymbolCode>;

// The burger stack's picture of each ingredient code.
struct GKIngridiantsScriptable {
  struct Ingridiant {
    KingGrillSymbolCode code;
    std::string sprite;
  };
  std::vector<Ingridiant> ingridiants;

  // The stack sprite of `code`; empty for a code that is no ingredient.
  std::string SpriteOf(KingGrillSymbolCode code) const;
  // GrillKing's ingredients and their baked stack pictures.
  static GKIngridiantsScriptable Default();
};

// GrillKing's data assets (assets/slots/gk): symbols, lines, bets, pays, base and free-spin
// strips, the mystery weights, the extra reel with its fries odds and the burger's settings.
struct GrillKingScriptable {
  GKSlotSymbolsAndImagesScriptables codeVsNameData;
  SlotEngine::PaylinesScriptable paylineData;
  SlotEngine::PlayAmountCycleData playAmountCycleData;
  GKPayTableScriptable payTableData;
  GKReelSetupScriptable reelSetupData;
  std::vector<GKWeightSymbolsScriptable> weightSymbolData;
  GKReelSetupScriptable freeSpinReelSetupData;
  GKExtraReelScriptable freeSpinExtraReelData;
  std::vector<GKSymbolPossibilityVsCoinScriptable> coinsVsSymbolPossiblityData;
  GKIngridiantsScriptable ingridiantsData;
  // Not referenced by the theme asset: the burger's totalItemCount and reward table.
  SlotEngine::GKFreeSpinSettings freeSpinSettings;
  SlotEngine::SlotConfigSO slotConfig;

  // Reads assets/slots/gk (beside the baked art, else the source tree); throws
  // SlotEngine::AssetError or std::invalid_argument naming the fault.
  static GrillKingScriptable Load();

  // A cell of `code` as the symbol table draws it: its sprite, background and wild value,
  // OriginalCode the code itself, not replaceable, fadeIcon -1.
  SlotEngine::ReelIconData Icon(KingGrillSymbolCode code) const;
};

}  // namespace Game::GK
