/*
 * Answers rewarded-ad requests from a fixed inventory of house videos. Options are read from the
 * deployment settings and kept in one process-wide copy behind a lock; each AdNetwork works on the
 * options given to its constructor, so later deployment changes do not reach it. A request passes
 * the ad-unit check, then a random draw against the fill rate, and then takes the next creative in
 * turn.
 */
#include "server/AdNetwork.h"

#include <algorithm>

#include "server/ApiError.h"
#include "server/Secrets.h"

namespace server {
namespace {

// The campaign keys of the brand's house placements; the content names the creative.
std::string ClickUrl(const std::string& content) {
  return "https://www.lumora.example/?utm_source=LumoraMini&utm_medium=App&utm_campaign=house"
         "&utm_content=RewardedVideo_" +
         content;
}

std::mutex& DeploymentLock() {
  // A static inside a function is built on first use, so the lock is ready even for callers
  // running during static initialisation.
  static std::mutex lock;
  return lock;
}

AdNetworkOptions& Deployment() {
  static AdNetworkOptions options;
  return options;
}

}  // namespace

void AdNetwork::SetDeploymentOptions(AdNetworkOptions options) {
  std::lock_guard lock(DeploymentLock());
  Deployment() = std::move(options);
}

AdNetworkOptions AdNetwork::DeploymentOptions() {
  // Returns a copy made under the lock, so the caller never reads options while another thread
  // replaces them.
  std::lock_guard lock(DeploymentLock());
  return Deployment();
}

const std::vector<std::string>& AdNetworkOptions::SettingNames() {
  // The order matters: FromSettings takes the last name as the fill rate and the others as ad-unit
  // ids.
  static const std::vector<std::string> names = {
      "REWARDED_VIDEO_AD_ID_ANDROID", "REWARDED_VIDEO_AD_ID_IOS",
      "REWARDED_INTERSTITIAL_AD_ID_ANDROID", "REWARDED_INTERSTITIAL_AD_ID_IOS",
      "REWARDED_AD_FILL_RATE"};
  return names;
}

AdNetworkOptions AdNetworkOptions::FromSettings(const nlohmann::json& settings) {
  AdNetworkOptions options;
  if (!settings.is_object()) return options;
  // A missing setting and one that is not a string both read as empty, which means not set.
  auto text = [&settings](const std::string& key) -> std::string {
    auto found = settings.find(key);
    return found != settings.end() && found->is_string() ? found->get<std::string>() : "";
  };
  const auto& names = SettingNames();
  // Stops before the last name: with five names, i runs from 0 to 3.
  for (std::size_t i = 0; i + 1 < names.size(); ++i)
    if (auto id = text(names[i]); !id.empty()) options.rewardedAdUnitIds.push_back(id);
  try {
    std::size_t used = 0;
    const std::string rate = text(names.back());
    const double value = std::stod(rate, &used);
    // The whole text must be a number: for "0.5x" stod reads 3 of 4 characters, so the rate stays
    // 1. "1.5" is out of range and also leaves 1, while an empty text makes stod throw.
    if (used == rate.size() && value >= 0 && value <= 1) options.fillRate = value;
  } catch (const std::exception&) {
    // Absent or not a number: every request is filled.
  }
  return options;
}

AdNetwork::AdNetwork(AdNetworkOptions options)
    : options_(std::move(options)), draws_(std::random_device{}()) {
  // Options can also be built by hand, without the range check of FromSettings.
  options_.fillRate = std::clamp(options_.fillRate, 0.0, 1.0);
}

const std::vector<AdCreative>& AdNetwork::Inventory() {
  static const std::vector<AdCreative> inventory = {
      {"house-jackpot-nights", "ads/jackpot_nights", "Jackpot Nights at Lumora", 20,
       ClickUrl("JackpotNights")},
      {"house-free-spins-friday", "ads/free_spins_friday", "Free Spins Friday", 16,
       ClickUrl("FreeSpinsFriday")},
      {"house-grand-opening", "ads/grand_opening", "The Lumora Grand Opening", 24,
       ClickUrl("GrandOpening")},
  };
  return inventory;
}

nlohmann::json AdNetwork::LoadRewardedAd(const std::string& adUnitId) {
  const auto& units = options_.rewardedAdUnitIds;
  // An empty id is refused even if the options list one. The error text repeats at most 64 bytes
  // of the id.
  if (adUnitId.empty() || std::find(units.begin(), units.end(), adUnitId) == units.end())
    throw ApiError(ErrorCode::InvalidArguments,
                   "no rewarded ad unit '" + adUnitId.substr(0, 64) + "'");
  bool filled = false;
  {
    // The random engine changes its state on each draw and is not thread-safe by itself.
    std::lock_guard lock(drawLock_);
    // The draw is at least 0 and below 1, so with the strict comparison rate 0 never fills and
    // rate 1 always does.
    filled = std::uniform_real_distribution<double>(0.0, 1.0)(draws_) < options_.fillRate;
  }
  if (!filled) throw ApiError(ErrorCode::NoFill, "no ad to show for this request");
  // Only filled requests advance the turn. With three creatives, counts 0, 1, 2, 3 pick entries 0,
  // 1, 2, 0; the atomic add gives simultaneous requests different counts.
  const auto& creative = Inventory()[served_.fetch_add(1) % Inventory().size()];
  return {{"responseId", Secrets::RandomHex(8)},
          {"adUnitId", adUnitId},
          {"creative",
           {{"creativeId", creative.creativeId},
            {"media", creative.media},
            {"headline", creative.headline},
            {"durationSeconds", creative.durationSeconds},
            {"clickUrl", creative.clickUrl}}},
          {"reward", {{"type", "coins"}, {"amount", 1}}}};
}

}  // namespace server
