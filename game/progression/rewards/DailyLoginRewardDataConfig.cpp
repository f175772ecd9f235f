/*
 * Loads the login streak's coins per day from JSON and looks them up by day number with a linear
 * search, so a lookup does not depend on the order of the entries.
 */
#include "game/progression/rewards/DailyLoginRewardDataConfig.h"

#include "game/progression/ProgressionAssets.h"

namespace Game::Data {

std::optional<DailyLoginRewardData> DailyLoginRewardDataConfig::GetLoginRewardData(
    int32_t day) const {
  for (const auto& entry : loginRewardData)
    if (entry.day == day) return entry;
  return std::nullopt;
}

// A result of 0 can mean a missing day or a day worth 0 coins; `GetLoginRewardData` tells them
// apart.
int32_t DailyLoginRewardDataConfig::GetCoins(int32_t day) const {
  const auto entry = GetLoginRewardData(day);
  return entry ? entry->coins : 0;
}

DailyLoginRewardDataConfig DailyLoginRewardDataConfig::Load() {
  return ProgressionAssets::LoadAs<DailyLoginRewardDataConfig>("DailyLoginRewardDataConfig");
}

void from_json(const nlohmann::json& j, DailyLoginRewardDataConfig& d) {
  d.loginRewardData.clear();
  for (const auto& entry : j.at("loginRewardData"))
    d.loginRewardData.push_back({entry.at("coins").get<int32_t>(), entry.at("day").get<int32_t>()});
}

}  // namespace Game::Data
