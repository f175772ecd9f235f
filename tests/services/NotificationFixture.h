#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LocalNotificationService.h"
#include "game/services/LocalTime.h"
#include "game/services/NativeNotificatonController.h"
#include "tests/common/FreshDataDir.h"

namespace lumora::test {

using Game::Modules::LocalNotifcation::AndroidNotificaitonController;
using Game::Modules::LocalNotifcation::NativeNotificatonController;
using Game::Services::LocalNotificationService;
using Game::Services::LocalTime;
using Game::Services::ScheduledNotification;

// The reminder controllers over a fresh data folder, with the analytics events and the log
// recorded; the device's zone and the wall clock are set by each test.
class NotificationFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    LocalNotificationService::Reset();
    dir_ = FreshDataDir("lumora-notify-");
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    const char* tz = std::getenv("TZ");
    savedTz_ = tz ? std::optional<std::string>(tz) : std::nullopt;
    events_ = Game::Managers::AnalyticsManager::OnEventTracked.Add(
        [this](const std::string& e) { analytics_.push_back(e); });
  }

  void TearDown() override {
    engine::Engine::Reset();
    LocalNotificationService::Reset();
    engine::Log::SetSink({});
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    if (savedTz_) {
      setenv("TZ", savedTz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
    std::filesystem::remove_all(dir_);
  }

  static void SetZone(const std::string& zone) {
    setenv("TZ", zone.c_str(), 1);
    tzset();
  }
  // The instant of local time `text` in the current zone.
  static engine::WallClock::TimePoint Local(const std::string& text) {
    return LocalTime::Resolve(*LocalTime::Parse(text));
  }

  // Starts a run: the managers' object with the two controllers and analytics, the clock at `now`.
  void StartRun(engine::WallClock::TimePoint now) {
    engine::WallClock::Freeze(now);
    managers_ = engine::SceneObject::Create("Managers");
    managers_->SetActive(false);
    managers_->AddComponent<Game::Managers::AnalyticsManager>();
    managers_->AddComponent<AndroidNotificaitonController>();
    controller_ = managers_->AddComponent<NativeNotificatonController>();
    managers_->SetActive(true);
    app_.Step(0);
  }
  // Ends the run (the game quits) and starts the next one over the same folder.
  void Restart(engine::WallClock::TimePoint now) {
    engine::Engine::Reset();
    LocalNotificationService::Reset();
    engine::Preferences::Reload();
    StartRun(now);
  }

  std::vector<ScheduledNotification> PendingTitled(const std::string& title) const {
    std::vector<ScheduledNotification> found;
    for (const auto& n : LocalNotificationService::Instance().Pending())
      if (n.title == title) found.push_back(n);
    return found;
  }
  int CountLines(const std::string& part) const {
    int n = 0;
    for (const auto& l : lines_) n += l.find(part) != std::string::npos;
    return n;
  }

  engine::HeadlessBackend app_;
  std::filesystem::path dir_;
  engine::SceneObject* managers_ = nullptr;
  NativeNotificatonController* controller_ = nullptr;
  std::vector<std::string> lines_;
  std::vector<std::string> analytics_;
  engine::Event<const std::string&>::Subscription events_;
  std::optional<std::string> savedTz_;
};

}  // namespace lumora::test
