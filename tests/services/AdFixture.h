/*
 * Runs the ad path from manager to service and back inside one process, with the test stepping the
 * frames. StartNetwork comes before StartApp, since StartApp runs until the first ad request,
 * which needs the channel StartNetwork installs. What happens on the way collects in
 * requestedUnits_, events_ and lines_, which Count, Last and Logged search. SetUp and TearDown put
 * the process-wide state (engine, clock, log sink, deployment options, data folder) back, so a
 * test may call the pair itself to start afresh; the three recordings are not cleared by either.
 */
#pragma once
// A headless app with the audio, analytics and ad managers over the real house ad network of a
// backend service in a temporary folder. Ad requests reach the service as the game's would and
// answer on a later frame; analytics events and log lines are recorded.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "game/brisk/sound/AudioManager.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/ads/HouseAdsSdk.h"
#include "game/services/ads/RewardedAdPlayer.h"
#include "server/AdNetwork.h"
#include "server/BackendService.h"
#include "tests/common/FreshDataDir.h"
#include "tests/common/Toasts.h"

namespace lumora::test {

class AdFixture : public ::testing::Test {
 protected:
  using AdManager = Game::Managers::AdManager;
  using Reason = AdManager::RewardedAdShowingReason;
  using AudioManager = BriskTools::Sound::Core::AudioManager;
  using AnalyticsManager = Game::Managers::AnalyticsManager;

  struct Tracked {
    std::string name;
    nlohmann::json properties;
  };

  void SetUp() override {
    engine::Engine::Reset();
    dir_ = FreshDataDir("lumora-ads-");
    engine::Toast::Clear();
    // A frozen clock keeps an ad's age under the test's control: it grows when the test calls
    // Advance.
    engine::WallClock::Freeze(engine::WallClock::TimePoint{} + std::chrono::hours(500000));
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      lines_.push_back({level, std::string(line)});
    });
    // A tracked line reads name, bar, JSON: `ad_click|{"a":1}` is stored as name "ad_click" with
    // properties {"a":1}. Lines without a bar or without the "ad_" prefix are passed over before
    // any parsing.
    tracked_ = AnalyticsManager::OnEventTracked.Add([this](const std::string& line) {
      const auto bar = line.find('|');
      if (bar == std::string::npos || !line.starts_with("ad_")) return;
      events_.push_back({line.substr(0, bar), nlohmann::json::parse(line.substr(bar + 1))});
    });
  }

  void TearDown() override {
    // Unsubscribed first, so events raised while the engine shuts down are not recorded.
    tracked_.reset();
    engine::Engine::Reset();
    Game::Services::Ads::HouseAdsSdk::Reset();
    server::AdNetwork::SetDeploymentOptions({});
    engine::WallClock::Reset();
    engine::Log::SetSink({});
    engine::Toast::Clear();
    // The service goes after the SDK's reset, as the request callback uses service_, and before
    // the folder that holds its database is removed.
    service_.reset();
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }

  // The network of this deployment, and the SDK's channel to it.
  void StartNetwork(double fillRate) {
    server::AdNetwork::SetDeploymentOptions({{"unit-video-android", "unit-video-ios"}, fillRate});
    service_ = std::make_unique<server::BackendService>(
        server::ServiceOptions{(dir_ / "backend.db").string(), nullptr});
    Game::Services::Ads::HouseAdsSdk::SetAdRequest(
        [this](const std::string& unit, auto onAd, auto onError) {
          // Noted before the service answers, so requests that end without an ad are listed too.
          requestedUnits_.push_back(unit);
          const server::Response answer =
              service_->Handle({"loadRewardedAd", "", nlohmann::json{{"adUnitId", unit}}.dump()});
          const bool ok = answer.Ok();
          const nlohmann::json data = ok ? answer.Data() : nlohmann::json();
          const std::string error = std::string(server::ErrorName(answer.code));
          // The answer is captured by value because the posted function runs after these locals
          // are gone. Posting also keeps onAd and onError from running inside the request call
          // itself.
          engine::MainThread::Post([ok, data, error, onAd, onError] {
            if (ok) {
              onAd(data);
            } else {
              onError(error);
            }
          });
        });
  }

  // The managers, with the ad manager on `platform`; runs until the first ad has been asked for.
  void StartApp(const std::string& platform = "Android") {
    managers_ = engine::SceneObject::Create("Managers");
    // The object stays inactive while it is put together, so the managers start with platform and
    // adConfig already set.
    managers_->SetActive(false);
    audio_ = managers_->AddComponent<AudioManager>();
    audio_->_sourceDataList = AudioManager::MakeSources(AudioManager::DefaultSources());
    managers_->AddComponent<Game::Managers::AnalyticsManager>();
    ads_ = managers_->AddComponent<AdManager>();
    ads_->platform = platform;
    ads_->adConfig = {"unit-video-android", "unit-inter-android", "unit-video-ios",
                      "unit-inter-ios"};
    managers_->SetActive(true);
    app_.RunFor(1.5);
    app_.Step();
  }

  Game::Services::Ads::RewardedAdPlayer* Player() const {
    return ads_->ShowingAd() ? ads_->ShowingAd()->Player() : nullptr;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events_) n += e.name == event;
    return n;
  }
  // The newest event of that name, or null if there is none. The pointer leads into events_, so it
  // may dangle once another event is recorded.
  const Tracked* Last(const std::string& event) const {
    for (auto it = events_.rbegin(); it != events_.rend(); ++it)
      if (it->name == event) return &*it;
    return nullptr;
  }
  // The level must match exactly: an error line is not found with the default Info.
  bool Logged(const std::string& text, engine::LogLevel level = engine::LogLevel::Info) const {
    for (const auto& [l, line] : lines_)
      if (l == level && line.find(text) != std::string::npos) return true;
    return false;
  }

  engine::HeadlessBackend app_;
  std::filesystem::path dir_;
  std::unique_ptr<server::BackendService> service_;
  engine::SceneObject* managers_ = nullptr;
  AudioManager* audio_ = nullptr;
  AdManager* ads_ = nullptr;
  std::vector<std::string> requestedUnits_;
  std::vector<Tracked> events_;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  std::optional<engine::Event<const std::string&>::Subscription> tracked_;
};

}  // namespace lumora::test
