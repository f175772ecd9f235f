/*
 * Keeps the progress record in step across the save file, the cached localUserData and the
 * backend. Gameplay changes start from the file, do nothing when it holds no record, and end in
 * UpdateProgress, which clears isSynced. A confirmed upload of the same state sets the flag again,
 * and the next login of an existing account reads it to decide whether the local or the server
 * copy wins. Records are created by the login paths, so a login start must come before changes can
 * stick. Backend callbacks can arrive late, so they test an engine::Ptr before touching the
 * manager.
 */
#include "game/progression/UserDataManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Toast.h"
#include "game/backend/AppHooks.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/ui/UITextConstants.h"

namespace Game::Managers {
namespace {

using engine::Log;
using Modules::User::XPLevel::PlayerExperienceManager;

// The backend's amount is 32 bits wide; the direction travels separately.
int32_t Low32(int64_t count) {
  // The unsigned steps drop the high bits without signed overflow: 5 stays 5, and 4294967301 (2^32
  // + 5) also gives 5.
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(count) & 0xFFFFFFFFu));
}

}  // namespace

void UserDataManager::OnCreate() {
  Singleton<UserDataManager>::OnCreate();
  if (Instance() != this) return;
  if (!gameData) {
    try {
      gameData = Scriptables::GameDataScriptable::Load();
    } catch (const std::exception& e) {
      Log::Error(e.what());
      // An unreadable asset is logged and replaced by default values, so GameData() has something
      // to dereference.
      gameData.emplace();
    }
  }
  // Fills the cache before any login, so that PlayerExperienceManager can take up the stored level
  // when it starts.
  localUserData = LoadLocalUserData();
}

void UserDataManager::OnEnable() {
  LoginManager::onLoginSuccess.Add(this, &UserDataManager::OnLoginSuccess);
  LoginManager::onAccountDeleted.Add(this, &UserDataManager::OnAccountDeleted);
  LoginManager::onFacebookLinkSuccess.Add(this, &UserDataManager::OnFacebookLinked);
}

void UserDataManager::OnDisable() {
  LoginManager::onLoginSuccess.Remove(this, &UserDataManager::OnLoginSuccess);
  LoginManager::onAccountDeleted.Remove(this, &UserDataManager::OnAccountDeleted);
  LoginManager::onFacebookLinkSuccess.Remove(this, &UserDataManager::OnFacebookLinked);
}

Utils::JsonFileSaver& UserDataManager::FileSaver() {
  // Built on first use, which leaves time to set isProduction. The format is fixed from then on;
  // changing the setting later has no effect.
  if (!fileSaver)
    fileSaver.emplace(isProduction ? Utils::FileFormat::BINARY : Utils::FileFormat::JSON);
  return *fileSaver;
}

std::optional<UserDataManager::UserProgressData> UserDataManager::LoadLocalUserData() {
  std::optional<UserProgressData> record = FileSaver().LoadData(fileName);
  if (!record) Log::Info("No saved User data found !!!");
  return record;
}

void UserDataManager::UpdateLocalUserData(const UserProgressData& userData) {
  FileSaver().SaveData(fileName, userData);
}

void UserDataManager::UpdateProgress(UserProgressData userData) {
  // Cleared before the write, so a change whose upload fails or never finishes stays marked on
  // disk and is pushed at the next login of an existing account.
  userData.isSynced = false;
  localUserData = userData;
  UpdateLocalUserData(userData);
  // Guests, and changes made before a login type is known, stay local. The upload has no callbacks
  // here: a failure simply leaves the record unsynced.
  if (currentLoginType != LoginType::None && currentLoginType != LoginType::Guest)
    UpdateUserDetailsToServer(userData.savedProgress, {}, {});
  // Raised after the write, so a listener that reloads the file sees the new values; it doesn't
  // wait for the upload.
  onUserDataUpdated.Raise(userData);
}

