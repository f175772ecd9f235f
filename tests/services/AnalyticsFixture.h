#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "game/frame/constants/DeploymentSettings.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/sdk/Attribution.h"
#include "game/services/sdk/ProductAnalytics.h"
#include "tests/backend_client/AccountFixture.h"
#include "tests/services/RecordingCollector.h"

namespace lumora::test {

inline constexpr const char* kAnalyticsKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kAttributionKey = "AttributionKey22Chars!";

// The account managers of AccountFixture plus AnalyticsManager, in a deployment with analytics
// keys, its SDKs sending to a CollectorRecord.
class AnalyticsFixture : public AccountFixture {
 protected:
  using AnalyticsManager = Game::Managers::AnalyticsManager;

  void SetUp() override {
    AccountFixture::SetUp();
    const auto settings = dir_ / "settings.json";
    nlohmann::json values = {{"AMPLITUDE_API_KEY", kAnalyticsKey},
                             {"APPSFLYER_API_KEY", kAttributionKey},
                             {"APPSFLYER_ANDROID_APP_ID", "com.lumora.mini"},
                             {"AMPLITUDE_SERVER_URL", ""}};
    ASSERT_TRUE(engine::Files::WriteAtomic(settings, values.dump()));
    ASSERT_TRUE(Game::GlobalConstants::DeploymentSettings::Load(settings.string()));
    record_ = CollectorRecord::Install();
  }

  void TearDown() override {
    AccountFixture::TearDown();
    Game::Sdk::CollectorLink::SetFactory({});
    Game::GlobalConstants::DeploymentSettings::Load();
  }

  // The account managers and the analytics manager, started.
  void StartWithAnalytics() {
    StartApp();
    auto* object = engine::SceneObject::Create("Analytics");
    object->DontDestroyOnLoad();
    object->AddComponent<AnalyticsManager>();
    Step();
    Step();
  }

  // Waits until both SDK queues are empty (everything queued reached the collector).
  void Flush() {
    ASSERT_TRUE(Pump([] {
      auto product = Game::Sdk::ProductAnalytics::GetInstance();
      auto attribution = Game::Sdk::Attribution::GetInstance();
      return product->Pending() == 0 && attribution->Pending() == 0;
    })) << "the SDK queues never emptied";
  }

  // Events of type `name` that reached the product-analytics collector.
  std::vector<nlohmann::json> Sent(const std::string& name) {
    Flush();
    std::lock_guard lock(record_->mutex);
    std::vector<nlohmann::json> found;
    for (const auto& e : record_->analytics)
      if (e["event_type"] == name) found.push_back(e);
    return found;
  }
  // The names the attribution collector received.
  std::vector<std::string> AttributionNames() {
    Flush();
    std::lock_guard lock(record_->mutex);
    std::vector<std::string> names;
    for (const auto& e : record_->attribution) names.push_back(e["event_type"]);
    return names;
  }
  // Product-analytics events other than the SDK's own session markers.
  std::vector<nlohmann::json> GameEvents() {
    Flush();
    std::lock_guard lock(record_->mutex);
    std::vector<nlohmann::json> found;
    for (const auto& e : record_->analytics)
      if (e["event_type"] != "session_start" && e["event_type"] != "session_end")
        found.push_back(e);
    return found;
  }
  // The one event of type `name`.
  nlohmann::json Only(const std::string& name) {
    auto events = Sent(name);
    EXPECT_EQ(events.size(), 1u) << name;
    return events.empty() ? nlohmann::json::object() : events.back();
  }

  std::shared_ptr<CollectorRecord> record_;
};

}  // namespace lumora::test
