#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Toast.h"
#include "game/backend/AppHooks.h"
#include "game/backend/BackendConfig.h"
#include "game/backend/LoginManager.h"
#include "game/scenes/GameManagers.h"
#include "tests/common/FreshDataDir.h"

namespace lumora::test {

// A headless run over a fresh data folder (one per test) with the log recorded. The managers,
// when a test makes them, use the real embedded backend in that folder.
class ScenesFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Engine::Reset();
    dir_ = FreshDataDir("lumora-scenes-");
    engine::Log::SetEnabled(true);
    engine::Log::SetSink(
        [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    Game::Scenes::GameManagers::keepLogOutput = true;
  }

  void TearDown() override {
    engine::Engine::Reset();
    engine::Http::WaitIdle();
    engine::MainThread::Drain();
    engine::Http::ClearLocalResponders();
    engine::Log::SetSink({});
    engine::Toast::Clear();
    Game::Scenes::GameManagers::Reset();
    Game::Managers::AppHooks::Clear();
    Game::Managers::LoginManager::ResetProviders();
    Game::Networking::PlayFab::BackendConfig::SetUrl("");
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }

  // Steps frames of game time until `done` holds or `seconds` of game time have passed; between
  // frames it lets the backend and probe threads post their answers.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    double ran = 0;
    while (!done()) {
      if (ran >= seconds || std::chrono::steady_clock::now() > giveUp) return false;
      if (engine::MainThread::Pending() == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
      app.Step();
      ran += app.FrameSeconds();
    }
    return true;
  }

  // From the first start to the lobby as a new guest: the splash, the legal box ticked, the
  // guest button.
  void SignInAsGuest() {
    engine::Scenes::Load("Init");
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Login"; }, 10));
    RunUntil([] { return false; }, 2);  // the login elements fade in
    ASSERT_TRUE(app.Tap("Canvas/Content/LoginElements/LegalToggle"));
    ASSERT_TRUE(app.Tap("Canvas/Content/LoginElements/GuestButton"));
    ASSERT_TRUE(RunUntil([] { return engine::Scenes::Active() == "Menu"; }, 20));
  }

  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : lines) n += l == line;
    return n;
  }

  engine::HeadlessBackend app{1.0 / 30};
  std::vector<std::string> lines;
  std::filesystem::path dir_;
};

}  // namespace lumora::test
