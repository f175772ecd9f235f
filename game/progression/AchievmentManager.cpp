/*
 * Adds up progress per achievement type in memory and announces each update.
 */
#include "game/progression/AchievmentManager.h"

namespace Game::Managers {

void AchievmentManager::UpdateAchievement(Data::AchievemntType type, int64_t increament) {
  const auto index = static_cast<size_t>(type);
  if (index < _progress.size()) _progress[index] += increament;
  // Raised after the addition, so a handler that calls Progress sees the new count.
  OnAchievementUpdated.Raise(type, increament);
}

int64_t AchievmentManager::Progress(Data::AchievemntType type) const {
  const auto index = static_cast<size_t>(type);
  return index < _progress.size() ? _progress[index] : 0;
}

}  // namespace Game::Managers
