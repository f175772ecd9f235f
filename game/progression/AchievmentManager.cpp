/*
 * Keeps a working copy of the player's achievement list in step with the user record. Login fills
 * dataItems from the record or the definitions, UpdateAchievement changes an entry and Store hands
 * the whole list back, and each record update replaces dataItems again through
 * UpdateAchievementData. Because of that replacement, pointers returned by Find are good only
 * until the list is next stored or reloaded. Logout and account deletion empty the list.
 */
#include "game/progression/AchievmentManager.h"

#include <algorithm>
#include <chrono>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "game/backend/LoginManager.h"
#include "game/frame/constants/PlayerPrefsConstants.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/UserDataManager.h"

namespace Game::Managers {

using Data::AchievemntTypeFromName;
using Data::AchievemntTypeName;
using GlobalConstants::PlayerPrefsConstants;

namespace {
// Length a stored list must have to be adopted at login. It has to match the number of
// definitions: otherwise a freshly rebuilt list would fail the test at the next login and progress
// would restart each time.
constexpr size_t kAchievementCount = 10;
}  // namespace

void AchievmentManager::OnCreate() {
  Singleton::OnCreate();
  // An instance that is not the registered singleton stops here and loads no definitions.
  if (Instance() != this) return;
  if (!achievmentScriptable) achievmentScriptable = Data::AchievmentScriptable::Load();
}

void AchievmentManager::OnEnable() {
  UserDataManager::onUserDataUpdatedPostLogin.Add(this, &AchievmentManager::LoadAchievmentData);
  UserDataManager::onUserDataUpdated.Add(this, &AchievmentManager::UpdateAchievementData);
  LoginManager::onLogOutSuccess.Add(this, &AchievmentManager::OnLogOut);
  LoginManager::onAccountDeleted.Add(this, &AchievmentManager::ResetData);
  // The lookup holds pointers into the definitions, so it is built once they sit in this member
  // and not while they are being loaded.
  if (achievmentScriptable) achievmentScriptable->InitializeDict();
}

void AchievmentManager::OnDisable() {
  UserDataManager::onUserDataUpdatedPostLogin.Remove(this, &AchievmentManager::LoadAchievmentData);
  UserDataManager::onUserDataUpdated.Remove(this, &AchievmentManager::UpdateAchievementData);
  LoginManager::onLogOutSuccess.Remove(this, &AchievmentManager::OnLogOut);
  LoginManager::onAccountDeleted.Remove(this, &AchievmentManager::ResetData);
}

// The list has to be in place before the daily login is counted, because UpdateAchievement and
// CheckConsecutiveLogin look up their entry in dataItems and do nothing without it.
void AchievmentManager::LoadAchievmentData() {
  auto* users = UserDataManager::Instance();
  if (!users || !users->LocalUserData() || !achievmentScriptable) return;
  const auto& stored = users->LocalUserData()->savedProgress.achievmentsData;
  if (stored.size() == kAchievementCount) {
    dataItems = stored;
    for (AchievmentProgressData& entry : dataItems)
      if (entry.type == AchievemntTypeName(AchievemntType::High_Roller))
        entry.target = kHighRollerTarget;
  } else {
    // A missing list, or one a claim has shortened: every achievement starts again.
    dataItems.clear();
    for (const Data::AchievmentDataItem& item : achievmentScriptable->achievmentData) {
      AchievmentProgressData fresh = item.progressData;
      fresh.currentProgress = 0;
      fresh.isCompleted = 0;
      dataItems.push_back(fresh);
    }
    Store();
  }
  const auto now = engine::WallClock::Now();
  // With no reference time saved, this login is the first of a streak: it counts 1 and becomes the
  // reference for the next check.
  if (!engine::Preferences::HasKey(PlayerPrefsConstants::LAST_CONSECUTIVE_LOGIN_TIME)) {
    engine::Preferences::SetString(PlayerPrefsConstants::LAST_CONSECUTIVE_LOGIN_TIME,
                                   Utils::DateTimeText::Format(now));
    UpdateAchievement(AchievemntType::Daily_Dasher, 1);
  } else {
    CheckConsecutiveLogin();
  }
}

// A login 24 to 48 hours after the last counted one extends the streak; a longer gap restarts
// it at 1; an earlier login changes nothing and keeps the reference time.
void AchievmentManager::CheckConsecutiveLogin() {
  // Text that does not parse as a time ends the check, with both the streak and the saved text
  // unchanged.
  const auto last = Utils::DateTimeText::Parse(
      engine::Preferences::GetString(PlayerPrefsConstants::LAST_CONSECUTIVE_LOGIN_TIME));
  if (!last) return;
  const auto now = engine::WallClock::Now();
  // Fractional hours since the last counted login. If that was Monday 08:00, Tuesday 07:00 gives
  // 23 and changes nothing, Tuesday 09:00 gives 25 and adds 1, and Wednesday 10:00 gives 50 and
  // sets the streak to 1.
  const double h = std::chrono::duration<double, std::ratio<3600>>(now - *last).count();
  if (h > 24 && h < 48) {
    UpdateAchievement(AchievemntType::Daily_Dasher, 1);
  } else if (h > 48) {
    AchievmentProgressData* streak = Find(AchievemntType::Daily_Dasher);
    if (!streak) return;
    // Set directly and not through UpdateAchievement, so a restarted streak is stored without
    // raising OnAchievementUpdated.
    streak->currentProgress = 1;
    Store();
  } else {
    return;
  }
  engine::Preferences::SetString(PlayerPrefsConstants::LAST_CONSECUTIVE_LOGIN_TIME,
                                 Utils::DateTimeText::Format(now));
}

void AchievmentManager::UpdateAchievementData(const Modules::User::UserProgressData& record) {
  dataItems = record.savedProgress.achievmentsData;
}

// Entries are matched by the type's stored name. The pointer refers into dataItems and dangles
// once that vector is replaced or cleared.
AchievmentManager::AchievmentProgressData* AchievmentManager::Find(AchievemntType type) {
  const std::string_view name = AchievemntTypeName(type);
  for (AchievmentProgressData& entry : dataItems)
    if (entry.type == name) return &entry;
  return nullptr;
}

int64_t AchievmentManager::Progress(AchievemntType type) const {
  const std::string_view name = AchievemntTypeName(type);
  for (const AchievmentProgressData& entry : dataItems)
    if (entry.type == name) return entry.currentProgress;
  return 0;
}

void AchievmentManager::Store() {
  if (auto* users = UserDataManager::Instance()) users->UpdateAchievmentsData(dataItems);
}

void AchievmentManager::UpdateAchievement(AchievemntType type, int64_t increament) {
  AchievmentProgressData* entry = Find(type);
  if (!entry) return;
  entry->currentProgress += increament;
  // The entry is not touched after this call, since a record update may replace dataItems.
  Store();
  OnAchievementUpdated.Raise(type, increament);
}

bool AchievmentManager::CollectAchievementData(AchievemntType type) {
  AchievmentProgressData* entry = Find(type);
  // The button is the only caller, but a claim below the target must never pay.
  if (!entry || entry->currentProgress < entry->target) return false;
  entry->SetCompleted();
  // Copied so that the claim does not depend on dataItems, which UpdateAchievementData may replace
  // while the record is being changed.
  const AchievmentProgressData claimed = *entry;
  if (auto* users = UserDataManager::Instance()) users->ClaimAchivement(claimed);
  return true;
}

std::vector<Data::AchievmentDataItem> AchievmentManager::GetDataForUI() {
  std::vector<Data::AchievmentDataItem> rows;
  if (!achievmentScriptable) return rows;
  // Rows follow the order of the working list. An entry whose name is unknown, or whose type has
  // no definition, is logged and left out, so there can be fewer rows than entries.
  for (const AchievmentProgressData& entry : dataItems) {
    const auto type = AchievemntTypeFromName(entry.type);
    Data::AchievmentDataItem* item = type ? achievmentScriptable->GetAchievmentDataItem(*type) : nullptr;
    if (!item) {
      engine::Log::Error("Unknown achievement in the record: " + entry.type);
      continue;
    }
    // The row is a copy, so the shared definition keeps its own progress. Target and rewards come
    // from the player's entry, the pictures and texts from the definition.
    Data::AchievmentDataItem row = *item;
    row.progressData = entry;
    engine::Log::Info(std::to_string(entry.currentProgress) + " =!= " +
                      std::to_string(row.progressData.currentProgress));
    rows.push_back(std::move(row));
  }
  return rows;
}

bool AchievmentManager::IsAllAchievementsCompleted() const {
  return std::all_of(dataItems.begin(), dataItems.end(),
                     [](const AchievmentProgressData& e) { return e.isCompleted != 0; });
}

void AchievmentManager::OnLogOut(GlobalConstants::LoginType) { ResetData(); }

// Clears memory only: Store is not called, so the emptied list is not written to the record.
void AchievmentManager::ResetData() {
  if (achievmentScriptable) achievmentScriptable->ResetData();
  dataItems.clear();
}

}  // namespace Game::Managers
