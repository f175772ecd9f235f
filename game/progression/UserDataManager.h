#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/backend/data/UserData.h"
#include "game/backend/data/UserSavedProgressData.h"
#include "game/frame/Singleton.h"
#include "game/frame/constants/LoginType.h"
#include "game/progression/GameDataScriptable.h"
#include "game/progression/JsonFileSaver.h"
#include "game/progression/UserProgressData.h"

namespace Game::Managers {

// Owns the player's progress record: the coin balance (the wallet is AddOrReduceGC), experience
// and level, the daily-reward bookkeeping, achievements and the wheel's unlock time. The save
// file "UserData" is the working copy: every change loads it, changes it and commits it (write,
// and for signed-in players an upload of savedProgress). After each login it sets up the record
// for a guest, a new account or an existing one and raises onUserDataUpdatedPostLogin.
class UserDataManager : public Utility::Singleton<UserDataManager> {
 public:
  using LoginType = GlobalConstants::LoginType;
  using UserProgressData = Modules::User::UserProgressData;
  using SavedProgress = Modules::User::SavedProgress;
  using DailyAdWatchData = Modules::User::DailyAdWatchData;
  using DailyLoginRewardClaimData = Modules::User::DailyLoginRewardClaimData;
  using AchievmentProgressData = Data::AchievmentProgressData;
  using UserSavedProgressData = Networking::PlayFab::Data::UserSavedProgressData;
  using UserData = Networking::PlayFab::Data::UserData;

  // The record of the new login is ready.
  static inline engine::Event<> onUserDataUpdatedPostLogin;
  // The record changed.
  static inline engine::Event<const UserProgressData&> onUserDataUpdated;

  static constexpr const char* fileName = "UserData";

  // Setting: the binary save format instead of JSON. Read at the first load.
  bool isProduction = false;
  // Setting: the economy values; the data asset "GameDataScriptable" when unset at creation.
  std::optional<Scriptables::GameDataScriptable> gameData;

  const Scriptables::GameDataScriptable& GameData() const { return *gameData; }
  // The last record loaded or written; absent before the first load and after deletion.
  const std::optional<UserProgressData>& LocalUserData() const { return localUserData; }
  // The last server copy adopted.
  const UserSavedProgressData& UserDetailsFromServer() const { return userDetailsFromServer; }
  LoginType CurrentLoginType() const { return currentLoginType; }

  // Reads the save file afresh; does not change LocalUserData.
  std::optional<UserProgressData> LoadLocalUserData();
  // Writes `userData` to the save file.
  void UpdateLocalUserData(const UserProgressData& userData);
  // Commit: marks unsynced, caches, writes, uploads for signed-in types, raises onUserDataUpdated.
  void UpdateProgress(UserProgressData userData);
  // The wallet: reports the change ("updateGC" gets its low 32 bits), adds or subtracts `count`,
  // commits. Nothing happens without a record. No lower bound is enforced.
  void AddOrReduceGC(int64_t count, bool isAdding);
  // A round's win: AddOrReduceGC(count, true).
  void AddGC_PostGame(int64_t count);
  void UpdateXPAndLevel(float xp, int32_t level);
  void UpdateDailyAdWatchData(const std::vector<DailyAdWatchData>& dailyAdWatchData,
                              int32_t playedDay);
  // Stores the claims and today's streak day and credits the reward (no "updateGC" for it).
  void UpdateDailyLoginRewardClaimData(const std::vector<DailyLoginRewardClaimData>& claims,
                                       int32_t playerDay, int64_t rewardCoinValue);
  // Replaces both daily lists and restarts the streak at day 1.
  void ResetDailyRewardData(const std::vector<DailyLoginRewardClaimData>& claims,
                            const std::vector<DailyAdWatchData>& ads);
  void UpdateAchievmentsData(const std::vector<AchievmentProgressData>& achievments);
  // Pays an achievement: removes its entries, credits its coins and experience, one commit.
  void ClaimAchivement(const AchievmentProgressData& achievment);
  // Stores when the wheel unlocks again (as DateTimeText).
  void UpdateSpinTheWheelTimeData(std::chrono::system_clock::time_point unlockTime);
  // Marks the record synced (a plain write, no event).
  void MarkAsSynced();
  // Uploads `savedProgress`; on success `onSuccess`, then the record is marked synced if the
  // upload carried its latest state.
  void UpdateUserDetailsToServer(const SavedProgress& savedProgress,
                                 std::function<void()> onSuccess, std::function<void()> onFail);
  // Reads the backend's copy of the progress.
  void GetUserDetailsFromServer(std::function<void(const UserSavedProgressData&)> onSuccess,
                                std::function<void()> onFail);
  // Adopts a server copy (keeping isSynced as loaded) and raises onUserDataUpdated.
  void UpdateData(const UserSavedProgressData& response);
  // Deletes the save file of the current format; LocalUserData becomes absent.
  void ClearLocalUserData();

  // The post-login start, run on LoginManager.onLoginSuccess.
  void InitUserDataPostLogin(LoginType loginType, const UserData& loginResponse);
  // The same with the login's record possibly absent (absent: a guest start).
  void InitUserDataPostLogin(LoginType loginType, const UserData* loginResponse);

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Utils::JsonFileSaver& FileSaver();
  void GuestStart();
  void NewAccountStart();
  void ExistingAccountStart(bool localPushed);
  void OnUserDataUpdateFail();
  void OnLoginSuccess(LoginType loginType, const UserData& loginResponse);
  void OnAccountDeleted();
  void OnFacebookLinked();
  void ReportGCChange(int64_t count, bool isAdding);

  std::optional<Utils::JsonFileSaver> fileSaver;
  std::optional<UserProgressData> localUserData;
  LoginType currentLoginType = LoginType::None;
  UserSavedProgressData userDetailsFromServer;
};

}  // namespace Game::Managers
