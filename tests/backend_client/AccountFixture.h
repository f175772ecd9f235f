#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/backend/AppHooks.h"
#include "game/backend/BackendConfig.h"
#include "game/backend/EmbeddedTransport.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "server/Clock.h"
#include "tests/backend_client/RecordingTransport.h"
#include "tests/common/FreshDataDir.h"
#include "tests/common/Toasts.h"

namespace lumora::test {

using Game::GlobalConstants::LoginType;
using Game::Managers::AppHooks;
using Game::Managers::LoginManager;
using Game::Managers::PlayFabManager;
using Game::Managers::UserDataManager;
using Game::Modules::User::UserProgressData;
using Game::Modules::User::XPLevel::PlayerExperienceManager;

// A Google sign-in that always succeeds with a fixed account (there is no real one here).
class FakeGoogleLogin : public Game::Modules::Auth::Base::BaseLogin {
 public:
  static inline std::string idToken = "google-user-1";
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool) override {
    onLoginSuccess = std::move(onSuccess);
    onLoginFailure = std::move(onFailure);
    onLoginSuccess({idToken, "Gus", "gus@example.com"});
  }
  void LogOut(std::function<void()> onSuccess, std::function<void()>) override {
    if (onSuccess) onSuccess();
  }
  void SilentLogin() override {}
};

// A provider whose sign-in always fails.
class FailingLogin : public Game::Modules::Auth::Base::BaseLogin {
 public:
  void Login(SuccessCallback onSuccess, FailureCallback onFailure, bool) override {
    onLoginSuccess = std::move(onSuccess);
    onLoginFailure = std::move(onFailure);
    onLoginFailure();
  }
  void LogOut(std::function<void()>, std::function<void()> onFailure) override {
    if (onFailure) onFailure();
  }
  void SilentLogin() override {}
};

// Economy and level values the tests reason about.
inline Game::Scriptables::GameDataScriptable TestGameData() {
  Game::Scriptables::GameDataScriptable data;
  data.defaultGC_Count = 1000;
  data.appleGoogleSignUpReward = 500;
  data.replenishRewardIntervalSeconds = 60;
  data.autoReplenishRewardGCCount = 10;
  data.referrelRewardGCCount = 100;
  return data;
}

// Levels needing (0, 100, 250, 450) with rewards (1000, 2000, 0, 4000); tiers 0->1, 100->2,
// 500->5 experience per spin.
inline Game::Data::LevelProgressionScriptable TestLevels() {
  Game::Data::LevelProgressionScriptable data;
  data.levelRewards = {{0, 1000}, {100, 2000}, {250, 0}, {450, 4000}};
  data.gCWiseXPDatas = {{0, 1}, {100, 2}, {500, 5}};
  return data;
}

// A headless app with the four account managers on one object that survives scene loads, over
// the real embedded backend in a temporary data folder (one per test), behind a
// RecordingTransport. Hooks record the overlay, scene loads and popups.
class AccountFixture : public ::testing::Test {
 protected:
  struct Options {
    bool isProduction = false;
    bool withBackend = true;
  };

