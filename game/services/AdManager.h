#pragma once
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"

namespace Game::Managers {

// Rewarded videos. Until the ad player lands no ad can be shown: a request says so on a toast
// and its completion never runs, the same as when no ad is ready.
class AdManager : public Utility::Singleton<AdManager> {
 public:
  enum class RewardedAdShowingReason : int32_t {
    Daily_Ads_Watched = 0,
    GetGC_GrillKing = 1,
    GetGC_BrewHaul = 2,
    GetGC_Fiesta_Game = 3,
    None = 4,
  };

  static inline engine::Event<RewardedAdShowingReason> OnRewardedAdRequested;

  // Shows an ad for `reson`; `OnComplete` runs once the player earned the reward.
  void ShowRewardedAd(std::function<void()> OnComplete, RewardedAdShowingReason reson);

  // The reason named `name` ("GetGC_BrewHaul"), None when unknown.
  static RewardedAdShowingReason ReasonFromName(std::string_view name);
};

}  // namespace Game::Managers
