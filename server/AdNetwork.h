#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

// What the ad network of a deployment serves: its ad-unit ids and how often a request is
// filled (0: never, 1: always).
struct AdNetworkOptions {
  std::vector<std::string> rewardedAdUnitIds;
  double fillRate = 1.0;

  // From a deployment settings object (string values): the ad-unit ids of
  // REWARDED_VIDEO_AD_ID_ANDROID, REWARDED_VIDEO_AD_ID_IOS, REWARDED_INTERSTITIAL_AD_ID_ANDROID
  // and REWARDED_INTERSTITIAL_AD_ID_IOS that are set, and REWARDED_AD_FILL_RATE ("0".."1";
  // absent or unreadable: 1).
  static AdNetworkOptions FromSettings(const nlohmann::json& settings);
  // The setting names FromSettings reads.
  static const std::vector<std::string>& SettingNames();
};

// One house video of the inventory. `media` names the baked clip the player plays
// ("ads/<name>": its scenes and its soundtrack).
struct AdCreative {
  std::string creativeId;
  std::string media;
  std::string headline;
  int durationSeconds = 0;
  std::string clickUrl;
};

// The rewarded-video network: answers an ad request for a known ad unit with a creative of the
// house inventory (in turn), or with no fill. Thread-safe.
class AdNetwork {
 public:
  explicit AdNetwork(AdNetworkOptions options);

  // {responseId, adUnitId, creative: {creativeId, media, headline, durationSeconds, clickUrl},
  //  reward: {type, amount}}. Throws ApiError: InvalidArguments for an unknown ad unit, NoFill
  // when this request goes unfilled.
  nlohmann::json LoadRewardedAd(const std::string& adUnitId);

  // The ad units and fill rate of this deployment, read by every service created after the
  // call (the embedded one and the HTTP server set them from the deployment settings).
  static void SetDeploymentOptions(AdNetworkOptions options);
  static AdNetworkOptions DeploymentOptions();

  // The house inventory, in serving order.
  static const std::vector<AdCreative>& Inventory();

 private:
  AdNetworkOptions options_;
  std::mutex drawLock_;
  std::mt19937_64 draws_;
  std::atomic<std::uint64_t> served_{0};
};

}  // namespace server