void UserDataManager::ReportGCChange(int64_t count, bool isAdding) {
  // The backend's flag has the opposite sense of isAdding, hence the negation.
  if (PlayFabManager* backend = PlayFabManager::Instance())
    backend->UpdateGC(Low32(count), !isAdding, {}, {});
}

void UserDataManager::AddOrReduceGC(int64_t count, bool isAdding) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  // Checked before the report, so the backend isn't told of a change that no record takes. With
  // 500 coins, a count of 200 and isAdding false, the backend gets 200 with the flag true and the
  // record drops to 300.
  if (!record) return;
  ReportGCChange(count, isAdding);
  record->savedProgress.gc += isAdding ? count : -count;
  UpdateProgress(std::move(*record));
}

void UserDataManager::AddGC_PostGame(int64_t count) {
  AddOrReduceGC(count, true);
}

void UserDataManager::UpdateXPAndLevel(float xp, int32_t level) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  // Experience and level go into one commit, since the experience counts inside the level and a
  // mixed pair would be meaningless.
  record->savedProgress.xp = xp;
  record->savedProgress.userLevel = level;
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateDailyAdWatchData(const std::vector<DailyAdWatchData>& dailyAdWatchData,
                                             int32_t playedDay) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  record->savedProgress.dailyAdWatchData = dailyAdWatchData;
  record->savedProgress.currentLoggedInDay = playedDay;
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateDailyLoginRewardClaimData(
    const std::vector<DailyLoginRewardClaimData>& claims, int32_t playerDay,
    int64_t rewardCoinValue) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  record->savedProgress.dailyLoginRewardClaimData = claims;
  record->savedProgress.currentLoggedInDay = playerDay;
  // The coins and the claim marks share one commit, so the file can't hold a paid reward that
  // still looks unclaimed.
  record->savedProgress.gc += rewardCoinValue;
  UpdateProgress(std::move(*record));
}

void UserDataManager::ResetDailyRewardData(const std::vector<DailyLoginRewardClaimData>& claims,
                                           const std::vector<DailyAdWatchData>& ads) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  record->savedProgress.dailyLoginRewardClaimData = claims;
  record->savedProgress.dailyAdWatchData = ads;
  // The day restarts in the same commit as the lists, so the new entries aren't read against the
  // old streak day.
  record->savedProgress.currentLoggedInDay = 1;
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateAchievmentsData(
    const std::vector<AchievmentProgressData>& achievments) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  // The whole list is replaced; entries absent from the argument are gone.
  record->savedProgress.achievmentsData = achievments;
  UpdateProgress(std::move(*record));
}

