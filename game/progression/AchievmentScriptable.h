#pragma once
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/AchievmentDataItem.h"

namespace Game::Data {

// The ten achievement definitions in display order (data asset "AchievmentScriptable").
struct AchievmentScriptable {
  std::vector<AchievmentDataItem> achievmentData;
  std::map<AchievemntType, AchievmentDataItem*> achievmentDict;  // built on first use

  // The asset "AchievmentScriptable"; throws std::runtime_error when it is missing or broken.
  static AchievmentScriptable Load();

  // The definition of `type`; null when the asset lacks it (an authoring error).
  AchievmentDataItem* GetAchievmentDataItem(AchievemntType type);
  void InitializeDict();
  // Every definition back to no progress, not completed.
  void ResetData();
};

void from_json(const nlohmann::json& j, AchievmentDataItem& d);
void from_json(const nlohmann::json& j, AchievmentScriptable& d);

}  // namespace Game::Data
