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
#include "game/progression/WalletJournal.h"

namespace Game::Managers {

// Owns the player's progress record: the coin balance (the wallet is AddOrReduceGC), experience
// and level, the daily-reward bookkeeping, achievements and the wheel's unlock time. The save
// file "UserData" is the working copy: every change loads it, changes it and commits it (write,
// and for signed-in players an upload of savedProgress). After each login it sets up the record
// for a guest, a new account or an existing one and raises onUserDataUpdatedPostLogin.
// Coin changes go through the wallet journal first ("WalletJournal.json"): journal, then save,
// then "updateGC" with the change's id, resent until acknowledged. A spin's stake records the
// spin in the same journal write; a spin that a crash cut short is settled after the next
// login. A save that fails is kept in memory, told once and retried.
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

  // The working record: the one a failed save keeps in memory, else the save file read afresh.
  // Does not change LocalUserData.
  std::optional<UserProgressData> LoadLocalUserData();
  // Writes `userData` to the save file; on failure keeps it as the working record, tells the
  // player once and retries later. False when the write failed.
  bool UpdateLocalUserData(const UserProgressData& userData);
  // Commit: marks unsynced, caches, writes, uploads for signed-in types, raises onUserDataUpdated.
  void UpdateProgress(UserProgressData userData);
  static constexpr const char* journalFileName = "WalletJournal.json";

  // The wallet: adds or subtracts `count` (saturating at the 64-bit range), commits the journal
  // and the record, then reports the change ("updateGC", in 32-bit pieces). Nothing happens
  // without a record. No lower bound is enforced.
  void AddOrReduceGC(int64_t count, bool isAdding);
  // A reward of `count` coins from `source` (a rewarded ad, a referral, a leaderboard prize...):
  // AddOrReduceGC(count, true), then reported to analytics as coins in ("Given", `source`).
  void GiveGC(int64_t count, const std::string& source);
  // A round's win: AddOrReduceGC(count, true), and the spin in play is settled by it.
  void AddGC_PostGame(int64_t count);
  // A spin's stake at `bet` per line: the debit and the spin in play, in one journal write.
  void StakeSpin(int64_t stake, const std::string& slot, int32_t bet = 0);
  // The round of the spin in play ended (lost, or its win already credited). A spin that
  // unlocks free spins leaves its run in play, in the same journal write.
  void EndSpin();
  // The spin in play pays `win` (its stops are drawn), then the free-spin run they unlock, if
  // they do: a crash before its round ends is then settled by paying it and keeping the run.
  void RecordSpinOutcome(int64_t win, bool unlocksFreeSpins = false);
  // The spin the last run left unsettled, until it is settled after the first login.
  const std::optional<Modules::User::PendingSpin>& InterruptedSpin() const { return interrupted_; }
  // The free-spin run `slot` (the player's name of the slot) has in play, or null: one a crash
  // cut short, or one the player left; the slot resumes it.
  const Modules::User::FreeSpinRun* PendingFreeSpinRun(const std::string& slot);
  // The run in play moved on to `state` (the slot's record, JSON text), its free spin in play
  // done. Written with the next coin change of this frame, else at its end; so the state after
  // a free spin goes in the same write as that spin's win.
  void UpdateFreeSpinRun(const std::string& state);
  // The free spin in play drew `drawn` (the slot's record of its stops, JSON text): written at
  // once, before the stops show, so a crash replays that spin on the same stops. Cleared by the
  // spin's UpdateFreeSpinRun.
  void RecordFreeSpinDraw(const std::string& drawn);
  // The run in play ended; written with the next coin change of this frame (its end pay), else
  // at its end.
  void EndFreeSpinRun();
  // The journal (read at creation).
  Modules::User::WalletJournal& Journal();
  // Sends every unacknowledged coin change that is not on its way.
  void FlushOutbox();
  // True while a record failed to save and waits for the retry.
  bool HasUnsavedRecord() const { return unsaved_.has_value(); }
  // Retries what failed (save, journal, unsent changes); the frame loop calls it every few
  // seconds of real time.
  void RetryPending();
  void UpdateXPAndLevel(float xp, int32_t level);
  void UpdateDailyAdWatchData(const std::vector<DailyAdWatchData>& dailyAdWatchData,
                              int32_t playedDay);
  // Stores the claims and today's streak day and credits the reward in the same change; the
  // backend's balance is told ("updateGC"), no analytics event is sent for it.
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
  void OnUpdate() override;
  void OnLateUpdate() override;

 private:
  Utils::JsonFileSaver& FileSaver();
  void GuestStart();
  void NewAccountStart();
  void ExistingAccountStart(bool localPushed);
  void OnUserDataUpdateFail();
  void OnLoginSuccess(LoginType loginType, const UserData& loginResponse);
  void OnAccountDeleted();
  void OnFacebookLinked();
  void OnPostLogin();
  void OnLoggedOut(LoginType);
  // The record to change: the unsaved one when a save failed, else the file's.
  std::optional<UserProgressData> WorkingRecord();
  // Moves `record`'s balance by `delta` and commits the journal with the backend's share queued.
  void StageCoinChange(UserProgressData& record, int64_t delta);
  bool CommitJournal();
  // Brings a coin change the save missed (a crash between journal and save) into the save.
  void RecoverWallet();
  void SettleInterruptedSpin();
  // Pays or voids `spin` (the spin in play); what the player is told of it.
  std::string SettleSpin(const Modules::User::PendingSpin& spin);
  // Writes the staked spin's batch: journal, then save, then reports.
  void CommitStagedSpin();
  void ShowSettledNotice();
  // Ends the spin in play; one that unlocks free spins hands its run over. Not committed.
  void ClosePendingSpin();
  // Another writer set the balance: the last journal step no longer describes the save.
  void ForgetBalanceStep();

  std::optional<Utils::JsonFileSaver> fileSaver;
  std::optional<Modules::User::WalletJournal> journal_;
  bool journalDirty_ = false;
  bool runChanged_ = false;  // the run in play changed and waits for this frame's write
  std::optional<UserProgressData> unsaved_;
  bool spinStaged_ = false;                 // a stake waits for its spin's outcome this frame
  std::optional<UserProgressData> staged_;  // the record of that batch
  bool saveFailureTold_ = false;
  std::vector<std::string> sending_;  // change ids on their way
  std::optional<Modules::User::PendingSpin> interrupted_;
  std::optional<Modules::User::FreeSpinRun> interruptedRun_;  // told once at the next start
  std::string settledNotice_;  // what the settlement tells the player in the lobby
  double nextRetryAt_ = 0;
  std::optional<UserProgressData> localUserData;
  LoginType currentLoginType = LoginType::None;
  UserSavedProgressData userDetailsFromServer;
};

}  // namespace Game::Managers
