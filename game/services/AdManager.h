#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "game/frame/Singleton.h"
#include "game/services/GoogleAdsIdConfig.h"
#include "game/services/ads/RewardedAd.h"

namespace Game::Managers {

// Rewarded videos of the house ad network: keeps one ad loaded ahead, shows it for a caller's
// reason with the game's music and sound off, runs the caller's reward step once the video has
// played to its end and reports each ad's request, impression and click to analytics.
class AdManager : public Utility::Singleton<AdManager> {
 public:
  enum class RewardedAdShowingReason : int32_t {
    Daily_Ads_Watched = 0,
    GetGC_GrillKing = 1,
    GetGC_BrewHaul = 2,
    GetGC_Fiesta_Game = 3,
    None = 4,
  };
  enum class AdState : int32_t { Requesting = 0, Showing = 1, Clicked = 2 };
  using RewardedAd = Services::Ads::RewardedAd;

  // Told to the player when no ad can be shown.
  static constexpr const char* kNoAdToast = "No ad is available right now. Please try again later.";

  // Scene data: the ad-unit ids (from the deployment settings when left empty).
  GoogleAdsIdConfig adConfig;
  // The ad loaded ahead, and the rewarded interstitial (no flow shows one).
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<RewardedAd> rewardedInterstitialAd;
  std::string rewardedVideoId, rewardedInterstialId;
  // The reward step of the current request.
  static inline std::function<void()> OnVideoReward = [] {};
  // "Android" on Android, "iOS" on every other platform.
  std::string platform = RunningPlatform();
  // The music and sound switches as they were before the ad.
  bool isGameMusicEnabled = true, isGmeSoundEnabled = true;
  // The reason of the last tracked ad event.
  RewardedAdShowingReason showingReason = RewardedAdShowingReason::None;

  // Shows an ad for `reson`; `OnComplete` runs once the player has earned the reward. When no
  // ad can be shown, or the player closes the ad before it pays, `onNotRewarded` runs instead
  // (so the caller can give its button back); with no ad the player is also told so.
  void ShowRewardedAd(std::function<void()> OnComplete, RewardedAdShowingReason reson,
                      std::function<void()> onNotRewarded = {});
  // Sends "ad_requested", "ad_impression" or "ad_click" with the ad properties.
  void TrackAdmobAdEvent(AdState adState, RewardedAdShowingReason reason);
  // Drops the held ad and asks the network for the next.
  void LoadRewardedAd();
  void LoadRewardedInterstitialAD();
  void ShowRewardedInterstitialAd();

  // The ad that is on screen, if any.
  const std::shared_ptr<RewardedAd>& ShowingAd() const { return showingAd_; }
  // The properties of an ad event for `reason` on `platform` with a screen of `size`.
  static nlohmann::json AdEventProperties(AdState adState, RewardedAdShowingReason reason,
                                          const std::string& platform, int width, int height);
  // The reason named `name` ("GetGC_BrewHaul"), None when unknown.
  static RewardedAdShowingReason ReasonFromName(std::string_view name);
  static std::string RunningPlatform();

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnSdkInitialized();
  void OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad, const std::string& error);
  void OnUserEarnedReward(const Services::Ads::AdReward& reward);
  void OnAdClicked();
  void OnAdClosed();
  void RestoreAudio();
  void Unsubscribe(const std::shared_ptr<RewardedAd>& ad);

  std::shared_ptr<RewardedAd> showingAd_;
  std::function<void()> onNotRewarded_;
  bool audioSaved_ = false;
  bool rewarded_ = false;
};

}  // namespace Game::Managers
