#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/LoginType.h"
#include "game/progression/AchievemntType.h"
#include "game/progression/AchievmentDataItem.h"
#include "game/progression/AchievmentProgressData.h"
#include "game/progression/AchievmentScriptable.h"
#include "game/progression/UserProgressData.h"

namespace Game::Managers {

// Counts the ten achievements into the player's record (its achievmentsData list, one entry per
// achievement) and starts claims. After each login it takes the record's list, or builds a new
// one from the definitions, and counts the consecutive daily login.
class AchievmentManager : public Utility::Singleton<AchievmentManager> {
 public:
  using AchievemntType = Data::AchievemntType;
  using AchievmentProgressData = Data::AchievmentProgressData;

  // A type's progress grew by the increment (after it was stored).
  static inline engine::Event<AchievemntType, int64_t> OnAchievementUpdated;

  // The working list: the record's achievement entries.
  std::vector<AchievmentProgressData> dataItems;
  // Setting: the definitions; the data asset "AchievmentScriptable" when unset at creation.
  std::optional<Data::AchievmentScriptable> achievmentScriptable;

  // The High_Roller target, whatever an older record says.
  static constexpr int32_t kHighRollerTarget = 25;

  // Adds `increament` to the entry of `type` and stores the list; no entry, no count.
  void UpdateAchievement(AchievemntType type, int64_t increament);
  // Claims `type`: marks it completed and lets the record pay and remove it. Refused (false)
  // when the entry is missing or its target is not reached.
  bool CollectAchievementData(AchievemntType type);
  // The definitions of the working list's entries, each carrying the entry's progress.
  std::vector<Data::AchievmentDataItem> GetDataForUI();
  // True when every entry is completed (also for an empty list).
  bool IsAllAchievementsCompleted() const;
  // The progress counted for `type`, 0 without an entry.
  int64_t Progress(AchievemntType type) const;

  // After login: adopt or rebuild the list, then count the daily login.
  void LoadAchievmentData();
  // The record changed: count into the list it holds.
  void UpdateAchievementData(const Modules::User::UserProgressData& record);
  // Logout or deletion: the next player starts from the definitions.
  void ResetData();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  AchievmentProgressData* Find(AchievemntType type);
  void Store();
  void CheckConsecutiveLogin();
  void OnLogOut(GlobalConstants::LoginType);
};

}  // namespace Game::Managers
