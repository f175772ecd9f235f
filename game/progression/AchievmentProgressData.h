#pragma once
#include <cstdint>
#include <string>

#include "game/progression/RecordJson.h"

namespace Game::Data {

// Progress of one achievement, as kept in the player's record.
struct AchievmentProgressData {
  std::string type;  // the achievement type's name
  int32_t target = 0;
  int32_t rewardGC = 0;
  int32_t rewardXP = 0;
  int32_t isCompleted = 0;  // 0 or 1; stored as a number, not a bool
  int64_t currentProgress = 0;

  void UpdateCurrentProgress(int64_t count) { currentProgress += count; }
  void SetCompleted() { isCompleted = 1; }

  bool operator==(const AchievmentProgressData&) const = default;
};

void to_json(Modules::User::RecordJson& j, const AchievmentProgressData& d);
void from_json(const Modules::User::RecordJson& j, AchievmentProgressData& d);

}  // namespace Game::Data