  void SetUp() override {
    engine::Engine::Reset();
    dir_ = FreshDataDir("lumora-client-");
    engine::Log::SetEnabled(true);
    engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
      lines_.push_back({level, std::string(line)});
    });

    AppHooks::showLoading = [this] { overlayShown_ = true; };
    AppHooks::hideLoading = [this] { overlayShown_ = false; };
    AppHooks::loadScene = [this](const std::string& scene) {
      scenesLoaded_.push_back(scene);
      engine::Scenes::Load(scene);
      overlayShown_ = false;
    };
    AppHooks::showPopup = [this](const Game::Managers::PopupRequest& popup) {
      popups_.push_back(popup);
    };
    for (const char* scene : {"Init", "Login", "Menu", "FiestaParade"})
      engine::Scenes::Register(scene, [] {});

    Game::Networking::PlayFab::BackendConfig::SetTransportFactory([this] {
      server::ServiceOptions options;
      options.dbPath = (dir_ / "backend.db").string();
      // As the game's own embedded backend: new records start with the game's starting coins.
      options.rules.startingCoins = TestGameData().defaultGC_Count;
      options.rules.leaderboardPrizes = {{1, 5000}, {2, 2000}, {3, 1000}};
      options.clock = backendClock_;
      auto transport = std::make_unique<RecordingTransport>(
          std::make_unique<Game::Networking::PlayFab::EmbeddedTransport>(options), journal_);
      transport_ = transport.get();
      return transport;
    });
    LoginManager::RegisterProvider(LoginType::GOOGLE,
                                   [] { return std::make_unique<FakeGoogleLogin>(); });
  }

  void TearDown() override {
    engine::Engine::Reset();
    engine::Log::SetSink({});
    AppHooks::Clear();
    Game::Networking::PlayFab::BackendConfig::SetTransportFactory({});
    Game::Networking::PlayFab::BackendConfig::SetUrl("");
    LoginManager::ResetProviders();
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dir_);
  }

  void StartApp() { StartApp(Options{}); }
  // Creates the managers, as the first scene of a run does.
  void StartApp(Options options) {
    managers_ = engine::SceneObject::Create("Managers");
    managers_->SetActive(false);
    managers_->DontDestroyOnLoad();
    if (options.withBackend) managers_->AddComponent<PlayFabManager>();
    managers_->AddComponent<LoginManager>()->keepLogOutput = true;
    auto* users = managers_->AddComponent<UserDataManager>();
    users->gameData = TestGameData();
    users->isProduction = options.isProduction;
    managers_->AddComponent<PlayerExperienceManager>()->xpData = TestLevels();
    managers_->SetActive(true);
    Step();
  }

  // Ends the run (everything is destroyed, queued backend work finishes) and starts another
  // over the same data folder.
  void Restart() { Restart(Options{}); }
  void Restart(Options options) {
    engine::Engine::Reset();
    engine::Preferences::Reload();
    journal_->sent.clear();
    StartApp(options);
  }

  // One frame that moves no clock: answers posted by the backend threads are handed over.
  void Step() { app_.Step(0); }

  // Steps until `done` holds; waiting on the backend's threads, not on game time. The real-time
  // limit only guards against a hang.
  bool Pump(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
      if (std::chrono::steady_clock::now() > giveUp) return false;
      if (engine::MainThread::Pending() == 0)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
      Step();
    }
    return true;
  }

  // Steps until no backend request is waiting for its answer.
  void Settle() {
    ASSERT_TRUE(Pump([this] {
      return (!transport_ || !PlayFabManager::Instance() || transport_->InFlight() == 0) &&
             engine::MainThread::Pending() == 0;
    })) << "backend requests never settled";
    Step();
  }

  // Signs in with `type` through LoginManager and waits for the record of the login.
  void SignIn(LoginType type, bool isSilent = false) {
    bool ready = false;
    auto subscription = UserDataManager::onUserDataUpdatedPostLogin.Add([&] { ready = true; });
    LoginManager::Instance()->Login(type, isSilent);
    ASSERT_TRUE(Pump([&] { return ready; })) << "login never completed";
    Settle();
  }

  // Writes a save file holding `record` (JSON format).
  void WriteSave(const UserProgressData& record) {
    ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "UserData.json", record.ToJsonText()));
  }
  // The record in the save file, if readable.
  std::optional<UserProgressData> ReadSave() const {
    auto text = engine::Files::ReadAll(dir_ / "UserData.json");
    if (!text) return std::nullopt;
    return UserProgressData::FromJsonText(*text);
  }
  // Files in the data folder whose names start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_))
      if (entry.path().filename().string().starts_with(prefix))
        names.push_back(entry.path().filename().string());
    return names;
  }
  bool Logged(const std::string& text, std::optional<engine::LogLevel> level = {}) const {
    for (const auto& [l, line] : lines_)
      if (line.find(text) != std::string::npos && (!level || *level == l)) return true;
    return false;
  }
  // Texts of the toast showing and those waiting.

  engine::HeadlessBackend app_;
  std::filesystem::path dir_;
  std::shared_ptr<TransportJournal> journal_ = std::make_shared<TransportJournal>();
  RecordingTransport* transport_ = nullptr;  // owned by PlayFabManager's client
  // The embedded backend's clock for the transports made after it is set; null: system time.
  std::shared_ptr<const server::Clock> backendClock_;
  engine::SceneObject* managers_ = nullptr;
  std::vector<std::pair<engine::LogLevel, std::string>> lines_;
  bool overlayShown_ = false;
  std::vector<std::string> scenesLoaded_;
  std::vector<Game::Managers::PopupRequest> popups_;
};

}  // namespace lumora::test
