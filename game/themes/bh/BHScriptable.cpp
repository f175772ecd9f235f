/*
 * Loads the theme's JSON tables into one bundle and turns symbol codes into reel cell records.
 * Load reads the main asset first, because six of the tables are reached through references inside
 * it, while the free-spin jackpot tiers and the slot config are loaded by their own file names.
 */
#include "game/themes/bh/BHScriptable.h"

#include <stdexcept>

#include "engine/ui/Assets.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::BH {

using namespace SlotEngine;

std::filesystem::path BHScriptable::DefaultRoot() {
  const std::filesystem::path baked = engine::Assets::Directory();
  for (const auto& candidate :
       {baked, baked.parent_path(), std::filesystem::path(LUMORA_SOURCE_ASSETS)}) {
    if (std::filesystem::exists(candidate / "slots" / "bh" / "BHScriptable.json")) return candidate;
  }
  // Returned without an existence check, so when no candidate holds the main asset the failure
  // surfaces in Load, not here.
  return LUMORA_SOURCE_ASSETS;
}

BHScriptable BHScriptable::Load(const std::filesystem::path& root) {
  const SlotAssets assets(root);
  const auto main = assets.LoadJson("bh", "BHScriptable");
  BHScriptable d;
  d.codeVsNameData =
      assets.LoadReferenced<decltype(d.codeVsNameData)>("bh", main, "codeVsNameData");
  d.paylineData = assets.LoadReferenced<PaylinesScriptable>("bh", main, "paylineData");
  d.payTableData =
      assets.LoadReferenced<GenericPayTableScriptable<Code>>("bh", main, "payTableData");
  d.reelSetupData =
      assets.LoadReferenced<GenericReelSetupScriptable<Code>>("bh", main, "reelSetupData");
  d.freeSpinReelSetupData =
      assets.LoadReferenced<GenericReelSetupScriptable<Code>>("bh", main, "freeSpinReelSetupData");
  d.playAmountCycleData =
      assets.LoadReferenced<PlayAmountCycleData>("bh", main, "playAmountCycleData");
  d.freeSpinVsJackpotData = assets.Load<BHFreeSpinVsJackpotScriptable>("bh", "free_spin_jackpot");
  d.slotConfig = assets.Load<SlotConfigSO>("bh", "slot_config");
  // BHSlotGame takes element 0 of this list as its starting bet without checking the size, so an
  // empty list has to be stopped here.
  if (d.playAmountCycleData.playAmountCycle.empty()) {
    throw std::invalid_argument("bh: the bet list is empty");
  }
  return d;
}

ReelIconData BHScriptable::Icon(Code code) const {
  const auto& entry = codeVsNameData.GetData(code);
  ReelIconData icon(ToInt(code), entry.sprite, false, entry.backGroundType);
  icon.OriginalCode = ToInt(code);
  icon.isWild = entry.isWild;
  icon.fadeIcon = -1;
  return icon;
}

}  // namespace Game::BH
