#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/progression/rewards/AdWatchLimit.h"
#include "game/progression/rewards/DailyADRewardDataConfig.h"

namespace Game::UI {

// One day of the ad allowance: its chest's coins per ad, the ads watched of the day's limit and,
// on today's row, the watch button.
class DailyAdsDataUI : public engine::Component {
 public:
  engine::Ptr<AdWatchLimit> adLimit;
  int32_t dayIndex = 0;
  int32_t currentActiveDay = 0;
  engine::Ptr<engine::Text> dayValue, rewardCoinValue, adsWatchedCount;
  engine::Ptr<engine::Image> bgImage, progressBarBaseImage, progressImage, watchAdTextImage,
      rewardImage, dayTextBG;
  // Index 0 other days, 1 today.
  std::array<std::shared_ptr<const engine::Sprite>, 2> bgSprites, progressBarBaseSprites,
      progressSprites, rewardSprites, dayTextBGSprites;
  std::array<engine::Color, 2> dayTextMaterials{}, rewardCoinMaterials{}, adsWatchedTextMaterials{};
  // The button's face: 0 unavailable, 1 available.
  std::array<std::shared_ptr<const engine::Sprite>, 2> watchAsdButtonTextSprites;

  void SetUI(const std::optional<Data::ChestRewardData>& data, int32_t thisDay,
             int32_t currentActiveDay, int32_t dayIndex, int32_t adsWatched);
  void Init(bool isActive);
  void UpdateButtonStatus(bool value);
  void UpdateProgress(int32_t adsWatched);
  void OnAdWatch(int32_t watchCount);
  int32_t Limit() const {
    return adLimit ? adLimit->ClickLimitPerDay : AdWatchLimit::kDefaultClickLimitPerDay;
  }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Game::UI
