#pragma once
// The data assets of the daily rewards: coins per login-streak day, and the chest (coins per ad
// watched) of each day's ad allowance.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Data {

struct DailyLoginRewardData {
  int32_t coins = 0;
  int32_t day = 0;
};

// Data asset "DailyLoginRewardDataConfig": one entry per streak day, in row order.
struct DailyLoginRewardDataConfig {
  std::vector<DailyLoginRewardData> loginRewardData;

  // The first entry of `day`, or nothing.
  std::optional<DailyLoginRewardData> GetLoginRewardData(int32_t day) const;
  // That entry's coins (0 without one).
  int32_t GetCoins(int32_t day) const;
  // The asset; throws std::runtime_error when missing or malformed.
  static DailyLoginRewardDataConfig Load();
};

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

// Data asset "DailyADRewardDataConfig".
struct DailyADRewardDataConfig {
  std::vector<DailyAdRewardData> adRewardData;
  std::vector<ChestRewardData> chestData;  // at most one per chest type

  // The chest of `day`'s type, or nothing (a data error). `day` must have an entry.
  std::optional<ChestRewardData> GetReward(int32_t day) const;
  static DailyADRewardDataConfig Load();
};

void from_json(const nlohmann::json& j, DailyLoginRewardDataConfig& d);
void from_json(const nlohmann::json& j, DailyADRewardDataConfig& d);

}  // namespace Game::Data
