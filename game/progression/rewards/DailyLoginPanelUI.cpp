/*
 * Shows the login tab by matching each configured day with its saved claim and handing the result
 * to that day's row. Claims are looked up by day number, rows by position in the config. The row
 * itself decides whether its day is today's and locks it otherwise.
 */
#include "game/progression/rewards/DailyLoginPanelUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/progression/UserDataManager.h"

namespace Game::UI {

void DailyLoginPanelUI::Init(int32_t activeDay) {
  Owner()->SetActive(true);
  currentActiveDay = activeDay;
  std::vector<Modules::User::DailyLoginRewardClaimData> claims;
  if (auto* users = Managers::UserDataManager::Instance(); users && users->LocalUserData())
    claims = users->LocalUserData()->savedProgress.dailyLoginRewardClaimData;
  for (size_t i = 0; i < rewardList.size() && i < loginConfig.loginRewardData.size(); ++i) {
    const int32_t day = loginConfig.loginRewardData[i].day;
    const auto data = loginConfig.GetLoginRewardData(day);
    // With no claim entries at all, for instance without local user data, each day counts as
    // unclaimed.
    bool isClaimable = true;
    if (!claims.empty()) {
      bool found = false;
      for (const auto& claim : claims) {
        if (claim.day != day) continue;
        // The first claim entry for the day decides; a later duplicate is ignored.
        isClaimable = !claim.isClaimed;
        found = true;
        break;
      }
      // Rows must match the seven claim entries; a missing one is not claimable.
      if (!found) {
        engine::Log::Error("daily login: no claim entry for day " + std::to_string(day));
        isClaimable = false;
      }
    }
    if (rewardList[i] && data) rewardList[i]->SetUI(*data, currentActiveDay, isClaimable);
  }
}

void DailyLoginPanelUI::Dispose() {
  Owner()->SetActive(false);
}

}  // namespace Game::UI
