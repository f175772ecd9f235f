#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "game/progression/AchievmentManager.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/scenes/GameManagers.h"
#include "tests/common/FreshDataDir.h"

namespace ThemeTests {

// A guest's record with the progression managers over a fresh data folder, connected to the
// slot as the game connects them: what a played slot counts lands in the record's achievements.
// Levels come every 4 experience and every spin earns 4, so each spin levels up once.
class AchievementRecord {
 public:
  using AchievemntType = Game::Data::AchievemntType;

  // Call after the engine was reset and before the slot is built.
  void Start() {
    dir_ = lumora::test::FreshDataDir("lumora-ach-");
    Game::Modules::User::UserProgressData record;
    record.loginType = Game::GlobalConstants::LoginType::Guest;
    record.savedProgress.gc = 50'000'000;
    ASSERT_TRUE(engine::Files::WriteAtomic(dir_ / "UserData.json", record.ToJsonText()));

    engine::SceneObject* managers = engine::SceneObject::Create("ProgressionManagers");
    managers->SetActive(false);
    managers->AddComponent<Game::Managers::UserDataManager>();
    Game::Data::LevelProgressionScriptable levels;
    for (int level = 0; level < 400; ++level) levels.levelRewards.push_back({4.0f * level, 100});
    levels.gCWiseXPDatas = {{0, 4}};
    managers->AddComponent<Game::Modules::User::XPLevel::PlayerExperienceManager>()->xpData =
        levels;
    managers->AddComponent<Game::Managers::AchievmentManager>();
    managers->SetActive(true);
    Game::Scenes::GameManagers::ConnectAchievements();
    Game::Managers::UserDataManager::onUserDataUpdatedPostLogin.Raise();  // as after a login
  }

  void Stop() {
    engine::Platform::SetDataDir({});
    engine::Preferences::Reload();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The progress stored in the record for `type`.
  static int64_t Stored(AchievemntType type) {
    const auto& list =
        Game::Managers::UserDataManager::Instance()->LocalUserData()->savedProgress.achievmentsData;
    for (const auto& e : list)
      if (e.type == Game::Data::AchievemntTypeName(type)) return e.currentProgress;
    return -1;
  }

 private:
  std::filesystem::path dir_;
};

}  // namespace ThemeTests
