/*
 * Moves a rewarded video through two places: rewardedAd holds the one loaded ahead, showingAd_ the
 * one on screen. Once the SDK reports ready, the first load starts after a second; ShowRewardedAd
 * then moves the held ad to the screen and stores the caller's callbacks. A reward or an early
 * close settles the request, restores the audio and loads the next ad. SDK callbacks that use the
 * manager hold a checked pointer to it, so they do nothing once it is gone.
 */
#include "game/services/AdManager.h"

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Toast.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ads/HouseAdsSdk.h"

namespace Game::Managers {
namespace {

using engine::Log;
using Audio = BriskTools::Sound::Core::AudioManager;

// Both arguments are taken by value, so they live in the coroutine's frame across the wait; a
// reference to the callback could dangle by the time it runs.
engine::Routine AfterRealSeconds(double seconds, std::function<void()> fn) {
  co_await engine::WaitRealSeconds(seconds);
  fn();
}

// std::to_string writes six decimals, which are trimmed back: 2.5 becomes "2.500000" and then
// "2.5", while 10 becomes "10.000000", "10." and finally "10". The point stops the first trim, so
// zeros of the whole part survive.
std::string AmountText(double amount) {
  std::string text = std::to_string(amount);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::string AdManager::RunningPlatform() {
#if defined(__ANDROID__)
  return "Android";
#else
  return "iOS";
#endif
}

void AdManager::OnCreate() {
  Singleton<AdManager>::OnCreate();
  if (Instance() != this) return;
  if (adConfig.Empty()) adConfig = GoogleAdsIdConfig::FromDeploymentSettings();
  // The platform string picks the ad units, so a desktop build, which reports "iOS", uses the iOS
  // ids.
  const bool android = platform == "Android";
  rewardedVideoId = android ? adConfig.RewardedVideoAdID_Android : adConfig.RewardedVideoAdID_IOS;
  rewardedInterstialId =
      android ? adConfig.RewardedInterstitialAdID_Android : adConfig.RewardedInterstitialAdID_IOS;
  engine::Ptr<AdManager> self(this);
  Services::Ads::HouseAdsSdk::Initialize([self] {
    if (self) self->OnSdkInitialized();
  });
}

void AdManager::OnSdkInitialized() {
  Log::Info("Google ads Initialized");
  engine::Ptr<AdManager> self(this);
  auto load = [self] {
    if (self) self->LoadRewardedAd();
  };
  // If no routine can be started, the load runs at once instead of being lost.
  if (!StartRoutine(AfterRealSeconds(1, load))) load();
}

void AdManager::OnDisable() {
  Unsubscribe(rewardedAd);
}

void AdManager::OnDestroy() {
  if (Instance() != this) return;
  Unsubscribe(rewardedAd);
  Unsubscribe(showingAd_);
  if (showingAd_) showingAd_->Destroy();
  showingAd_.reset();
}

void AdManager::Unsubscribe(const std::shared_ptr<RewardedAd>& ad) {
  if (!ad) return;
  ad->OnAdClicked.Remove(this, &AdManager::OnAdClicked);
  ad->OnAdFullScreenContentClosed.Remove(this, &AdManager::OnAdClosed);
}

void AdManager::LoadRewardedAd() {
  if (rewardedAd) {
    // The handlers come off before Destroy, so destroying the held ad cannot call back into
    // OnAdClosed.
    Unsubscribe(rewardedAd);
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  Log::Info("Loading the rewarded ad.");
  TrackAdmobAdEvent(AdState::Requesting, RewardedAdShowingReason::None);
  engine::Ptr<AdManager> self(this);
  RewardedAd::Load(rewardedVideoId,
                   [self](std::shared_ptr<RewardedAd> ad, const std::string& error) {
                     if (self) self->OnRewardedAdLoaded(std::move(ad), error);
                   });
}

void AdManager::OnRewardedAdLoaded(std::shared_ptr<RewardedAd> ad, const std::string& error) {
  if (!ad) {
    Log::Error("Rewarded ad failed to load an ad with error : " + error);
    return;
  }
  Log::Info("Rewarded ad loaded with response : " + ad->ResponseInfo());
  // Two requests can be in flight together, because the held ad is dropped when a request starts,
  // not when it ends; the later arrival then replaces the earlier one.
  if (rewardedAd && rewardedAd != ad) {
    Unsubscribe(rewardedAd);
    rewardedAd->Destroy();
  }
  rewardedAd = std::move(ad);
  // Removing first keeps each handler attached once, even if the same ad object is delivered
  // again.
  Unsubscribe(rewardedAd);
  rewardedAd->OnAdClicked.Add(this, &AdManager::OnAdClicked);
  rewardedAd->OnAdFullScreenContentClosed.Add(this, &AdManager::OnAdClosed);
}

void AdManager::ShowRewardedAd(std::function<void()> OnComplete, RewardedAdShowingReason reson,
                               std::function<void()> onNotRewarded) {
  OnVideoReward = OnComplete ? std::move(OnComplete) : [] {};
  onNotRewarded_ = std::move(onNotRewarded);
  if (!rewardedAd || !rewardedAd->CanShowAd() || showingAd_) {
    LoadRewardedAd();
    // The player is told, and the caller gets its button back.
    engine::Toast::Show(kNoAdToast, 2);
    // Moved to a local first, so a callback that asks for another ad can store a new
    // onNotRewarded_ while this one is still running.
    if (auto giveBack = std::move(onNotRewarded_)) giveBack();
    return;
  }
  if (auto* audio = Audio::Instance()) {
    isGameMusicEnabled = audio->GetMusic();
    isGmeSoundEnabled = audio->GetSound();
    audio->SetMusic(false);
    audio->SetSound(false);
    audioSaved_ = true;
  }
  TrackAdmobAdEvent(AdState::Showing, reson);
  // The ad on screen is no longer the one held ahead: the next load must not close it.
  showingAd_ = std::move(rewardedAd);
  rewarded_ = false;
  engine::Ptr<AdManager> self(this);
  showingAd_->Show([self](const Services::Ads::AdReward& reward) {
    if (self) self->OnUserEarnedReward(reward);
  });
}

void AdManager::OnUserEarnedReward(const Services::Ads::AdReward& reward) {
  Log::Info("Rewarded Video ad - Type: " + reward.Type + ", amount: " + AmountText(reward.Amount) +
            ".");
  rewarded_ = true;
  // The request is paid, so the give-back step is dropped and the later close event skips its own
  // recovery.
  onNotRewarded_ = {};
  if (OnVideoReward) OnVideoReward();
  RestoreAudio();
  LoadRewardedAd();
}

void AdManager::OnAdClicked() {
  TrackAdmobAdEvent(AdState::Clicked, showingReason);
}

void AdManager::OnAdClosed() {
  std::shared_ptr<RewardedAd> closed = std::move(showingAd_);
  Unsubscribe(closed);
  // The reward path has already restored the audio and started the next load; loading again here
  // would throw away an ad that may just have arrived.
  if (rewarded_) return;
  // Closed before it paid: the game's audio comes back, the caller's button too, and the next
  // ad is fetched so that the next request can be served.
  RestoreAudio();
  if (auto giveBack = std::move(onNotRewarded_)) giveBack();
  LoadRewardedAd();
}

void AdManager::RestoreAudio() {
  // Runs once per saved state: without the flag, a second call could write old switch values over
  // a change the player has made since.
  if (!audioSaved_) return;
  audioSaved_ = false;
  if (auto* audio = Audio::Instance()) {
    audio->SetMusic(isGameMusicEnabled);
    audio->SetSound(isGmeSoundEnabled);
  }
}

nlohmann::json AdManager::AdEventProperties(AdState adState, RewardedAdShowingReason reason,
                                            const std::string& platform, int width, int height) {
  nlohmann::json properties = {
      {"adunit_size", std::to_string(width) + "x" + std::to_string(height)},
      {"adunit_viewbility", "0.75"}};
  const auto code = static_cast<int32_t>(reason);
  // None is 4 and falls outside the range, so it gets no creative name; 0 is the watched-ads case,
  // and 1 to 3 share the gold one.
  if (code >= 0 && code <= 3) {
    properties["adunit_creative_name"] =
        "LUMini_" + platform +
        (code == 0 ? "_RewardedAd_Video_HouseAd_AdWatched" : "_RewardedAd_Video_HouseAd_EarnGold");
  }
  if (adState == AdState::Requesting) {
    properties["adunit_name"] = "RewardedAd";
    return properties;
  }
  switch (reason) {
    case RewardedAdShowingReason::Daily_Ads_Watched:
      properties["adunit_name"] = platform + "_RewardedAd_LumoraMini_Daily_Ads_Watched";
      break;
    case RewardedAdShowingReason::GetGC_GrillKing:
      properties["adunit_name"] = platform + "_RewardedAd_LumoraMini_GrillKing_Game_Get_GC";
      break;
    case RewardedAdShowingReason::GetGC_BrewHaul:
      properties["adunit_name"] = platform + "_RewardedAd_LumoraMini_BrewHaul_Game_Get_GC";
      break;
    case RewardedAdShowingReason::GetGC_Fiesta_Game:
      properties["adunit_name"] = platform + "_RewardedAd_LumoraMini_Fiesta_Game_Get_GC";
      break;
    case RewardedAdShowingReason::None:
      break;
  }
  return properties;
}

void AdManager::TrackAdmobAdEvent(AdState adState, RewardedAdShowingReason reason) {
  const auto screen = engine::Platform::ScreenSize();
  nlohmann::json properties =
      AdEventProperties(adState, reason, platform, screen.width, screen.height);
  // Remembered because the click handler gets no reason of its own and reports this one.
  showingReason = reason;
  const char* name = adState == AdState::Requesting ? "ad_requested"
                     : adState == AdState::Showing  ? "ad_impression"
                                                    : "ad_click";
  if (auto* analytics = AnalyticsManager::Instance()) analytics->TrackAdEvent(name, properties);
}

void AdManager::LoadRewardedInterstitialAD() {
  engine::Ptr<AdManager> self(this);
  RewardedAd::Load(rewardedInterstialId,
                   [self](std::shared_ptr<RewardedAd> ad, const std::string& error) {
                     if (!self) return;
                     if (!ad) {
                       Log::Info("adLoadCallback AD error show..." + error);
                       return;
                     }
                     self->rewardedInterstitialAd = std::move(ad);
                     Log::Info("adLoadCallback AD show...");
                   });
}

void AdManager::ShowRewardedInterstitialAd() {
  if (!rewardedInterstitialAd || !rewardedInterstitialAd->CanShowAd()) return;
  rewardedInterstitialAd->Show([](const Services::Ads::AdReward& reward) {
    Log::Info("Rewarded interstitial ad - Type: " + reward.Type +
              ", amount: " + AmountText(reward.Amount) + ".");
  });
}

// Matching is exact and case-sensitive, so "getgc_grillking" gives None.
AdManager::RewardedAdShowingReason AdManager::ReasonFromName(std::string_view name) {
  if (name == "Daily_Ads_Watched") return RewardedAdShowingReason::Daily_Ads_Watched;
  if (name == "GetGC_GrillKing") return RewardedAdShowingReason::GetGC_GrillKing;
  if (name == "GetGC_BrewHaul") return RewardedAdShowingReason::GetGC_BrewHaul;
  if (name == "GetGC_Fiesta_Game") return RewardedAdShowingReason::GetGC_Fiesta_Game;
  return RewardedAdShowingReason::None;
}

}  // namespace Game::Managers
