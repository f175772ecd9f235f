#pragma once
#include <array>
#include <cstdint>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/progression/AchievemntType.h"

namespace Game::Managers {

// Counts achievement progress. For now it only keeps the counts of this run and announces each
// update; the achievement list, its storage, rewards and claims come with the achievements screen.
class AchievmentManager : public Utility::Singleton<AchievmentManager> {
 public:
  static inline engine::Event<Data::AchievemntType, int64_t> OnAchievementUpdated;

  // Adds `increament` to the progress of `type`.
  void UpdateAchievement(Data::AchievemntType type, int64_t increament);
  // The progress counted in this run.
  int64_t Progress(Data::AchievemntType type) const;

 private:
  std::array<int64_t, 10> _progress{};
};

}  // namespace Game::Managers