void UserDataManager::ClaimAchivement(const AchievmentProgressData& achievment) {
  AppHooks::TokenAdded("Given", "AchivementCompleted", achievment.rewardGC);
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  auto& list = record->savedProgress.achievmentsData;
  // Matches by type alone, so every entry of that type goes, whatever its other fields hold.
  std::erase_if(list, [&](const AchievmentProgressData& a) { return a.type == achievment.type; });
  ReportGCChange(achievment.rewardGC, true);
  record->savedProgress.gc += achievment.rewardGC;
  record->savedProgress.xp += static_cast<float>(achievment.rewardXP);
  // The experience manager writes its own total over the record at the next gain, so it must
  // receive the reward too. With 40 stored and a reward of 25 both hold 65, and a gain of 10 that
  // brings no level-up stores 75; without this step it would store 50 and lose the reward.
  if (PlayerExperienceManager* experience = PlayerExperienceManager::Instance())
    experience->AddAchievementXp(static_cast<float>(achievment.rewardXP));
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateSpinTheWheelTimeData(std::chrono::system_clock::time_point unlockTime) {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  record->savedProgress.unlockTime = Utils::DateTimeText::Format(unlockTime);
  UpdateProgress(std::move(*record));
}

void UserDataManager::MarkAsSynced() {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  record->isSynced = true;
  // Bypasses UpdateProgress, which would clear the flag again and start another upload. Only the
  // file changes; the cached copy keeps its old flag until it is next replaced.
  UpdateLocalUserData(*record);
}

void UserDataManager::UpdateUserDetailsToServer(const SavedProgress& savedProgress,
                                                std::function<void()> onSuccess,
                                                std::function<void()> onFail) {
  PlayFabManager* backend = PlayFabManager::Instance();
  if (!backend) {
    if (onFail) onFail();
    return;
  }
  engine::Ptr<UserDataManager> self(this);
  // The callback keeps the text of the state being sent, so that it can be compared with the file
  // when the answer comes.
  backend->UpdateUserProgress(
      savedProgress,
      [self, uploaded = savedProgress.ToJsonText(), onSuccess] {
        // Runs before the record is marked synced, and even when the manager is gone; a callback
        // that reloads the file may still find isSynced false.
        if (onSuccess) onSuccess();
        if (!self) return;
        // Uploads overlap: a confirmed older state must not mark a newer record as synced, or
        // the newer change could later be replaced by the server copy.
        std::optional<UserProgressData> record = self->LoadLocalUserData();
        if (!record) return;
        // If 100 coins were uploaded and the player then spent 20, the file says 80 and the texts
        // differ. The upload of 80 marks the record when it is confirmed in turn.
        if (record->savedProgress.ToJsonText() != uploaded) {
          Log::Info("Upload confirmed for an older state; the record stays unsynced");
          return;
        }
        self->MarkAsSynced();
      },
      onFail);
}

void UserDataManager::GetUserDetailsFromServer(
    std::function<void(const UserSavedProgressData&)> onSuccess, std::function<void()> onFail) {
  PlayFabManager* backend = PlayFabManager::Instance();
  // A missing backend is reported through onFail, so callers need one failure path only.
  if (!backend) {
    if (onFail) onFail();
    return;
  }
  backend->FetchUserProgress(std::move(onSuccess), std::move(onFail));
}

void UserDataManager::UpdateData(const UserSavedProgressData& response) {
  userDetailsFromServer = response;
  // Starts from the existing record, or an empty one on a new device, so fields the response
  // doesn't set, such as isSynced, carry over.
  UserProgressData record = LoadLocalUserData().value_or(UserProgressData());
  // GuestStart later relies on this stored type to tell a signed-in player's record from a
  // guest's.
  record.loginType = currentLoginType;
  record.userId = response.UserId;
  record.savedProgress = response.SavedProgress;
  UpdateLocalUserData(record);
  localUserData = record;
  onUserDataUpdated.Raise(record);
}

void UserDataManager::ClearLocalUserData() {
  FileSaver().DeleteData(fileName);
  // The cache goes with the file. Later gameplay changes find no record and do nothing until a
  // login start writes one.
  localUserData.reset();
}

void UserDataManager::InitUserDataPostLogin(LoginType loginType, const UserData& loginResponse) {
  InitUserDataPostLogin(loginType, &loginResponse);
}

void UserDataManager::InitUserDataPostLogin(LoginType loginType, const UserData* loginResponse) {
  // Set before any branch, because UpdateData stores it in the record and UpdateProgress uses it
  // to decide on uploads.
  currentLoginType = loginType;
  PlayFabManager* backend = PlayFabManager::Instance();
  // An absent login response leads to the guest start whatever the login type. Without a backend,
  // a signed-in type falls through to the existing-account path, whose fetch then fails and shows
  // the message.
  if (loginType == LoginType::Guest || !loginResponse) {
    GuestStart();
  } else if (backend && backend->isNewAccount()) {
    NewAccountStart();
  } else {
    ExistingAccountStart(false);
  }
}

void UserDataManager::GuestStart() {
  // A record already owned by a guest is kept untouched, with no write or upload.
  UserProgressData record = LoadLocalUserData().value_or(UserProgressData());
  if (record.loginType != LoginType::Guest) {
    // A new device, or a signed-in player's record: the guest starts afresh.
    record.loginType = LoginType::Guest;
    record.isSynced = false;
    record.savedProgress = SavedProgress();
    record.savedProgress.gc = GameData().defaultGC_Count;
    record.savedProgress.userLevel = 0;
    UpdateLocalUserData(record);
    // Sent after the file is written, because the confirmation looks for the record there to mark
    // it synced.
    UpdateUserDetailsToServer(record.savedProgress, {}, {});
  }
  localUserData = record;
  // Raised without waiting for the upload, so a guest can start with no backend at all.
  onUserDataUpdatedPostLogin.Raise();
}

void UserDataManager::NewAccountStart() {
  SavedProgress progress;
  // The cast comes before the addition, so the sum is made in 64 bits.
  progress.gc =
      static_cast<int64_t>(GameData().defaultGC_Count) + GameData().appleGoogleSignUpReward;
  progress.userLevel = 0;
  progress.AddFreshDailySet();
  // Only the sign-up reward is reported as a change. With a default of 1000 and a reward of 500,
  // the progress starts at 1500 and the report says 500.
  ReportGCChange(GameData().appleGoogleSignUpReward, true);
  engine::Ptr<UserDataManager> self(this);
  // No file is written before the server copy comes back.
  UpdateUserDetailsToServer(
      progress,
      [self] {
        if (!self) return;
        // The upload carries progress alone; the fetched copy also brings the user id, which
        // UpdateData stores in the record.
        self->GetUserDetailsFromServer(
            [self](const UserSavedProgressData& response) {
              if (!self) return;
              self->UpdateData(response);
              onUserDataUpdatedPostLogin.Raise();
            },
            [self] {
              if (self) self->OnUserDataUpdateFail();
            });
      },
      [self] {
        if (self) self->OnUserDataUpdateFail();
      });
}

// Runs at most twice per login. The first pass may push an unsynced local record and then call
// this again with localPushed true. The flag prevents a loop, since the second pass can still find
// the record unsynced: the success callback runs before the mark is written.
void UserDataManager::ExistingAccountStart(bool localPushed) {
  engine::Ptr<UserDataManager> self(this);
  GetUserDetailsFromServer(
      [self, localPushed](const UserSavedProgressData& response) {
        if (!self) return;
        std::optional<UserProgressData> local = self->LoadLocalUserData();
        // An unsynced local record is newer than the server's: push it, then start again. The
        // repeat adopts the server copy, which now is the pushed record.
        if (!localPushed && local && !local->isSynced) {
          self->UpdateUserDetailsToServer(
              local->savedProgress,
              [self] {
                if (self) self->ExistingAccountStart(true);
              },
              [self] {
                // A failed push ends the start with the local record unchanged and unsynced, so
                // the next login can try again.
                if (self) self->OnUserDataUpdateFail();
              });
          return;
        }
        // The record is written and cached before the event, because listeners such as
        // PlayerExperienceManager read LocalUserData from it.
        self->UpdateData(response);
        onUserDataUpdatedPostLogin.Raise();
      },
      [self] {
        if (self) self->OnUserDataUpdateFail();
      });
}

// Shared end of the failed signed-in starts. onUserDataUpdatedPostLogin is not raised, so
// listeners don't take a half-finished login for a ready one.
void UserDataManager::OnUserDataUpdateFail() {
  AppHooks::HideLoading();
  engine::Toast::Show(Core::UITextConstants::USER_DATA_FAIL, 2);
}

void UserDataManager::OnLoginSuccess(LoginType loginType, const UserData& loginResponse) {
  InitUserDataPostLogin(loginType, &loginResponse);
}

void UserDataManager::OnAccountDeleted() {
  ClearLocalUserData();
}

void UserDataManager::OnFacebookLinked() {
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record) return;
  // The record is written back unchanged. Caching it and raising the event lets listeners refresh
  // after the link.
  UpdateLocalUserData(*record);
  localUserData = record;
  onUserDataUpdated.Raise(*record);
}

}  // namespace Game::Managers
