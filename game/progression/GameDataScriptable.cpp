/*
 * Loads the economy settings from their JSON asset, with from_json doing the field mapping that
 * Load's conversion triggers.
 */
#include "game/progression/GameDataScriptable.h"

#include <stdexcept>

#include "game/progression/ProgressionAssets.h"

namespace Game::Scriptables {

GameDataScriptable GameDataScriptable::Load() {
  try {
    return Data::ProgressionAssets::Load("GameDataScriptable").get<GameDataScriptable>();
  } catch (const nlohmann::json::exception& e) {
    // Wraps JSON errors, such as a missing key or wrong type, with the asset's name; other
    // exceptions pass through unchanged.
    throw std::runtime_error(std::string("data asset GameDataScriptable: ") + e.what());
  }
}

void from_json(const nlohmann::json& j, GameDataScriptable& d) {
  // at() throws on a missing key, which makes the field required instead of silently zero.
  j.at("defaultGC_Count").get_to(d.defaultGC_Count);
  j.at("appleGoogleSignUpReward").get_to(d.appleGoogleSignUpReward);
  j.at("replenishRewardIntervalSeconds").get_to(d.replenishRewardIntervalSeconds);
  j.at("autoReplenishRewardGCCount").get_to(d.autoReplenishRewardGCCount);
  j.at("referrelRewardGCCount").get_to(d.referrelRewardGCCount);
}

}  // namespace Game::Scriptables
