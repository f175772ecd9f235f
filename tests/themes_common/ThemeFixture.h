#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/services/AnalyticsManager.h"
#include "game/slot_engine/ScatterSound.h"
#include "game/slot_engine/SlotAudio.h"
#include "game/slot_engine/SlotCheats.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/ThemeAudio.h"
#include "game/ui/ViewHandler.h"
#include "tests/common/FreshDataDir.h"

namespace ThemeTests {

// What the themed slots' fixtures share: a clean engine, slot services and cheat values around
// each test, a seeded Random, the headless app at 60 frames a second, subscriptions kept until
// the test ends, and the recorders a fixture switches on (sounds, analytics events).
class ThemeFixture : public ::testing::Test {
 protected:
  struct Sound {
    std::string kind, source, clip;
    float value = 0;
  };

  void SetUp() override {
    engine::Engine::Reset();
    // The analytics queues and collector live in the data folder: one of its own per test.
    dataDir_ = lumora::test::FreshDataDir("lumora-theme-");
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::ScatterSound::ResetScatterSound();
    Game::SlotEngine::SlotCheats::grid.clear();
    Game::SlotEngine::SlotCheats::extra.clear();
    engine::Random::Seed(20261223);
    sounds.clear();
    events.clear();
  }

  void TearDown() override {
    keep_.clear();
    engine::Engine::Reset();
    Game::SlotEngine::SlotServices::Reset();
    Game::SlotEngine::SlotCheats::grid.clear();
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    std::filesystem::remove_all(dataDir_);
  }

  // Records what ThemeAudio is asked for and, with `oneShots`, SlotAudio's one-shots (kind
  // "SlotAudio").
  void RecordSounds(bool oneShots) {
    Keep(Game::SlotEngine::ThemeAudio::OnRequest.Add([this](const std::string& kind,
                                                            const std::string& source,
                                                            const std::string& clip, float value) {
      sounds.push_back({kind, source, clip, value});
    }));
    if (!oneShots) return;
    Keep(Game::SlotEngine::SlotAudio::OnOneShot.Add(
        [this](const std::string& source, const std::string& clip, float value) {
          sounds.push_back({"SlotAudio", source, clip, value});
        }));
  }

  // Records the analytics events and makes the managers' object with analytics and the view
  // registry.
  void AddManagers() {
    Keep(Game::Managers::AnalyticsManager::OnEventTracked.Add(
        [this](const std::string& e) { events.push_back(e); }));
    managers = engine::SceneObject::Create("Managers");
    managers->AddComponent<Game::Managers::AnalyticsManager>();
    managers->AddComponent<Game::UI::ViewHandler>();
  }

  // Keeps a subscription until the test ends.
  template <class S>
  void Keep(S sub) {
    keep_.push_back(std::make_shared<S>(std::move(sub)));
  }

  engine::HeadlessBackend app{1.0 / 60.0};
  engine::SceneObject* managers = nullptr;
  std::vector<Sound> sounds;
  std::vector<std::string> events;

 private:
  std::filesystem::path dataDir_;
  std::vector<std::shared_ptr<void>> keep_;
};

}  // namespace ThemeTests
