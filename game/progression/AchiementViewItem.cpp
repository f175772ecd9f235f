/*
 * Fills one row from an achievement item and turns a click on its button into a claim. SetData
 * keeps a copy of the item, and OnClaimClick later passes that copy's type to AchievmentManager,
 * so SetData has to run before a click can claim the right achievement.
 */
#include "game/progression/AchiementViewItem.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Assets.h"
#include "game/brisk/sound/AudioGroupConstants.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/progression/AchievmentManager.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::Modules::Achievments {

void AchiementViewItem::OnEnable() {
  // The lambda holds a raw this, so the listener is dropped in OnDisable through the id kept here.
  if (button) clickId_ = button->OnClick().AddListener([this] { OnClaimClick(); });
}

void AchiementViewItem::OnDisable() {
  if (button) button->OnClick().RemoveListener(clickId_);
}

void AchiementViewItem::SetData(const Data::AchievmentDataItem& item) {
  data = item;
  achievementType = std::string(Data::AchievemntTypeName(item.type));
  const auto& progress = item.progressData;
  // An empty name skips the load and leaves the image's current sprite in place.
  if (iconImg && !item.icons.empty()) iconImg->SetSprite(engine::Assets::LoadSprite(item.icons));
  if (rewardIconImg && !item.rewardIcon.empty())
    rewardIconImg->SetSprite(engine::Assets::LoadSprite(item.rewardIcon));
  // The casts keep the fraction: 5 of 10 gives 0.5, where integer division would give 0. A target
  // of 0 shows a full bar instead of dividing by zero.
  if (fillImage)
    fillImage->SetFillAmount(progress.target > 0 ? static_cast<float>(progress.currentProgress) /
                                                       static_cast<float>(progress.target)
                                                 : 1.0f);
  if (button) button->SetInteractable(progress.currentProgress >= progress.target);
  if (progressText) {
    // Progress can run past the target, so the text is capped: 30 of 25 reads "25/25".
    const int64_t shown = std::clamp<int64_t>(progress.currentProgress, 0, progress.target);
    progressText->SetText(std::to_string(shown) + "/" + std::to_string(progress.target));
  }
  if (rewardText)
    rewardText->SetText("<color=#FFE143>GC</color> " +
                        Utility::CurrencyFormatter::FormatCurrency(progress.rewardGC));
  if (targetText) targetText->SetText(item.targetText);
  if (achievmentText) achievmentText->SetText(item.achivementText);
}

// Claims once: the row hides, and the claimed entry has left the list the screen shows.
void AchiementViewItem::OnClaimClick() {
  // Switched off before the claim, so a further click cannot start a second one. The sound below
  // plays only if the manager accepts the claim.
  if (button) button->SetInteractable(false);
  auto* achievements = Managers::AchievmentManager::Instance();
  if (achievements && achievements->CollectAchievementData(data.type)) {
    using BriskTools::Sound::Core::AudioManager;
    if (auto* audio = AudioManager::Instance())
      audio->PlayOneShot("UI sound source", "Reward Claim",
                         BriskTools::Sound::Core::Constants::AudioGroupConstants::COMMONGROUP, 0, 0,
                         true);
  }
  Owner()->SetActive(false);
}

}  // namespace Game::Modules::Achievments
