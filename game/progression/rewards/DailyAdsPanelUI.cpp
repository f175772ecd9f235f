/*
 * Runs the ad tab: it brings the local count up to the backend's, fills the rows from the config
 * and pays for completed ads. `Init` has to run before a payment, because `OnDailyAdReward` looks
 * up the chest by the `currentDay` stored there.
 */
#include "game/progression/rewards/DailyAdsPanelUI.h"

#include "engine/core/SceneObject.h"
#include "game/progression/UserDataManager.h"

namespace Game::UI {

void DailyAdsPanelUI::Init(int32_t currentActiveDay, int32_t adsWatched) {
  std::vector<Modules::User::DailyAdWatchData> list;
  auto* users = Managers::UserDataManager::Instance();
  if (users && users->LocalUserData())
    list = users->LocalUserData()->savedProgress.dailyAdWatchData;
  // The local count never lags behind the backend's.
  const int32_t today = currentActiveDay - 1;
  // The count is only ever raised: local 0 with backend 1 becomes 1, while local 2 with backend 1
  // stays 2.
  if (users && today >= 0 && today < static_cast<int32_t>(list.size()) &&
      list[today].watchAdCount < adsWatched) {
    list[today].watchAdCount = adsWatched;
    users->UpdateDailyAdWatchData(list, currentActiveDay);
  }
  Owner()->SetActive(true);
  currentDay = currentActiveDay;
  // Row, config entry and saved count are paired by index, whereas today's count sits at day - 1,
  // so config entry 0 must be day 1, entry 1 day 2 and so on.
  for (size_t i = 0; i < adsDataList.size() && i < rewardConfig.adRewardData.size(); ++i) {
    const int32_t thisDay = rewardConfig.adRewardData[i].day;
    const int32_t watched = i < list.size() ? list[i].watchAdCount : 0;
    if (adsDataList[i])
      adsDataList[i]->SetUI(rewardConfig.GetReward(thisDay), thisDay, currentDay,
                            static_cast<int32_t>(i), watched);
  }
}

void DailyAdsPanelUI::Dispose() {
  Owner()->SetActive(false);
}

void DailyAdsPanelUI::OnDailyAdReward() {
  const auto chest = rewardConfig.GetReward(currentDay);
  goldCoinsReward = chest ? chest->rewardValue : 0;
  if (auto* users = Managers::UserDataManager::Instance())
    users->GiveGC(goldCoinsReward, "DailyAds");
}

}  // namespace Game::UI
