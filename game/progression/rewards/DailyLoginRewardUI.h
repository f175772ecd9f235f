#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/progression/rewards/DailyLoginRewardDataConfig.h"

namespace Game::UI {

// One day of the login streak: its title, coins and, on today's unclaimed day, a claim button.
class DailyLoginRewardUI : public engine::Component {
 public:
  enum class RewardStatus : int32_t { Claimed = 0, NotClaimed = 1, Locked = 2 };

  // 0 ordinary day inactive, 1 ordinary day active, 2 day 7 inactive, 3 day 7 active.
  std::array<std::shared_ptr<const engine::Sprite>, 4> bgSprites;
  // 0 inactive, 1 active.
  std::array<std::shared_ptr<const engine::Sprite>, 2> coinSprites, valueHolderSprites;
  std::array<engine::Color, 2> dayTextMaterials{}, valueTextMaterials{};
  engine::Ptr<engine::Image> bgImage, coinImage, valueHolderImage;
  engine::Ptr<engine::Text> dayText, rewardCoinValue;
  engine::Ptr<engine::Button> claimButton;
  int32_t coins = 0, day = 0, currentActiveDay = 0;
  engine::Color dayTextOriginalColorGradient{},
      dayTextDisabledColorGradient = engine::Color::White();

  void SetUI(const Data::DailyLoginRewardData& data, int32_t currentActiveDay, bool isClaimable);
  void Init(RewardStatus rewardStatus);
  void OnClickClaim();
  void SetBg(bool isActive);
  RewardStatus Status() const { return status_; }
  // 999 -> "999", 2500 -> "2k", 1,500,000 -> "1M".
  static std::string GetRewardNumberFormatted(int64_t number);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  RewardStatus status_ = RewardStatus::Locked;
  engine::UIEvent<>::Id claimId_ = 0;
};

}  // namespace Game::UI
