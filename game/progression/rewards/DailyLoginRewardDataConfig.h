#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Data {

struct DailyLoginRewardData {
  int32_t coins = 0;
  int32_t day = 0;
};

// Data asset "DailyLoginRewardDataConfig": the coins of each login-streak day, one entry per
// day in row order.
struct DailyLoginRewardDataConfig {
  std::vector<DailyLoginRewardData> loginRewardData;

  // The first entry of `day`, or nothing.
  std::optional<DailyLoginRewardData> GetLoginRewardData(int32_t day) const;
  // That entry's coins (0 without one).
  int32_t GetCoins(int32_t day) const;
  // The asset; throws std::runtime_error when missing or malformed.
  static DailyLoginRewardDataConfig Load();
};

void from_json(const nlohmann::json& j, DailyLoginRewardDataConfig& d);

}  // namespace Game::Data
