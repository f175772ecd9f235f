#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/progression/rewards/DailyLoginRewardUI.h"
#include "game/progression/rewards/DailyLoginRewardDataConfig.h"

namespace Game::UI {

// The login tab of the daily rewards: the seven days of the streak.
class DailyLoginPanelUI : public engine::Component {
 public:
  Data::DailyLoginRewardDataConfig loginConfig;
  std::vector<engine::Ptr<DailyLoginRewardUI>> rewardList;
  int32_t currentActiveDay = 0;

  // Shows the tab with today's streak day.
  void Init(int32_t currentActiveDay);
  // Hides the tab.
  void Dispose();
};

}  // namespace Game::UI
