/*
 * Loads a rewarded ad from a network answer and lets it be shown once. Load passes the answer
 * through FromResponse, which either fills an ad or sets an error, and Show opens a player wired
 * to this object by callbacks. The player reports completion, clicks and closing; the last two
 * come back here to be raised as events.
 */
#include "game/services/ads/RewardedAd.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "game/services/ads/HouseAdsSdk.h"
#include "game/services/ads/RewardedAdPlayer.h"

namespace Game::Services::Ads {

void RewardedAd::Load(const std::string& adUnitId, LoadCallback callback) {
  HouseAdsSdk::RequestAd(
      adUnitId,
      [callback](const nlohmann::json& response) {
        std::string error;
        auto ad = FromResponse(response, error);
        if (callback) callback(ad, error);
      },
      [callback](const std::string& error) {
        if (callback) callback(nullptr, error);
      });
}

std::shared_ptr<RewardedAd> RewardedAd::FromResponse(const nlohmann::json& response,
                                                     std::string& error) {
  // A missing required key or a wrong type throws inside the block and ends as one error text, so
  // a bad answer does not reach the caller as an exception.
  try {
    auto ad = std::make_shared<RewardedAd>();
    const auto& creative = response.at("creative");
    ad->creative_.creativeId = creative.at("creativeId").get<std::string>();
    ad->creative_.media = creative.at("media").get<std::string>();
    ad->creative_.headline = creative.value("headline", "");
    ad->creative_.durationSeconds = creative.at("durationSeconds").get<int>();
    ad->creative_.clickUrl = creative.value("clickUrl", "");
    ad->adUnitId_ = response.value("adUnitId", "");
    ad->responseId_ = response.value("responseId", "");
    if (auto reward = response.find("reward"); reward != response.end()) {
      ad->reward_.Type = reward->value("type", "");
      ad->reward_.Amount = reward->value("amount", 0.0);
    }
    // The player needs a clip name and a positive length, so an ad lacking either is refused at
    // load and not at show time.
    if (ad->creative_.durationSeconds <= 0 || ad->creative_.media.empty()) {
      error = "the served ad has no video";
      return nullptr;
    }
    ad->loadedAt_ = engine::WallClock::Now();
    return ad;
  } catch (const nlohmann::json::exception&) {
    error = "the network's answer is not an ad";
    return nullptr;
  }
}

bool RewardedAd::CanShowAd() const {
  if (shown_ || destroyed_) return false;
  const auto age = engine::WallClock::Now() - loadedAt_;
  // A clock set back after loading gives a negative age, which also counts as not showable.
  return age >= engine::WallClock::Duration::zero() && age < kLifetime;
}

void RewardedAd::Show(std::function<void(const AdReward&)> onUserEarnedReward) {
  if (!CanShowAd()) return;
  shown_ = true;
  // The player holds the ad weakly, so an open player does not keep it alive and late clicks on a
  // released ad are ignored.
  std::weak_ptr<RewardedAd> self = weak_from_this();
  // The reward is copied into the callback, so it is still granted when the ad object is gone by
  // the end of the video.
  const AdReward reward = reward_;
  RewardedAdPlayer::Callbacks callbacks;
  callbacks.onCompleted = [onUserEarnedReward, reward] {
    if (onUserEarnedReward) onUserEarnedReward(reward);
  };
  callbacks.onClicked = [self] {
    if (auto ad = self.lock()) ad->OnPlayerClicked();
  };
  callbacks.onClosed = [self] {
    if (auto ad = self.lock()) ad->OnPlayerClosed();
  };
  player_ = RewardedAdPlayer::Open(creative_, std::move(callbacks));
  OnAdFullScreenContentOpened.Raise();
}

void RewardedAd::Destroy() {
  // Set before closing, because Close can raise the closed event at once and its handlers should
  // find the ad unusable.
  destroyed_ = true;
  if (player_) player_->Close();
  player_ = nullptr;
}

std::string RewardedAd::ResponseInfo() const {
  return "{responseId: " + responseId_ + ", adUnitId: " + adUnitId_ +
         ", creative: " + creative_.creativeId + "}";
}

RewardedAdPlayer* RewardedAd::Player() const {
  return player_.Get();
}

void RewardedAd::OnPlayerClicked() {
  if (!creative_.clickUrl.empty()) engine::Platform::OpenLink(creative_.clickUrl);
  OnAdClicked.Raise();
}

void RewardedAd::OnPlayerClosed() {
  // Cleared before the event, so handlers already see no player.
  player_ = nullptr;
  OnAdFullScreenContentClosed.Raise();
}

}  // namespace Game::Services::Ads
