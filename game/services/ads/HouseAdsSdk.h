#pragma once
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Game::Services::Ads {

// The rewarded-video SDK of our house ad network: initialisation and the channel ad requests
// go through (the game backend, which serves the network's ads by ad-unit id).
class HouseAdsSdk {
 public:
  using OnAd = std::function<void(const nlohmann::json& ad)>;
  using OnError = std::function<void(const std::string& error)>;
  using AdRequest = std::function<void(const std::string& adUnitId, OnAd onAd, OnError onError)>;

  // Starts the SDK; `onInitialized` runs on a later frame (never inside this call).
  static void Initialize(std::function<void()> onInitialized);
  static bool IsInitialized() { return initialized_; }

  // Where ad requests go; without one every load fails with "no ad network".
  static void SetAdRequest(AdRequest request) { request_ = std::move(request); }
  static void RequestAd(const std::string& adUnitId, OnAd onAd, OnError onError);

  // Forgets the initialisation and the request channel (tests, engine reset).
  static void Reset();

 private:
  static inline bool initialized_ = false;
  static inline AdRequest request_;
};

}  // namespace Game::Services::Ads
