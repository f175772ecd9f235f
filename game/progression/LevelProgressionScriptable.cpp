/*
 * Turns the progression JSON asset into typed tables. Load takes the parsed document from
 * ProgressionAssets and converts it through the from_json overloads, which nlohmann::json finds by
 * argument-dependent lookup. They read keys with at(), so a missing key stops the load instead of
 * leaving a default.
 */
#include "game/progression/LevelProgressionScriptable.h"

#include <stdexcept>

#include "game/progression/ProgressionAssets.h"

namespace Game::Data {

LevelProgressionScriptable LevelProgressionScriptable::Load() {
  LevelProgressionScriptable data;
  try {
    data = ProgressionAssets::Load("LevelProgressionScriptable").get<LevelProgressionScriptable>();
  } catch (const nlohmann::json::exception& e) {
    // Key and type errors are rethrown as std::runtime_error, the type ProgressionAssets::Load
    // throws too, so callers handle one kind of failure.
    throw std::runtime_error(std::string("data asset LevelProgressionScriptable: ") + e.what());
  }
  // The experience rules index both tables unguarded.
  if (data.levelRewards.empty() || data.gCWiseXPDatas.empty())
    throw std::runtime_error("data asset LevelProgressionScriptable: a table is empty");
  return data;
}

void from_json(const nlohmann::json& j, LevelRewardData& d) {
  j.at("xpRequired").get_to(d.xpRequired);
  j.at("reWardGC").get_to(d.reWardGC);
}

void from_json(const nlohmann::json& j, GCWiseXPData& d) {
  j.at("goldCoin").get_to(d.goldCoin);
  j.at("xp").get_to(d.xp);
}

void from_json(const nlohmann::json& j, LevelProgressionScriptable& d) {
  j.at("levelRewards").get_to(d.levelRewards);
  j.at("gCWiseXPDatas").get_to(d.gCWiseXPDatas);
}

}  // namespace Game::Data
