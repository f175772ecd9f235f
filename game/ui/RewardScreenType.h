#pragma once
#include <cstdint>

#include "engine/core/Event.h"

namespace Game::UI {

// The tabs of the daily rewards popup.
enum class RewardScreenType : int32_t { Daily = 0, AdsWatched = 1 };

// The request to open the daily rewards popup on a tab: raised by the lobby's entry buttons,
// answered by the popup (which lives with the rewards, above this layer).
struct DailyRewardsRequest {
  static inline engine::Event<RewardScreenType> onOpenDailyAdsScreen;
};

}  // namespace Game::UI
