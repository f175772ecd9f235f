/*
 * Fills the non-template slot records from JSON, each overload being picked by the record type
 * when a caller asks for j.get. Fields are read with at(), so a missing key throws instead of
 * leaving a default. A throw can leave a record half filled, which does no harm in
 * SlotAssets::Load, where the record is discarded and the error becomes an AssetError naming the
 * file.
 */
#include "game/slot_engine/data/SlotDataJson.h"

namespace Game::SlotEngine {
namespace {
// Keeps the authored order and checks no values; an empty array gives an empty list.
std::vector<WildMultiplierData> ReadMultipliers(const nlohmann::json& j) {
  std::vector<WildMultiplierData> list;
  for (const auto& e : j) {
    list.push_back({e.at("totalWilds").get<int32_t>(), e.at("multiplier").get<int32_t>()});
  }
  return list;
}
}  // namespace

void from_json(const nlohmann::json& j, FPFreeReelSetupVsSymbolWeightScriptable& a) {
  // Cleared first because the loop appends, so reading into a filled record replaces its options.
  a.freeReelSetupVsSymbolWeightData.clear();
  for (const auto& e : j.at("freeReelSetupVsSymbolWeightData")) {
    FPFreeReelSetupVsSymbolWeightData d;
    // Each nested get hands the inline object to the reader of that type, so an error inside it
    // stops the whole record.
    d.reelSetupScriptable = e.at("reelSetupScriptable").get<FPReelSetupScriptable>();
    d.weightSymbolsScriptable = e.at("weightSymbolsScriptable").get<FPWeightSymbolsScriptable>();
    a.freeReelSetupVsSymbolWeightData.push_back(std::move(d));
  }
}

void from_json(const nlohmann::json& j, FPFreeSpinJackpotInfoScriptable& a) {
  a.freeGameOptions = ReadMultipliers(j.at("freeGameOptions"));
  a.mysteryOptions = ReadMultipliers(j.at("mysteryOptions"));
}

void from_json(const nlohmann::json& j, BHFreeSpinVsJackpotScriptable& a) {
  a.FreeSpinVsJackpotData.clear();
  for (const auto& e : j.at("FreeSpinVsJackpotData")) {
    a.FreeSpinVsJackpotData.push_back({e.at("minWild").get<int32_t>(),
                                       e.at("maxWild").get<int32_t>(),
                                       e.at("jackpotMultuplier").get<int32_t>()});
  }
}

void from_json(const nlohmann::json& j, GKFreeSpinSettings& a) {
  a.totalItemCount = j.at("totalItemCount").get<int32_t>();
  a.freeSpinReward.clear();
  for (const auto& e : j.at("freeSpinReward")) {
    a.freeSpinReward.push_back({e.at("itemsCollectCount").get<int32_t>(),
                                e.at("rewardFreeSpinIncreament").get<int32_t>(),
                                e.at("wildX").get<int32_t>()});
  }
}

void from_json(const nlohmann::json& j, PaylinesScriptable& a) {
  // The text must be stored before parsing, since ParsePaylines reads input and overwrites
  // payLinesList.
  a.input = j.at("input").get<std::string>();
  a.ParsePaylines();
}

void from_json(const nlohmann::json& j, PlayAmountCycleData& a) {
  a.playAmountCycle = j.at("playAmountCycle").get<std::vector<int32_t>>();
}

void from_json(const nlohmann::json& j, SlotConfigSO& a) {
  a.SPEED = j.at("SPEED").get<float>();
  a.MARGINE_Y = j.at("MARGINE_Y").get<float>();
  a.SPIN_TIME = j.at("SPIN_TIME").get<float>();
  a.TIME_BW_REELS = j.at("TIME_BW_REELS").get<float>();
  a.MIN_REQUIRED_BALANCE = j.at("MIN_REQUIRED_BALANCE").get<double>();
  a.autoSpinCount = j.at("autoSpinCount").get<std::vector<int32_t>>();
}

}  // namespace Game::SlotEngine
