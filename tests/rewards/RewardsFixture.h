#pragma once
// A headless lobby piece for the free-coin rewards: the user-data, analytics and view managers
// over a fresh data folder with a guest record, the wall clock frozen, and the rewards' scene
// objects built on a canvas that a "restart" destroys and builds again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "engine/ui/Canvas.h"
#include "game/frame/constants/LoginType.h"
#include "game/progression/UserDataManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ViewHandler.h"
#include "tests/common/FreshDataDir.h"
#include "tests/common/Toasts.h"

namespace lumora::test {

class RewardsFixture : public ::testing::Test {
 protected:
  using UserDataManager = Game::Managers::UserDataManager;

  void SetUp() override {
    engine::Engine::Reset();
    dir_ = FreshDataDir("lumora-rewards-");
    engine::Toast::Clear();
    engine::WallClock::Freeze(Start());
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { lines_.emplace_back(line); });
    tracked_ = Game::Managers::AnalyticsManager::OnEventTracked.Add(
        [this](const std::string& line) { events_.push_back(line); });
  }

  void TearDown() override {
    tracked_.reset();
    engine::Engine::Reset();
    engine::WallClock::Reset();
    engine::Log::SetSink({});
    engine::Toast::Clear();
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }

  // 2026-12-30 10:00:00 UTC.
  static engine::WallClock::TimePoint Start() {
    return std::chrono::sys_days(std::chrono::year(2026) / 12 / 30) + std::chrono::hours(10);
  }

  // The managers that outlive scenes, with a guest record of `balance` coins.
  void StartManagers(int32_t interval, int32_t amount, int64_t balance = 1000) {
    managers_ = engine::SceneObject::Create("Managers");
    managers_->SetActive(false);
    managers_->DontDestroyOnLoad();
    managers_->AddComponent<Game::UI::ViewHandler>();
    auto* users = managers_->AddComponent<UserDataManager>();
    Game::Scriptables::GameDataScriptable data;
    data.defaultGC_Count = static_cast<int32_t>(balance);
    data.replenishRewardIntervalSeconds = interval;
    data.autoReplenishRewardGCCount = amount;
    users->gameData = data;
    managers_->AddComponent<Game::Managers::AnalyticsManager>();
    managers_->SetActive(true);
    users->InitUserDataPostLogin(Game::GlobalConstants::LoginType::Guest, nullptr);
    app_.Step();
  }

  // A scene canvas holding what `build` puts on it.
  void BuildScene(const std::function<void(engine::SceneObject*)>& build) {
    scene_ = engine::SceneObject::Create("Canvas");
    scene_->SetActive(false);
    scene_->AddComponent<engine::Canvas>();
    build(scene_);
    scene_->SetActive(true);
    app_.Step();
  }
  // Leaves the scene (its objects are destroyed) and reads the stored preferences back, as a
  // new run would.
  void LeaveScene() {
    engine::SceneObject::Destroy(scene_);
    scene_ = nullptr;
    app_.Step();
    engine::Preferences::Reload();
  }

  static int64_t Wallet() {
    auto* users = UserDataManager::Instance();
    return users && users->LocalUserData() ? users->LocalUserData()->savedProgress.gc : -1;
  }
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events_) n += e == event;
    return n;
  }
  bool Logged(const std::string& line) const {
    for (const auto& l : lines_)
      if (l == line) return true;
    return false;
  }

  engine::HeadlessBackend app_;
  std::filesystem::path dir_;
  engine::SceneObject* managers_ = nullptr;
  engine::SceneObject* scene_ = nullptr;
  std::vector<std::string> lines_;
  std::vector<std::string> events_;
  std::optional<engine::Event<const std::string&>::Subscription> tracked_;
};

}  // namespace lumora::test
