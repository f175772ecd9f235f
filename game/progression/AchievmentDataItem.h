#pragma once
#include <string>

#include "game/progression/AchievemntType.h"
#include "game/progression/AchievmentProgressData.h"

namespace Game::Data {

// One achievement's definition: what it counts, its pictures (baked sprite names), its target
// and rewards with zero progress, and the texts shown.
struct AchievmentDataItem {
  AchievemntType type = AchievemntType::Daily_Dasher;
  std::string icons;
  std::string rewardIcon;  // may be empty
  AchievmentProgressData progressData;
  std::string targetText;
  std::string achivementText;

  bool IsCompleted() const { return progressData.isCompleted != 0; }
};

}  // namespace Game::Data
