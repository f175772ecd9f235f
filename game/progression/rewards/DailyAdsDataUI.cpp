/*
 * Draws one row of the ad allowance and records each ad completed on it. The panel fills the row
 * through `SetUI`, which also keeps the day and list index that a later ad needs. When
 * `AdWatchLimit` raises its event with the new count, the row refreshes itself, passes the count
 * to the user data and then has the panel pay. The button and the progress bar use the same
 * `Limit()`.
 */
#include "game/progression/rewards/DailyAdsDataUI.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/progression/UserDataManager.h"
#include "game/progression/rewards/DailyAdsPanelUI.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::UI {

// A limiter assigned beforehand is kept; otherwise the one on the same scene object is used.
// `OnEnable` can subscribe only once this is set.
void DailyAdsDataUI::OnCreate() {
  if (!adLimit) adLimit = Owner()->GetComponent<AdWatchLimit>();
}

void DailyAdsDataUI::OnEnable() {
  if (adLimit) adLimit->onWatchAdComplete.Add(this, &DailyAdsDataUI::OnAdWatch);
}

void DailyAdsDataUI::OnDisable() {
  if (adLimit) adLimit->onWatchAdComplete.Remove(this, &DailyAdsDataUI::OnAdWatch);
}

void DailyAdsDataUI::SetUI(const std::optional<Data::ChestRewardData>& data, int32_t thisDay,
                           int32_t activeDay, int32_t index, int32_t adsWatched) {
  // Kept for `OnAdWatch`, which writes the new count into this entry of the saved list, so `index`
  // must be the row's position in that list.
  dayIndex = index;
  if (dayValue) dayValue->SetText("DAY " + std::to_string(thisDay));
  currentActiveDay = activeDay;
  // Both conditions must hold: with day 3 active and a limit of 2, day 3 with 1 ad watched can be
  // clicked, while day 3 with 2 ads and day 4 with none cannot.
  UpdateButtonStatus(thisDay == currentActiveDay && adsWatched < Limit());
  Init(thisDay == currentActiveDay);
  // A missing chest does not stop the row: it shows 0 coins and keeps its current reward image.
  if (!data) engine::Log::Error("daily ads: no chest for day " + std::to_string(thisDay));
  if (rewardCoinValue)
    rewardCoinValue->SetText(
        "<b>GC</b> " + Utility::CurrencyFormatter::FormatCurrency(data ? data->rewardValue : 0));
  if (data && rewardImage && !data->chestSprite.empty()) rewardImage->SetSprite(data->chestSprite);
  UpdateProgress(adsWatched);
}

void DailyAdsDataUI::Init(bool isActive) {
  const int i = isActive ? 1 : 0;
  auto set = [](const engine::Ptr<engine::Image>& image,
                const std::shared_ptr<const engine::Sprite>& sprite) {
    // An unset sprite leaves the image as it is, so a row may omit some of its art.
    if (image && sprite) image->SetSprite(sprite);
  };
  set(bgImage, bgSprites[i]);
  set(progressBarBaseImage, progressBarBaseSprites[i]);
  set(progressImage, progressSprites[i]);
  set(dayTextBG, dayTextBGSprites[i]);
  if (rewardImage)
    rewardImage->SetColor(isActive ? engine::Color::White()
                                   : engine::Color{0.75f, 0.7f, 0.8f, 0.8f});
  if (dayValue) dayValue->SetColor(dayTextMaterials[i]);
  if (rewardCoinValue) rewardCoinValue->SetColor(rewardCoinMaterials[i]);
  if (adsWatchedCount) adsWatchedCount->SetColor(adsWatchedTextMaterials[i]);
}

void DailyAdsDataUI::UpdateButtonStatus(bool value) {
  if (watchAdTextImage && watchAsdButtonTextSprites[value ? 1 : 0])
    watchAdTextImage->SetSprite(watchAsdButtonTextSprites[value ? 1 : 0]);
  if (adLimit) adLimit->UpdateButtonIntractability(value);
}

void DailyAdsDataUI::UpdateProgress(int32_t adsWatched) {
  const int32_t limit = Limit();
  // The cast keeps the division fractional: 1 ad of 2 fills 0.5, where integer division would give
  // 0. A limit of 0 shows an empty bar instead of dividing by zero.
  if (progressImage)
    progressImage->SetFillAmount(limit > 0 ? static_cast<float>(adsWatched) / limit : 0.f);
  if (adsWatchedCount)
    adsWatchedCount->SetText(std::to_string(adsWatched) + "/" + std::to_string(limit));
}

void DailyAdsDataUI::OnAdWatch(int32_t watchCount) {
  UpdateButtonStatus(watchCount < Limit());
  UpdateProgress(watchCount);
  if (auto* users = Managers::UserDataManager::Instance(); users && users->LocalUserData()) {
    // This is a copy, so the new count reaches the saved progress through the update call below,
    // not through the assignment.
    auto list = users->LocalUserData()->savedProgress.dailyAdWatchData;
    if (dayIndex >= 0 && dayIndex < static_cast<int32_t>(list.size()))
      list[dayIndex].watchAdCount = watchCount;
    users->UpdateDailyAdWatchData(list, currentActiveDay);
  }
  if (auto* panel = DailyAdsPanelUI::Instance()) panel->OnDailyAdReward();
}

}  // namespace Game::UI
