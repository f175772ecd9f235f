/*
 * Reads the achievement definitions from a JSON data asset and finds them by type. The items live
 * in achievmentData, and achievmentDict only points at them, so it is rebuilt whenever its size
 * differs from the list's.
 */
#include "game/progression/AchievmentScriptable.h"

#include <stdexcept>
#include <string>

#include "game/progression/ProgressionAssets.h"

namespace Game::Data {

AchievmentScriptable AchievmentScriptable::Load() {
  AchievmentScriptable data;
  try {
    data = ProgressionAssets::Load("AchievmentScriptable").get<AchievmentScriptable>();
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("data asset AchievmentScriptable: ") + e.what());
  }
  return data;
}

void AchievmentScriptable::InitializeDict() {
  achievmentDict.clear();
  // If a type is listed twice, the later item wins.
  for (AchievmentDataItem& item : achievmentData) achievmentDict[item.type] = &item;
}

AchievmentDataItem* AchievmentScriptable::GetAchievmentDataItem(AchievemntType type) {
  if (achievmentDict.size() != achievmentData.size()) InitializeDict();
  const auto it = achievmentDict.find(type);
  return it == achievmentDict.end() ? nullptr : it->second;
}

void AchievmentScriptable::ResetData() {
  for (AchievmentDataItem& item : achievmentData) {
    item.progressData.isCompleted = 0;
    item.progressData.currentProgress = 0;
  }
}

void from_json(const nlohmann::json& j, AchievmentDataItem& d) {
  const auto type = AchievemntTypeFromName(j.at("type").get<std::string>());
  if (!type) throw std::runtime_error("unknown achievement type " + j.at("type").dump());
  d.type = *type;
  d.icons = j.value("icons", "");
  d.rewardIcon = j.value("rewardIcon", "");
  // Starts from a blank entry, so progress and completion are 0 whatever the JSON holds.
  d.progressData = AchievmentProgressData();
  d.progressData.type = std::string(AchievemntTypeName(*type));
  j.at("target").get_to(d.progressData.target);
  j.at("rewardGC").get_to(d.progressData.rewardGC);
  j.at("rewardXP").get_to(d.progressData.rewardXP);
  j.at("targetText").get_to(d.targetText);
  j.at("achivementText").get_to(d.achivementText);
}

void from_json(const nlohmann::json& j, AchievmentScriptable& d) {
  j.at("achievmentData").get_to(d.achievmentData);
  // Reading the list can move its items, so old pointers are dropped and the next lookup rebuilds
  // them.
  d.achievmentDict.clear();
}

}  // namespace Game::Data
