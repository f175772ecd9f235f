/*
 * Holds the initialised flag and the replaceable request function as static state, and posts its
 * own callbacks to the main thread.
 */
#include "game/services/ads/HouseAdsSdk.h"

#include "engine/core/MainThread.h"

namespace Game::Services::Ads {

void HouseAdsSdk::Initialize(std::function<void()> onInitialized) {
  engine::MainThread::Post([onInitialized = std::move(onInitialized)] {
    initialized_ = true;
    if (onInitialized) onInitialized();
  });
}

void HouseAdsSdk::RequestAd(const std::string& adUnitId, OnAd onAd, OnError onError) {
  if (!request_) {
    // Posting the error means the caller's handler does not run inside its own request call.
    engine::MainThread::Post([onError = std::move(onError)] {
      if (onError) onError("no ad network");
    });
    return;
  }
  request_(adUnitId, std::move(onAd), std::move(onError));
}

void HouseAdsSdk::Reset() {
  initialized_ = false;
  request_ = {};
}

}  // namespace Game::Services::Ads
