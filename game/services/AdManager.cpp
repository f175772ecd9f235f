/*
 * Answers a rewarded-ad request by raising an event with its reason and then showing a toast, and
 * turns reason names into enum values.
 */
#include "game/services/AdManager.h"

#include "engine/platform/Toast.h"

namespace Game::Managers {

void AdManager::ShowRewardedAd(std::function<void()> OnComplete, RewardedAdShowingReason reson) {
  (void)OnComplete;
  OnRewardedAdRequested.Raise(reson);
  engine::Toast::Show("Rewarded videos are coming soon", 2);
}

AdManager::RewardedAdShowingReason AdManager::ReasonFromName(std::string_view name) {
  // Matching is exact and case-sensitive, so an empty name or "getgc_brewhaul" falls through to
  // None.
  if (name == "Daily_Ads_Watched") return RewardedAdShowingReason::Daily_Ads_Watched;
  if (name == "GetGC_GrillKing") return RewardedAdShowingReason::GetGC_GrillKing;
  if (name == "GetGC_BrewHaul") return RewardedAdShowingReason::GetGC_BrewHaul;
  if (name == "GetGC_Fiesta_Game") return RewardedAdShowingReason::GetGC_Fiesta_Game;
  return RewardedAdShowingReason::None;
}

}  // namespace Game::Managers
