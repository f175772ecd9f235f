#pragma once
#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace Game::Scriptables {

// One rank's prize on a closed week's leaderboard.
struct Reward {
  int32_t rank = 0;  // 1-based
  int32_t amount = 0;
};

// The weekly leaderboard's prizes by rank (data asset "RewardScriptable"); the backend pays by
// the same table.
struct RewardScriptable {
  std::vector<Reward> rewards;

  // The prize of `rank`, 0 when the rank wins nothing.
  int32_t AmountFor(int32_t rank) const;

  // The asset "RewardScriptable"; throws std::runtime_error when it is missing or broken.
  static RewardScriptable Load();
};

void from_json(const nlohmann::json& j, Reward& r);
void from_json(const nlohmann::json& j, RewardScriptable& r);

}  // namespace Game::Scriptables
