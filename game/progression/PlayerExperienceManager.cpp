/*
 * Keeps a working copy of the player's level and experience, seeded from the stored record at
 * start and after each login, and pushes it back to UserDataManager after every gain. A gain flows
 * from AddXpForBet through AddXp to CheckLevelUp, which may leave a level-up pending in
 * hasLevelUpped and previousLevel. That pending state is paid out in Collect, which clears it. The
 * tables must be in place before any gain or query, since Tables() dereferences xpData unchecked.
 */
#include "game/progression/PlayerExperienceManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "game/backend/AppHooks.h"
#include "game/backend/LoginManager.h"
#include "game/progression/UserDataManager.h"
#include "game/ui/CurrencyFormatter.h"

namespace Game::Modules::User::XPLevel {
namespace {

using Managers::AppHooks;
using Managers::LoginManager;
using Managers::UserDataManager;

}  // namespace

void PlayerExperienceManager::OnCreate() {
  Singleton<PlayerExperienceManager>::OnCreate();
  if (Instance() != this) return;
  // Tables set beforehand are kept; the asset is read only when there are none.
  if (!xpData) xpData = Data::LevelProgressionScriptable::Load();
}

void PlayerExperienceManager::OnEnable() {
  LoginManager::onLogOutSuccess.Add(this, &PlayerExperienceManager::OnLoggedOut);
  LoginManager::onAccountDeleted.Add(this, &PlayerExperienceManager::ResetData);
  // Another account may sign in during this run: its stored values replace the working copy.
  UserDataManager::onUserDataUpdatedPostLogin.Add(this,
                                                  &PlayerExperienceManager::TakeUpStoredProgress);
  // A level-up still pending when the object is enabled gets its popup here. With fullCollect
  // false, collecting credits the record but skips the token report and the slot balance.
  if (hasLevelUpped && engine::Scenes::Active() == kLobbyScene)
    ShowPopup(Tables().levelRewards[previousLevel].reWardGC, false);
}

void PlayerExperienceManager::OnStart() {
  TakeUpStoredProgress();
}

void PlayerExperienceManager::OnDisable() {
  LoginManager::onLogOutSuccess.Remove(this, &PlayerExperienceManager::OnLoggedOut);
  LoginManager::onAccountDeleted.Remove(this, &PlayerExperienceManager::ResetData);
  UserDataManager::onUserDataUpdatedPostLogin.Remove(
      this, &PlayerExperienceManager::TakeUpStoredProgress);
}

void PlayerExperienceManager::TakeUpStoredProgress() {
  UserDataManager* users = UserDataManager::Instance();
  // Without a record the working copy keeps its present values.
  if (!users || !users->LocalUserData()) return;
  currentLevel = users->LocalUserData()->savedProgress.userLevel;
  currentXp = users->LocalUserData()->savedProgress.xp;
}

void PlayerExperienceManager::OnLoggedOut(GlobalConstants::LoginType) {
  ResetData();
}

void PlayerExperienceManager::ResetData() {
  currentLevel = 0;
  currentXp = 0;
}

int32_t PlayerExperienceManager::nextLevel() const {
  // The clamp keeps the result a valid index: with 10 entries, level 4 gives 5 and the top level 9
  // gives 9 again.
  return std::clamp(currentLevel + 1, 0, LevelCount() - 1);
}

void PlayerExperienceManager::AddXpForBet(int32_t betAmount) {
  const auto& tiers = Tables().gCWiseXPDatas;
  // Starts at the last tier, which stands when no tier costs more than the bet. Otherwise the tier
  // before the first dearer one is used. With tiers at 10, 50 and 100, a bet of 60 stops at 100
  // and takes the 50 tier, a bet of 5 takes the 10 tier, and 500 keeps the 100 tier. The early
  // break relies on ascending goldCoin.
  size_t index = tiers.size() - 1;
  for (size_t i = 0; i < tiers.size(); ++i) {
    if (tiers[i].goldCoin > betAmount) {
      index = i == 0 ? 0 : i - 1;
      break;
    }
  }
  AddXp(tiers[index].xp);
}

void PlayerExperienceManager::AddXp(float xp) {
  currentXp += xp;
  OnXPGained.Raise(currentXp);
  // The check comes before the store, so the record receives the level and experience left after a
  // level-up, not the raw sum.
  CheckLevelUp();
  if (UserDataManager* users = UserDataManager::Instance())
    users->UpdateXPAndLevel(currentXp, currentLevel);
}

void PlayerExperienceManager::CheckLevelUp() {
  // At the top level nextLevel() returns the level itself, so without this return the level could
  // climb past the table.
  if (currentLevel >= LevelCount() - 1) return;
  if (currentXp < Tables().levelRewards[nextLevel()].xpRequired) return;
  AppHooks::UpdateAchievement(kLevelUpAchievement, 1);
  hasLevelUpped = true;
  // previousLevel is the index of the reward to pay, and it has to survive until the popup is
  // shown, possibly much later in the lobby.
  previousLevel = currentLevel;
  currentLevel += 1;
  currentXp -= Tables().levelRewards[previousLevel].xpRequired;
  ShowLevelUpPopup();
}

float PlayerExperienceManager::GetCurrentXpProgress() const {
  return currentXp / Tables().levelRewards[nextLevel()].xpRequired;
}

float PlayerExperienceManager::GetXpToNextLevel() const {
  // Covers a level beyond the table, such as a stored 12 with only 10 entries.
  if (currentLevel >= LevelCount()) return 0;
  return Tables().levelRewards[nextLevel()].xpRequired - currentXp;
}

int32_t PlayerExperienceManager::GetRewardForCurrentLevel() const {
  if (currentLevel < 0 || currentLevel >= LevelCount()) return 0;
  return Tables().levelRewards[currentLevel].reWardGC;
}

void PlayerExperienceManager::ShowLevelUpPopup() {
  if (engine::Scenes::Active() != kLobbyScene || !hasLevelUpped) return;
  const int32_t reward = Tables().levelRewards[previousLevel].reWardGC;
  // A level without coins needs no popup; the pending flag is cleared at once, and
  // OnNewLevelUnlocked is not raised.
  if (reward == 0) {
    hasLevelUpped = false;
    return;
  }
  ShowPopup(reward, true);
}

void PlayerExperienceManager::ShowPopup(int32_t reward, bool fullCollect) {
  // The button may be pressed after this object is gone, so the action holds an engine::Ptr and
  // tests it before collecting.
  engine::Ptr<PlayerExperienceManager> self(this);
  AppHooks::ShowPopup({"",
                       "You just leveled up.\nYou have earned GC " +
                           Utility::CurrencyFormatter::FormatCurrency(reward),
                       "Collect", [self, reward, fullCollect] {
                         if (self) self->Collect(reward, fullCollect);
                       }});
}

void PlayerExperienceManager::Collect(int32_t reward, bool fullCollect) {
  if (!hasLevelUpped) return;  // a second popup of the same level-up pays nothing
  OnNewLevelUnlocked.Raise(currentLevel);
  if (UserDataManager* users = UserDataManager::Instance()) users->AddOrReduceGC(reward, true);
  if (fullCollect) {
    AppHooks::TokenAdded("Given", "LevelUp", reward);
    AppHooks::AddToSlotGameBalance(reward);
  }
  hasLevelUpped = false;
}

}  // namespace Game::Modules::User::XPLevel
