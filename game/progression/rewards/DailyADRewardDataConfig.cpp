/*
 * Turns the ad reward asset's JSON into two lists, one mapping days to chest types and one mapping
 * chest types to coins and a sprite. A reward lookup joins them: day to type, then type to chest.
 * A bad chest name throws while loading, so lookups work on known types.
 */
#include "game/progression/rewards/DailyADRewardDataConfig.h"

#include <stdexcept>

#include "game/progression/ProgressionAssets.h"

namespace Game::Data {

namespace {

RewardChestType ChestFromName(const std::string& name) {
  if (name == "BigChest") return RewardChestType::BigChest;
  if (name == "MegaChest") return RewardChestType::MegaChest;
  if (name == "EpicChest") return RewardChestType::EpicChest;
  throw std::runtime_error("unknown chest type " + name);
}

}  // namespace

// The first entry for the day decides. If its type has no chest, the search ends there and later
// entries of the same day are not tried.
std::optional<ChestRewardData> DailyADRewardDataConfig::GetReward(int32_t day) const {
  for (const auto& entry : adRewardData) {
    if (entry.day != day) continue;
    for (const auto& chest : chestData)
      if (chest.chest == entry.chestType) return chest;
    return std::nullopt;
  }
  return std::nullopt;
}

DailyADRewardDataConfig DailyADRewardDataConfig::Load() {
  return ProgressionAssets::LoadAs<DailyADRewardDataConfig>("DailyADRewardDataConfig");
}

void from_json(const nlohmann::json& j, DailyADRewardDataConfig& d) {
  d.adRewardData.clear();
  d.chestData.clear();
  for (const auto& entry : j.at("adRewardData"))
    d.adRewardData.push_back(
        {entry.at("day").get<int32_t>(), ChestFromName(entry.at("chestType").get<std::string>())});
  for (const auto& entry : j.at("chestData")) {
    // One chest per type at most (three types).
    if (d.chestData.size() == 3) break;
    // `chestSprite` may be absent and then stays empty, while a missing `chest` or `rewardValue`
    // throws.
    d.chestData.push_back({ChestFromName(entry.at("chest").get<std::string>()),
                           entry.at("rewardValue").get<int32_t>(), entry.value("chestSprite", "")});
  }
}

}  // namespace Game::Data
