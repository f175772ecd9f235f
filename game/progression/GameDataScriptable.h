#pragma once
#include <cstdint>

#include <nlohmann/json.hpp>

namespace Game::Scriptables {

// Economy settings (data asset "GameDataScriptable").
struct GameDataScriptable {
  // GC
  int32_t defaultGC_Count = 0;          // starting balance of every new record
  int32_t appleGoogleSignUpReward = 0;  // extra coins for a new signed-in (non-guest) account
  // Replenish
  int32_t replenishRewardIntervalSeconds = 0;
  int32_t autoReplenishRewardGCCount = 0;
  // Referrel
  int32_t referrelRewardGCCount = 0;

  // The asset "GameDataScriptable"; throws std::runtime_error when it is missing or incomplete.
  static GameDataScriptable Load();
};

// Every field is required: a missing one is an authoring error.
void from_json(const nlohmann::json& j, GameDataScriptable& d);

}  // namespace Game::Scriptables
