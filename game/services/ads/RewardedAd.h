#pragma once
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "game/services/ads/AdCreative.h"

namespace Game::Services::Ads {

class RewardedAdPlayer;

// One loaded rewarded video of the house network. It can be shown once, within an hour of
// loading (wall-clock time); showing it opens the full-screen player above everything.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
 public:
  using LoadCallback =
      std::function<void(std::shared_ptr<RewardedAd> ad, const std::string& error)>;
  static constexpr std::chrono::hours kLifetime{1};

  // Asks the network for an ad of `adUnitId`; the callback gets the ad, or null and the error.
  static void Load(const std::string& adUnitId, LoadCallback callback);
  // Reads a served ad; null (and `error` set) when the answer is not one.
  static std::shared_ptr<RewardedAd> FromResponse(const nlohmann::json& response,
                                                  std::string& error);

  // Whether Show would play it: not shown, not destroyed and younger than an hour.
  bool CanShowAd() const;
  // Plays the ad full-screen; `onUserEarnedReward` runs once when the video has played to its
  // end. Nothing happens when it cannot be shown.
  void Show(std::function<void(const AdReward&)> onUserEarnedReward);
  // Closes a playing ad and makes it unusable.
  void Destroy();

  // The player tapped the ad or its call to action.
  engine::Event<> OnAdClicked;
  // The full-screen ad has opened / has closed (after the reward, or early without it).
  engine::Event<> OnAdFullScreenContentOpened;
  engine::Event<> OnAdFullScreenContentClosed;

  const AdCreative& Creative() const { return creative_; }
  const std::string& AdUnitId() const { return adUnitId_; }
  // One line about the answer that served the ad, for the log.
  std::string ResponseInfo() const;
  // The player while the ad shows.
  RewardedAdPlayer* Player() const;

 private:
  void OnPlayerClicked();
  void OnPlayerClosed();

  AdCreative creative_;
  AdReward reward_;
  std::string adUnitId_;
  std::string responseId_;
  engine::WallClock::TimePoint loadedAt_{};
  bool shown_ = false;
  bool destroyed_ = false;
  engine::Ptr<RewardedAdPlayer> player_;
};

}  // namespace Game::Services::Ads
