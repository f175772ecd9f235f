/*
 * Builds the theme's complete data set from JSON in one pass. Load() first picks a root folder,
 * then reads the main asset once and uses it as an index: most members are loaded through a
 * reference held in one of its fields, the weight tables through a list of names. The slot config
 * is the exception, since its name is fixed here and does not come from the main asset.
 */
#include "game/themes/fp/FiestaParadeScriptable.h"

#include <filesystem>

#include "engine/ui/Assets.h"
#include "game/slot_engine/data/SlotAssets.h"
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::FP {

namespace {
std::filesystem::path SlotDataRoot() {
  const std::filesystem::path baked = engine::Assets::Directory();
  // The first candidate that holds the main JSON wins. With a baked path of /app/assets the search
  // tries /app/assets, then /app, then the source tree.
  for (const auto& candidate :
       {baked, baked.parent_path(), std::filesystem::path(LUMORA_SOURCE_ASSETS)}) {
    if (std::filesystem::exists(candidate / "slots" / "fp" / "FiestaParadeScriptable.json"))
      return candidate;
  }
  return LUMORA_SOURCE_ASSETS;
}
}  // namespace

FiestaParadeScriptable FiestaParadeScriptable::Load() {
  using namespace SlotEngine;
  const SlotAssets assets(SlotDataRoot());
  const nlohmann::json main = assets.LoadJson("fp", "FiestaParadeScriptable");
  FiestaParadeScriptable d;
  d.codeVsNameData =
      assets.LoadReferenced<FPSlotSymbolsAndImagesScriptables>("fp", main, "codeVsNameData");
  d.paylineData = assets.LoadReferenced<PaylinesScriptable>("fp", main, "paylineData");
  d.playAmountCycleData =
      assets.LoadReferenced<PlayAmountCycleData>("fp", main, "playAmountCycleData");
  d.payTableData = assets.LoadReferenced<FPPayTableScriptable>("fp", main, "payTableData");
  d.reelSetupData = assets.LoadReferenced<FPReelSetupScriptable>("fp", main, "reelSetupData");
  // This field is a list, not one reference, so it is checked here: a missing field and a
  // non-array both stop the load before the loop.
  const auto weights = main.find("weightSymbolData");
  if (weights == main.end() || !weights->is_array())
    throw AssetError("fp: no weightSymbolData list");
  for (const auto& name : *weights) {
    // The order of the names is kept, so index i here is entry i of the JSON list.
    d.weightSymbolData.push_back(
        assets.Load<FPWeightSymbolsScriptable>("fp", name.get<std::string>()));
  }
  d.freeReelSetupVsSymbolWeightScriptable =
      assets.LoadReferenced<FPFreeReelSetupVsSymbolWeightScriptable>(
          "fp", main, "freeReelSetupVsSymbolWeightScriptable");
  d.freeSpinJackpotInfoScriptable = assets.LoadReferenced<FPFreeSpinJackpotInfoScriptable>(
      "fp", main, "freeSpinJackpotInfoScriptable");
  d.slotConfig = assets.Load<SlotConfigSO>("fp", "slot_config");
  return d;
}

}  // namespace Game::FP
