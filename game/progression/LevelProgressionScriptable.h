#pragma once
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/GCWiseXPData.h"
#include "game/progression/LevelRewardData.h"

namespace Game::Data {

// The level and bet-tier tables (data asset "LevelProgressionScriptable").
struct LevelProgressionScriptable {
  std::vector<LevelRewardData> levelRewards;  // index = level; the last index is the top level
  std::vector<GCWiseXPData> gCWiseXPDatas;    // ascending goldCoin

  // The asset "LevelProgressionScriptable"; throws std::runtime_error when it is missing,
  // incomplete, or either table is empty.
  static LevelProgressionScriptable Load();
};

void from_json(const nlohmann::json& j, LevelRewardData& d);
void from_json(const nlohmann::json& j, GCWiseXPData& d);
void from_json(const nlohmann::json& j, LevelProgressionScriptable& d);

}  // namespace Game::Data
