#include "game/progression/rewards/AdWatchLimit.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AdManager.h"

namespace Game::UI {

namespace {

// Today's ads so far: the backend copy's count for its streak day, or the local record's when
// that is higher (the local record holds every ad of this run at once).
int32_t WatchedToday() {
  int32_t day = 0;
  int32_t count = 0;
  if (auto* backend = Managers::PlayFabManager::Instance(); backend && backend->savedProgress()) {
    const auto& copy = *backend->savedProgress();
    day = copy.currentLoggedInDay;
    if (day >= 1 && day <= static_cast<int32_t>(copy.dailyAdWatchData.size()))
      count = copy.dailyAdWatchData[day - 1].watchAdCount;
  }
  if (auto* users = Managers::UserDataManager::Instance(); users && users->LocalUserData()) {
    const auto& local = users->LocalUserData()->savedProgress;
    if (day == 0) day = local.currentLoggedInDay;
    if (day >= 1 && day <= static_cast<int32_t>(local.dailyAdWatchData.size()))
      count = std::max(count, local.dailyAdWatchData[day - 1].watchAdCount);
  }
  return count;
}

}  // namespace

void AdWatchLimit::OnEnable() {
  engine::Ptr<AdWatchLimit> self(this);
  if (myButton)
    clickId_ = myButton->OnClick().AddListener([self] {
      if (self) self->OnButtonClick();
    });
}

void AdWatchLimit::OnDisable() {
  if (myButton) myButton->OnClick().RemoveListener(clickId_);
}

void AdWatchLimit::OnButtonClick() {
  if (isButtonLimitExceeded) return;
  if (myButton && !myButton->IsInteractable()) return;
  UpdateButtonIntractability(false);  // no second ad from a double press
  auto* ads = Managers::AdManager::Instance();
  if (!ads) {
    UpdateButtonIntractability(true);
    return;
  }
  engine::Ptr<AdWatchLimit> self(this);
  ads->ShowRewardedAd(
      [self] {
        if (self) self->OnWatchAdComplete();
      },
      Managers::AdManager::RewardedAdShowingReason::Daily_Ads_Watched,
      // No ad, or closed before it paid: the button comes back.
      [self] {
        if (self && !self->isButtonLimitExceeded) self->UpdateButtonIntractability(true);
      });
}

void AdWatchLimit::OnWatchAdComplete() {
  const int32_t count = WatchedToday() + 1;
  engine::Log::Info("Ad Watch Count : " + std::to_string(count));
  OnAdWatchResponse({count});
}

void AdWatchLimit::OnAdWatchResponse(const AdWatchData& response) {
  isButtonLimitExceeded = response.adWatchCount >= ClickLimitPerDay;
  UpdateButtonIntractability(response.adWatchCount < ClickLimitPerDay);
  onWatchAdComplete.Raise(response.adWatchCount);
}

void AdWatchLimit::UpdateButtonIntractability(bool value) {
  if (myButton) myButton->SetInteractable(value);
}

}  // namespace Game::UI
