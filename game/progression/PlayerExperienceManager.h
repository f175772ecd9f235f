#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/LoginType.h"
#include "game/progression/LevelProgressionScriptable.h"

namespace Game::Modules::User::XPLevel {

// Turns slot play into experience and levels. Each spin adds the experience of its bet tier;
// reaching the next level's requirement raises the level by one and offers the level's coin
// reward in a popup, shown only in the lobby ("Menu"): a level-up inside a slot waits until the
// lobby asks again. The level and experience are stored in the player's record after every gain.
class PlayerExperienceManager : public Utility::Singleton<PlayerExperienceManager> {
 public:
  // The experience after a gain (before any level-up deduction).
  static inline engine::Event<float> OnXPGained;
  // The new level, when its popup is collected.
  static inline engine::Event<int32_t> OnNewLevelUnlocked;

  static constexpr const char* kLobbyScene = "Menu";
  static constexpr const char* kLevelUpAchievement = "Ascension_Expert";

  // Setting: the tables; the data asset "LevelProgressionScriptable" when unset at creation.
  std::optional<Data::LevelProgressionScriptable> xpData;

  // Adds the experience of the tier of `betAmount` (bet per line).
  void AddXpForBet(int32_t betAmount);
  // Adds experience, checks for one level-up, stores level and experience.
  void AddXp(float xp);
  int32_t GetCurrentLevel() const { return currentLevel; }
  // Experience inside the level over the next level's requirement (can pass 1 at the top level).
  float GetCurrentXpProgress() const;
  // Experience still needed for the next level; 0 past the table.
  float GetXpToNextLevel() const;
  // The reward of the current level's entry; 0 past the table.
  int32_t GetRewardForCurrentLevel() const;
  // Shows the pending level-up popup when the lobby is the active scene.
  void ShowLevelUpPopup();
  // currentLevel + 1, clamped to the table.
  int32_t nextLevel() const;

  float CurrentXp() const { return currentXp; }
  bool HasLevelUpped() const { return hasLevelUpped; }
  int32_t PreviousLevel() const { return previousLevel; }

  // Raises the working experience by an achievement's reward, which the record already holds;
  // no level check (the next gain checks).
  void AddAchievementXp(float xp) { currentXp += xp; }
  // Back to level 0 with no experience (logout, account deletion).
  void ResetData();
  // Takes the level and experience of the record now loaded (a new login).
  void TakeUpStoredProgress();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;

 private:
  void CheckLevelUp();
  void ShowPopup(int32_t reward, bool fullCollect);
  void Collect(int32_t reward, bool fullCollect);
  void OnLoggedOut(GlobalConstants::LoginType loginType);
  const Data::LevelProgressionScriptable& Tables() const { return *xpData; }
  int32_t LevelCount() const { return static_cast<int32_t>(Tables().levelRewards.size()); }

  int32_t currentLevel = 0;
  float currentXp = 0;
  bool hasLevelUpped = false;
  int32_t previousLevel = 0;
};

}  // namespace Game::Modules::User::XPLevel
