/*
 * Maps one achievement's progress to and from a JSON object; the key strings are the saved format
 * and must match in both functions.
 */
#include "game/progression/AchievmentProgressData.h"

namespace Game::Data {

using Modules::User::ReadIfPresent;
using Modules::User::RecordJson;

void to_json(RecordJson& j, const AchievmentProgressData& d) {
  j = RecordJson::object();
  j["type"] = d.type;
  j["target"] = d.target;
  j["rewardGC"] = d.rewardGC;
  j["rewardXP"] = d.rewardXP;
  j["isCompleted"] = d.isCompleted;
  j["currentProgress"] = d.currentProgress;
}

void from_json(const RecordJson& j, AchievmentProgressData& d) {
  // Resetting first keeps values from an earlier use of d from surviving where the record lacks a
  // key.
  d = AchievmentProgressData();
  ReadIfPresent(j, "type", d.type);
  ReadIfPresent(j, "target", d.target);
  ReadIfPresent(j, "rewardGC", d.rewardGC);
  ReadIfPresent(j, "rewardXP", d.rewardXP);
  ReadIfPresent(j, "isCompleted", d.isCompleted);
  ReadIfPresent(j, "currentProgress", d.currentProgress);
}

}  // namespace Game::Data
