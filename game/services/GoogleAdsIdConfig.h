#pragma once
#include <string>

namespace Game::Managers {

// The ad-unit ids of the ad network account, per platform.
struct GoogleAdsIdConfig {
  std::string RewardedVideoAdID_Android;
  std::string RewardedInterstitialAdID_Android;
  std::string RewardedVideoAdID_IOS;
  std::string RewardedInterstitialAdID_IOS;

  // The ids of this deployment (REWARDED_VIDEO_AD_ID_ANDROID, ... in the deployment settings).
  static GoogleAdsIdConfig FromDeploymentSettings();
  bool Empty() const {
    return RewardedVideoAdID_Android.empty() && RewardedInterstitialAdID_Android.empty() &&
           RewardedVideoAdID_IOS.empty() && RewardedInterstitialAdID_IOS.empty();
  }
};

}  // namespace Game::Managers
