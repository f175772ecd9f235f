/*
 * Reads the rank prizes from a JSON asset through the from_json overloads and looks them up by
 * rank.
 */
#include "game/progression/RewardScriptable.h"

#include <stdexcept>

#include "game/progression/ProgressionAssets.h"

namespace Game::Scriptables {

// A linear scan, so the table needs no order; among duplicate ranks the first wins.
int32_t RewardScriptable::AmountFor(int32_t rank) const {
  for (const Reward& reward : rewards)
    if (reward.rank == rank) return reward.amount;
  return 0;
}

RewardScriptable RewardScriptable::Load() {
  try {
    return Data::ProgressionAssets::Load("RewardScriptable").get<RewardScriptable>();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("data asset RewardScriptable: ") + e.what());
  }
}

// at() throws on a missing key, which Load turns into a runtime_error.
void from_json(const nlohmann::json& j, Reward& r) {
  j.at("rank").get_to(r.rank);
  j.at("amount").get_to(r.amount);
}

void from_json(const nlohmann::json& j, RewardScriptable& r) {
  j.at("rewards").get_to(r.rewards);
}

}  // namespace Game::Scriptables
