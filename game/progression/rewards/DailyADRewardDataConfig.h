#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Data {

enum class RewardChestType : int32_t { BigChest = 0, MegaChest = 1, EpicChest = 2 };

struct ChestRewardData {
  RewardChestType chest = RewardChestType::BigChest;
  int32_t rewardValue = 0;  // coins per ad watched
  std::string chestSprite;
};

struct DailyAdRewardData {
  int32_t day = 0;
  RewardChestType chestType = RewardChestType::BigChest;
};

// Data asset "DailyADRewardDataConfig": the chest of each day of the ad allowance, and the
// coins per ad watched of each chest.
struct DailyADRewardDataConfig {
  std::vector<DailyAdRewardData> adRewardData;
  std::vector<ChestRewardData> chestData;  // at most one per chest type

  // The chest of `day`'s type, or nothing (a data error). `day` must have an entry.
  std::optional<ChestRewardData> GetReward(int32_t day) const;
  // The asset; throws std::runtime_error when missing or malformed.
  static DailyADRewardDataConfig Load();
};

void from_json(const nlohmann::json& j, DailyADRewardDataConfig& d);

}  // namespace Game::Data
