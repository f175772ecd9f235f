/*
 * Copies four ad-unit ids from the deployment settings into one plain struct, without checking
 * them. Empty() is true only when all four are blank, so a partly filled set still counts as
 * configured.
 */
#include "game/services/GoogleAdsIdConfig.h"

#include "game/frame/constants/DeploymentSettings.h"

namespace Game::Managers {

GoogleAdsIdConfig GoogleAdsIdConfig::FromDeploymentSettings() {
  using GlobalConstants::DeploymentSettings;
  GoogleAdsIdConfig config;
  config.RewardedVideoAdID_Android = DeploymentSettings::Get("REWARDED_VIDEO_AD_ID_ANDROID");
  config.RewardedInterstitialAdID_Android =
      DeploymentSettings::Get("REWARDED_INTERSTITIAL_AD_ID_ANDROID");
  config.RewardedVideoAdID_IOS = DeploymentSettings::Get("REWARDED_VIDEO_AD_ID_IOS");
  config.RewardedInterstitialAdID_IOS = DeploymentSettings::Get("REWARDED_INTERSTITIAL_AD_ID_IOS");
  return config;
}

}  // namespace Game::Managers
