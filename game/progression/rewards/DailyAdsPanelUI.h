#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "game/frame/Singleton.h"
#include "game/progression/rewards/DailyAdsDataUI.h"
#include "game/progression/rewards/DailyADRewardDataConfig.h"

namespace Game::UI {

// The ad tab of the daily rewards: seven days, today's with a watch button up to the day's
// limit; each completed ad pays the day's chest.
class DailyAdsPanelUI : public Utility::Singleton<DailyAdsPanelUI> {
 public:
  Data::DailyADRewardDataConfig rewardConfig;
  std::vector<engine::Ptr<DailyAdsDataUI>> adsDataList;
  int32_t currentDay = 0;
  int32_t goldCoinsReward = 0;

  // Shows the tab for streak day `currentActiveDay` with `adsWatched` ads of the backend copy.
  void Init(int32_t currentActiveDay, int32_t adsWatched);
  void Dispose();
  // Pays today's chest for one ad.
  void OnDailyAdReward();
};

}  // namespace Game::UI
