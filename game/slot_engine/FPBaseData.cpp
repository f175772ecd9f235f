/*
 * Loads one theme's slot data into a single struct and turns a symbol code into the record a reel
 * cell displays. The root folder is found by probing for one file, and all seven data sets are
 * then read from that root.
 */
#include "game/slot_engine/FPBaseData.h"

#include <filesystem>

#include "engine/ui/Assets.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::SlotEngine {

namespace {
// The slot data sits beside the baked art, or in the source tree for a build-tree run.
std::filesystem::path SlotDataRoot() {
  const std::filesystem::path baked = engine::Assets::Directory();
  for (const auto& candidate :
       {baked, baked.parent_path(), std::filesystem::path(LUMORA_SOURCE_ASSETS)}) {
    if (std::filesystem::exists(candidate / "slots" / "fp" / "symbols.json")) return candidate;
  }
  // No candidate matched. The source root is returned anyway, so missing data shows up when Load
  // reads it rather than here.
  return LUMORA_SOURCE_ASSETS;
}
}  // namespace

FPBaseData FPBaseData::Load() {
  const SlotAssets assets(SlotDataRoot());
  FPBaseData d;
  d.symbols = assets.Load<decltype(d.symbols)>("fp", "symbols");
  d.reels = assets.Load<GenericReelSetupScriptable<FP>>("fp", "reels_base");
  d.paylines = assets.Load<PaylinesScriptable>("fp", "paylines");
  d.bets = assets.Load<PlayAmountCycleData>("fp", "bets");
  d.pays = assets.Load<GenericPayTableScriptable<FP>>("fp", "paytable");
  d.stackWeights = assets.Load<GenericSymbolWeightScriptable<FP>>("fp", "weights_stack");
  d.config = assets.Load<SlotConfigSO>("fp", "slot_config");
  return d;
}

ReelIconData FPBaseData::Icon(FP code) const {
  const auto& entry = symbols.GetData(code);
  ReelIconData icon(ToInt(code), entry.sprite, code == FP::STACK, entry.backGroundType);
  // The scatter check in SlotGameController compares this field, whereas GetSpecificIcons compares
  // code.
  icon.OriginalCode = ToInt(code);
  icon.isWild = entry.isWild;
  // CallSetIconFunction dims a cell only for the value 1, so -1 keeps it at full alpha.
  icon.fadeIcon = -1;
  return icon;
}

}  // namespace Game::SlotEngine
