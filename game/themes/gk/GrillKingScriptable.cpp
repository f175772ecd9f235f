/*
 * Gathers the theme's data into one struct and turns symbol codes into reel cells or stack
 * pictures. Load first finds the folder holding the slot data, reads the main JSON there and
 * follows the asset names in it, then adds the parts that the main JSON does not name. It checks
 * two lists before returning, so a caller gets either a complete struct or an exception.
 */
#include "game/themes/gk/GrillKingScriptable.h"

#include <filesystem>

#include "engine/ui/Assets.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::GK {

using C = KingGrillSymbolCode;

namespace {
constexpr const char* kTheme = "gk";

// The slot data sits beside the baked art, or in the source tree for a build-tree run.
std::filesystem::path SlotDataRoot() {
  const std::filesystem::path baked = engine::Assets::Directory();
  // Tries the baked folder, its parent and the source tree, in that order. A folder counts only if
  // the theme's main JSON is in it, so an art folder without slot data is passed over.
  for (const auto& candidate :
       {baked, baked.parent_path(), std::filesystem::path(LUMORA_SOURCE_ASSETS)}) {
    if (std::filesystem::exists(candidate / "slots" / kTheme / "GrillKingScriptable.json")) {
      return candidate;
    }
  }
  // With no match the source path is returned anyway, which leaves the missing file to be reported
  // when Load reads it.
  return LUMORA_SOURCE_ASSETS;
}
}  // namespace

std::string GKIngridiantsScriptable::SpriteOf(KingGrillSymbolCode code) const {
  // The first entry with the code wins; a later duplicate would never be reached.
  for (const Ingridiant& i : ingridiants) {
    if (i.code == code) return i.sprite;
  }
  return {};
}

GKIngridiantsScriptable GKIngridiantsScriptable::Default() {
  return {{{C::PIC2, "gk/stack_patty"},
           {C::PIC3, "gk/stack_bacon"},
           {C::PIC4, "gk/stack_cheese"},
           {C::PIC5, "gk/stack_egg"},
           {C::PIC6, "gk/stack_tomato"},
           {C::PIC7, "gk/stack_lettuce"},
           {C::PIC8, "gk/stack_onions"},
           {C::PIC9, "gk/stack_pickle"}}};
}

GrillKingScriptable GrillKingScriptable::Load() {
  using namespace SlotEngine;
  const SlotAssets assets(SlotDataRoot());
  const nlohmann::json main = assets.LoadJson(kTheme, "GrillKingScriptable");
  GrillKingScriptable d;
  d.codeVsNameData =
      assets.LoadReferenced<GKSlotSymbolsAndImagesScriptables>(kTheme, main, "codeVsNameData");
  d.paylineData = assets.LoadReferenced<PaylinesScriptable>(kTheme, main, "paylineData");
  d.playAmountCycleData =
      assets.LoadReferenced<PlayAmountCycleData>(kTheme, main, "playAmountCycleData");
  d.payTableData = assets.LoadReferenced<GKPayTableScriptable>(kTheme, main, "payTableData");
  d.reelSetupData = assets.LoadReferenced<GKReelSetupScriptable>(kTheme, main, "reelSetupData");
  // Appended in the order of the JSON array, so the second name listed ends up at index 1.
  // Reordering the array changes which table an index means.
  for (const auto& name : main.at("weightSymbolData")) {
    d.weightSymbolData.push_back(
        assets.Load<GKWeightSymbolsScriptable>(kTheme, name.get<std::string>()));
  }
  d.freeSpinReelSetupData =
      assets.LoadReferenced<GKReelSetupScriptable>(kTheme, main, "freeSpinReelSetupData");
  d.freeSpinExtraReelData =
      assets.LoadReferenced<GKExtraReelScriptable>(kTheme, main, "freeSpinExtraReelData");
  for (const auto& name : main.at("coinsVsSymbolPossiblityData")) {
    d.coinsVsSymbolPossiblityData.push_back(
        assets.Load<GKSymbolPossibilityVsCoinScriptable>(kTheme, name.get<std::string>()));
  }
  // The ingredient pictures come from code, not from the JSON: a new ingredient has to be added in
  // Default.
  d.ingridiantsData = GKIngridiantsScriptable::Default();
  d.freeSpinSettings = assets.Load<GKFreeSpinSettings>(kTheme, "free_spin_data");
  d.slotConfig = assets.Load<SlotConfigSO>(kTheme, "slot_config");
  // An empty bet list, or an extra reel with no strip or with several, stops the load here instead
  // of surfacing later during play.
  if (d.playAmountCycleData.playAmountCycle.empty()) {
    throw std::invalid_argument("gk: the bet list is empty");
  }
  if (d.freeSpinExtraReelData.reelSetupSymbols.size() != 1) {
    throw std::invalid_argument("gk: the extra reel needs exactly one strip");
  }
  return d;
}

SlotEngine::ReelIconData GrillKingScriptable::Icon(KingGrillSymbolCode code) const {
  const auto& entry = codeVsNameData.GetData(code);
  SlotEngine::ReelIconData icon(ToInt(code), entry.sprite, false, entry.backGroundType);
  icon.OriginalCode = ToInt(code);
  icon.isWild = entry.isWild;
  icon.fadeIcon = -1;
  return icon;
}

}  // namespace Game::GK
