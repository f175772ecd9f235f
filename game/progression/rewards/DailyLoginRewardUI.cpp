/*
 * Draws one day of the login streak and handles its claim. `SetUI` stores the day and coins and
 * picks a status, and `Init` turns that status into sprites, colours and the button's visibility.
 * A click is accepted only for today's unclaimed row; it marks the row claimed, then passes the
 * updated claim list and the coins to the user data.
 */
#include "game/progression/rewards/DailyLoginRewardUI.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Toast.h"
#include "game/progression/UserDataManager.h"

namespace Game::UI {

// Has to run before the first `Init`, which overwrites the text colour; active rows get this saved
// colour back.
void DailyLoginRewardUI::OnCreate() {
  if (dayText) dayTextOriginalColorGradient = dayText->GetColor();
}

void DailyLoginRewardUI::OnEnable() {
  engine::Ptr<DailyLoginRewardUI> self(this);
  if (claimButton)
    claimId_ = claimButton->OnClick().AddListener([self] {
      if (self) self->OnClickClaim();
    });
}

void DailyLoginRewardUI::OnDisable() {
  if (claimButton) claimButton->OnClick().RemoveListener(claimId_);
}

// Division drops the remainder, so amounts round down: 1,999 gives "1k" and 999,999 gives "999k".
std::string DailyLoginRewardUI::GetRewardNumberFormatted(int64_t number) {
  if (number < 1000) return std::to_string(number);
  if (number < 1000000) return std::to_string(number / 1000) + "k";
  return std::to_string(number / 1000000) + "M";
}

void DailyLoginRewardUI::SetUI(const Data::DailyLoginRewardData& data, int32_t activeDay,
                               bool isClaimable) {
  if (dayText) dayText->SetText("DAY " + std::to_string(data.day));
  if (rewardCoinValue)
    rewardCoinValue->SetText("<b>GC</b> " + GetRewardNumberFormatted(data.coins));
  // Set before `Init`, because `SetBg` reads `day` to choose the background.
  coins = data.coins;
  day = data.day;
  currentActiveDay = activeDay;
  // Only today's row can be claimed; past days are locked like future ones.
  if (day == currentActiveDay) {
    Init(isClaimable ? RewardStatus::NotClaimed : RewardStatus::Claimed);
  } else {
    Init(RewardStatus::Locked);
  }
}

void DailyLoginRewardUI::Init(RewardStatus rewardStatus) {
  status_ = rewardStatus;
  // Claimed and unclaimed rows share the active look; the claim button is what sets them apart.
  const bool active = rewardStatus != RewardStatus::Locked;
  const int index = active ? 1 : 0;
  SetBg(active);
  if (coinImage && coinSprites[index]) coinImage->SetSprite(coinSprites[index]);
  if (valueHolderImage && valueHolderSprites[index])
    valueHolderImage->SetSprite(valueHolderSprites[index]);
  if (dayText)
    dayText->SetColor(active ? dayTextOriginalColorGradient : dayTextDisabledColorGradient);
  if (rewardCoinValue) rewardCoinValue->SetColor(valueTextMaterials[index]);
  if (claimButton) claimButton->Owner()->SetActive(rewardStatus == RewardStatus::NotClaimed);
}

void DailyLoginRewardUI::SetBg(bool isActive) {
  // Day 7 uses the second pair of sprites: active it takes index 2 + 1 = 3, while an active day 3
  // takes 0 + 1 = 1.
  const auto& sprite = bgSprites[(day == 7 ? 2 : 0) + (isActive ? 1 : 0)];
  if (bgImage && sprite) bgImage->SetSprite(sprite);
}

void DailyLoginRewardUI::OnClickClaim() {
  if (status_ != RewardStatus::NotClaimed || day != currentActiveDay) return;
  // The status changes before the claim is passed on, so a second click stops at the check above
  // and cannot claim twice.
  Init(RewardStatus::Claimed);
  auto* users = Managers::UserDataManager::Instance();
  if (!users || !users->LocalUserData()) return;
  auto claims = users->LocalUserData()->savedProgress.dailyLoginRewardClaimData;
  // Claims are stored from day 1 at index 0, so day 3 marks `claims[2]`; the range check keeps
  // other days from indexing outside the list.
  if (day >= 1 && day <= static_cast<int32_t>(claims.size())) claims[day - 1].isClaimed = true;
  users->UpdateDailyLoginRewardClaimData(claims, currentActiveDay, coins);
  engine::Toast::Show("Reward Claimed", 2);
}

}  // namespace Game::UI
