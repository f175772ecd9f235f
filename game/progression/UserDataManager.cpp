/*
 * Keeps the player's record in a local save, uploads copies of it, and passes coin changes through
 * a journal that is written before the save. A typical change takes the working record, edits it,
 * stages any coins, saves through UpdateProgress and then flushes the journal's outbox to the
 * backend. A stake holds both writes back until the spin's outcome is known or the frame ends. At
 * creation a save that missed the last coin change is repaired from the journal. Login then
 * chooses between guest, new and existing account, and its closing event settles a spin that was
 * cut short.
 */
#include "game/progression/UserDataManager.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Toast.h"
#include "game/backend/AppHooks.h"
#include "game/backend/LoginManager.h"
#include "game/backend/PlayFabManager.h"
#include "game/frame/SceneNamesConstants.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/ui/CurrencyFormatter.h"
#include "game/ui/UITextConstants.h"

namespace Game::Managers {
namespace {

using engine::Log;
using Modules::User::PendingSpin;
using Modules::User::WalletJournal;
using Modules::User::XPLevel::PlayerExperienceManager;

constexpr double kRetrySeconds = 2.0;

// Clamps instead of wrapping. A sum can overflow only when both operands have the same sign, so
// the sign of b alone tells which limit was passed: the maximum plus 1 stays the maximum.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

// The smallest int64 has no positive counterpart, and negating it would be undefined behaviour.
int64_t SaturatingNegate(int64_t v) {
  return v == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : -v;
}

}  // namespace

void UserDataManager::OnCreate() {
  Singleton<UserDataManager>::OnCreate();
  // A duplicate instance stops here, before it touches the journal or the save.
  if (Instance() != this) return;
  if (!gameData) {
    try {
      gameData = Scriptables::GameDataScriptable::Load();
    } catch (const std::exception& e) {
      Log::Error(e.what());
      // A failed load leaves default values in place, so the optional is filled either way.
      gameData.emplace();
    }
  }
  // Must come before the load below, so that localUserData starts from the repaired balance.
  RecoverWallet();
  localUserData = LoadLocalUserData();
}

void UserDataManager::OnEnable() {
  LoginManager::onLoginSuccess.Add(this, &UserDataManager::OnLoginSuccess);
  LoginManager::onAccountDeleted.Add(this, &UserDataManager::OnAccountDeleted);
  LoginManager::onFacebookLinkSuccess.Add(this, &UserDataManager::OnFacebookLinked);
  LoginManager::onLogOutSuccess.Add(this, &UserDataManager::OnLoggedOut);
  onUserDataUpdatedPostLogin.Add(this, &UserDataManager::OnPostLogin);
}

void UserDataManager::OnDisable() {
  LoginManager::onLoginSuccess.Remove(this, &UserDataManager::OnLoginSuccess);
  LoginManager::onAccountDeleted.Remove(this, &UserDataManager::OnAccountDeleted);
  LoginManager::onFacebookLinkSuccess.Remove(this, &UserDataManager::OnFacebookLinked);
  LoginManager::onLogOutSuccess.Remove(this, &UserDataManager::OnLoggedOut);
  onUserDataUpdatedPostLogin.Remove(this, &UserDataManager::OnPostLogin);
}

void UserDataManager::OnUpdate() {
  ShowSettledNotice();
  // Real time is used for the pause between retries; the notice above is checked on each update.
  const double now = engine::Time::RealTime();
  if (now < nextRetryAt_) return;
  nextRetryAt_ = now + kRetrySeconds;
  RetryPending();
}

void UserDataManager::RetryPending() {
  if (unsaved_) {
    // A copy is needed because UpdateLocalUserData resets or reassigns unsaved_ while it still
    // reads its argument.
    const UserProgressData record = *unsaved_;
    UpdateLocalUserData(record);
  }
  // Comes before the flush, which sends nothing while the journal is dirty.
  if (journalDirty_) CommitJournal();
  FlushOutbox();
}

WalletJournal& UserDataManager::Journal() {
  if (!journal_) {
    journal_.emplace(engine::Platform::DataDir() / journalFileName);
    journal_->Load();
  }
  return *journal_;
}

bool UserDataManager::CommitJournal() {
  // A commit writes the free-spin run along with the rest, so the separate flag can go. If the
  // write fails, journalDirty_ takes over and RetryPending tries again.
  runChanged_ = false;
  journalDirty_ = !Journal().Commit();
  return !journalDirty_;
}

// Returns the newest state: the record held back by a stake, then one whose save failed, then the
// file. Starting from an older one would lose the changes made since. Callers drop their change
// when there is no record at all.
std::optional<UserDataManager::UserProgressData> UserDataManager::WorkingRecord() {
  if (staged_) return staged_;
  if (unsaved_) return unsaved_;
  return LoadLocalUserData();
}

void UserDataManager::RecoverWallet() {
  WalletJournal& journal = Journal();
  // Remembers what the previous session left open, before a new spin can overwrite it in the
  // journal. SettleInterruptedSpin uses both after login.
  interrupted_ = journal.pendingSpin;
  interruptedRun_ = journal.freeSpinRun;
  std::optional<UserProgressData> record = LoadLocalUserData();
  if (!record || !journal.balanceStep) return;
  const WalletJournal::BalanceStep step = *journal.balanceStep;
  // For a step of 1000 to 900, a saved 1000 means the change was missed and is applied now; a
  // saved 900 means it arrived. With another balance the step does not fit and nothing is touched.
  if (step.before == step.after || record->savedProgress.gc != step.before) return;
  Log::Info("The save missed the last coin change; balance " + std::to_string(step.before) +
            " -> " + std::to_string(step.after));
  record->savedProgress.gc = step.after;
  // Marks the repaired record as newer than the server's copy, so that an existing account's login
  // pushes it instead of replacing it.
  record->isSynced = false;
  UpdateLocalUserData(*record);
}

// Called when a balance is replaced rather than changed. With an old step of 1000 to 900 left
// behind, a newly adopted balance of 1000 would look like a missed change at the next start and be
// cut to 900.
void UserDataManager::ForgetBalanceStep() {
  if (!Journal().balanceStep) return;
  Journal().balanceStep.reset();
  CommitJournal();
}

// Changes the balance in the given record and in the journal, but does not save the record; the
// caller does that next with UpdateProgress. The journal thus reaches the disk first, and a crash
// between the two writes can be repaired by RecoverWallet.
void UserDataManager::StageCoinChange(UserProgressData& record, int64_t delta) {
  const int64_t before = record.savedProgress.gc;
  const int64_t after = SaturatingAdd(before, delta);
  WalletJournal& journal = Journal();
  // The difference, not `delta`: a saturated change reports what the balance really moved.
  journal.Queue(after - before);
  journal.balanceStep = WalletJournal::BalanceStep{before, after};
  // While a spin is staged, CommitStagedSpin writes the journal once for all of it.
  if (!spinStaged_) CommitJournal();
  record.savedProgress.gc = after;
}

void UserDataManager::FlushOutbox() {
  // Only what the journal holds on disk may be reported.
  if (spinStaged_ || journalDirty_) return;
  PlayFabManager* backend = PlayFabManager::Instance();
  // Entries stay in the outbox until a later flush, after login or from the periodic retry.
  if (!backend || !backend->Client().IsClientLoggedIn()) return;
  engine::Ptr<UserDataManager> self(this);
  for (const Modules::User::CoinChange& change : Journal().Outbox()) {
    // Skips changes whose answer is still pending; otherwise the two-second retry would send them
    // again.
    if (std::find(sending_.begin(), sending_.end(), change.id) != sending_.end()) continue;
    sending_.push_back(change.id);
    Journal().MarkHandedOver(change.id);
    auto done = [self, id = change.id](bool acknowledged) {
      if (!self) return;
      // Leaves the in-flight list on either answer. After a failure the change is still in the
      // outbox, so the next flush repeats it under the same id.
      std::erase(self->sending_, id);
      if (acknowledged && self->Journal().Acknowledge(id)) self->CommitJournal();
    };
    backend->UpdateGC(
        change.amount, change.isSubtracting, [done] { done(true); }, [done] { done(false); },
        change.id);
  }
}

Utils::JsonFileSaver& UserDataManager::FileSaver() {
  // The format is fixed when the saver is first created; changing isProduction afterwards does not
  // affect it.
  if (!fileSaver)
    fileSaver.emplace(isProduction ? Utils::FileFormat::BINARY : Utils::FileFormat::JSON);
  return *fileSaver;
}

std::optional<UserDataManager::UserProgressData> UserDataManager::LoadLocalUserData() {
  // Memory comes before the file here too, so direct callers, such as the upload confirmation,
  // also see a staged or unsaved record.
  if (staged_) return staged_;
  if (unsaved_) return unsaved_;
  std::optional<UserProgressData> record = FileSaver().LoadData(fileName);
  if (!record) Log::Info("No saved User data found !!!");
  return record;
}

bool UserDataManager::UpdateLocalUserData(const UserProgressData& userData) {
  // This may call back into the present method to save the staged record. The nested call finds
  // the staged flag cleared and goes straight to the file, and the record passed here is then
  // written on top.
  CommitStagedSpin();  // the journal goes first
  if (FileSaver().SaveData(fileName, userData)) {
    unsaved_.reset();
    saveFailureTold_ = false;
    return true;
  }
  // Kept for RetryPending, and meanwhile served by WorkingRecord in place of the stale file. The
  // player is told once per run of failures, as the flag clears only with a successful save.
  unsaved_ = userData;
  if (!saveFailureTold_) {
    saveFailureTold_ = true;
    engine::Toast::Show(Core::UITextConstants::SAVE_FAIL, 3);
  }
  return false;
}

void UserDataManager::UpdateProgress(UserProgressData userData) {
  // A local change makes the record newer than the server's copy until an upload of exactly this
  // state is confirmed.
  userData.isSynced = false;
  localUserData = userData;
  // Listeners hear of the new balance at once, though neither the file nor the server has it yet.
  if (spinStaged_) {
    // Written with the staked spin's journal entry, once its outcome is known.
    staged_ = userData;
    onUserDataUpdated.Raise(userData);
    return;
  }
  UpdateLocalUserData(userData);
  // Guests and players who are not logged in are saved on the device only at this point.
  if (currentLoginType != LoginType::None && currentLoginType != LoginType::Guest)
    UpdateUserDetailsToServer(userData.savedProgress, {}, {});
  onUserDataUpdated.Raise(userData);
}

void UserDataManager::AddOrReduceGC(int64_t count, bool isAdding) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  // Staging comes first so that the journal leads the save. A reduction of 250 is staged as -250.
  StageCoinChange(*record, isAdding ? count : SaturatingNegate(count));
  UpdateProgress(std::move(*record));
  FlushOutbox();
}

void UserDataManager::GiveGC(int64_t count, const std::string& source) {
  AddOrReduceGC(count, true);
  AppHooks::TokenAdded("Given", source, count);
}

void UserDataManager::AddGC_PostGame(int64_t count) {
  // Only memory changes here; the commit inside StageCoinChange then writes the closed spin and
  // its credit in one go. Written apart, a crash in between could leave a paid spin open, to be
  // paid again at the next login.
  ClosePendingSpin();  // written with the credit
  AddOrReduceGC(count, true);
}

// Takes the open spin out of the journal in memory; the caller commits. A spin that unlocked free
// spins leaves a run behind with its slot and bet, replacing any earlier run.
void UserDataManager::ClosePendingSpin() {
  WalletJournal& journal = Journal();
  if (!journal.pendingSpin) return;
  if (journal.pendingSpin->unlocksFreeSpins) {
    journal.freeSpinRun =
        Modules::User::FreeSpinRun{journal.pendingSpin->slot, journal.pendingSpin->bet, {}, {}};
  }
  journal.pendingSpin.reset();
}

void UserDataManager::StakeSpin(int64_t stake, const std::string& slot, int32_t bet) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  // The empty win means that the stops are not drawn yet. If the game dies after this is written
  // but before an outcome is, the stake is returned.
  Journal().pendingSpin = PendingSpin{slot, stake, std::nullopt, bet, false};
  // The stake, the spin and what follows in this frame are written together once the spin's
  // stops are drawn (RecordSpinOutcome), or at the end of the frame.
  spinStaged_ = true;
  // The staged flag has to be up already: it keeps StageCoinChange from committing the journal and
  // makes UpdateProgress hold the record. A stake of 100 from 1000 shows 900 at once, with nothing
  // written yet.
  StageCoinChange(*record, SaturatingNegate(stake));
  UpdateProgress(std::move(*record));
}

void UserDataManager::CommitStagedSpin() {
  if (!spinStaged_) return;
  // Cleared before anything else, because UpdateLocalUserData calls this method again and
  // FlushOutbox refuses to send while the flag is up.
  spinStaged_ = false;
  // The journal precedes the record, so a crash between them leaves the balance step for
  // RecoverWallet.
  CommitJournal();
  if (staged_) {
    // Copied and cleared before the save, as WorkingRecord would otherwise go on preferring the
    // staged record to later ones.
    const UserProgressData record = *staged_;
    staged_.reset();
    UpdateLocalUserData(record);
    // Makes the upload that UpdateProgress skipped while the spin was staged.
    if (currentLoginType != LoginType::None && currentLoginType != LoginType::Guest)
      UpdateUserDetailsToServer(record.savedProgress, {}, {});
  }
  FlushOutbox();
}

void UserDataManager::OnLateUpdate() {
  CommitStagedSpin();
  // Skipped when a commit earlier in the frame already carried the run's change.
  if (runChanged_) CommitJournal();
}

void UserDataManager::RecordSpinOutcome(int64_t win, bool unlocksFreeSpins) {
  if (!Journal().pendingSpin) return;
  // From here on an interruption pays this win, even a win of 0, instead of returning the stake.
  Journal().pendingSpin->win = win;
  Journal().pendingSpin->unlocksFreeSpins = unlocksFreeSpins;
  // In the stake's own frame, stake and outcome go out in one journal write. In a later frame the
  // stake has been written by OnLateUpdate, and the outcome needs a commit of its own.
  if (spinStaged_) {
    CommitStagedSpin();
  } else {
    CommitJournal();
  }
}

// Closes a spin without a credit. The staged stake is written first. After AddGC_PostGame no spin
// is open any more, so the call ends without a further commit.
void UserDataManager::EndSpin() {
  CommitStagedSpin();
  if (!Journal().pendingSpin) return;
  ClosePendingSpin();
  CommitJournal();
}

// The pointer leads into the journal itself, so it must not be kept past a change to the run. It
// is null when there is no run or the run belongs to another slot.
const Modules::User::FreeSpinRun* UserDataManager::PendingFreeSpinRun(const std::string& slot) {
  const std::optional<Modules::User::FreeSpinRun>& run = Journal().freeSpinRun;
  return run && run->slot == slot ? &*run : nullptr;
}

void UserDataManager::UpdateFreeSpinRun(const std::string& state) {
  if (!Journal().freeSpinRun) return;
  Journal().freeSpinRun->state = state;
  // A recorded draw belongs to the state stored before it, so a new state drops it.
  Journal().freeSpinRun->drawn.clear();
  runChanged_ = true;  // committed by the spin's credit or at the frame's end
}

void UserDataManager::RecordFreeSpinDraw(const std::string& drawn) {
  if (!Journal().freeSpinRun) return;
  Journal().freeSpinRun->drawn = drawn;
  // Committed at once, unlike the state, so the draw does not wait for the frame's end to reach
  // the disk.
  CommitJournal();
}

void UserDataManager::EndFreeSpinRun() {
  if (!Journal().freeSpinRun) return;
  Journal().freeSpinRun.reset();
  runChanged_ = true;
}

void UserDataManager::OnPostLogin() {
  // Runs after login because login may have replaced the saved progress; the credit has to go on
  // top of the record that login left.
  SettleInterruptedSpin();
  FlushOutbox();
}

// A spin cut short by a crash is finished as a machine recalls a game after a power cut: one
// whose outcome was recorded at its start pays that, and the free-spin run it unlocks waits in
// its slot; one without (the crash came before the stops were drawn) is void and its stake goes
// back. A run in play is resumed by its slot; the player is told where it waits.
void UserDataManager::SettleInterruptedSpin() {
  std::string notice;
  bool unlockedRun = false;  // the settled spin unlocked the run in play
  if (interrupted_) {
    const PendingSpin spin = *interrupted_;
    // Cleared at once so that a second login in this session does not settle the spin again.
    interrupted_.reset();
    // Pays only if the journal still holds the very spin found at startup. If it was closed or
    // another was started since, there is nothing left to settle.
    if (Journal().pendingSpin == spin) {
      notice = SettleSpin(spin);
      unlockedRun = spin.unlocksFreeSpins;
    }
  }
  const std::optional<Modules::User::FreeSpinRun> run = Journal().freeSpinRun;
  // A run that merely exists is not enough: it must have been there at startup or come from the
  // spin just settled, so a run begun in this session brings no notice at a later login.
  if (run && (interruptedRun_ || unlockedRun)) {
    Log::Info("Free-spin run on " + run->slot + " waits to be resumed");
    const std::string where = "wait for you: open " + run->slot + " to play them.";
    notice += unlockedRun ? "Its free spins " + where
                          : "Your free spins on " + run->slot + " were interrupted. They " + where;
  }
  interruptedRun_.reset();
  while (!notice.empty() && notice.back() == ' ') notice.pop_back();
  // An empty result does not wipe a notice that is still waiting to be shown.
  if (!notice.empty()) settledNotice_ = notice;
}

std::string UserDataManager::SettleSpin(const PendingSpin& spin) {
  std::optional<UserProgressData> record = WorkingRecord();
  // Closed before the credit is staged, so that one commit writes both and the spin cannot be paid
  // twice.
  ClosePendingSpin();
  // Without a record there is no balance to credit; the spin is closed and no notice is given.
  if (!record) {
    CommitJournal();
    return {};
  }
  // Tests whether a win was recorded, not its size. With a stake of 100, no outcome returns 100, a
  // recorded win of 250 pays 250, and a recorded 0 pays nothing.
  const int64_t credit = spin.win ? *spin.win : spin.stake;
  if (credit != 0) {
    StageCoinChange(*record, credit);
    UpdateProgress(std::move(*record));
    FlushOutbox();
  } else {
    // With no coins to stage, nothing else would write the closed spin.
    CommitJournal();
  }
  const std::string intro = "Your last spin on " + spin.slot + " was interrupted. ";
  if (!spin.win) {
    Log::Info("Interrupted spin on " + spin.slot + " settled: stake " + std::to_string(spin.stake) +
              " returned");
    return intro + "Its bet of " + Utility::CurrencyFormatter::FormatCurrency(spin.stake) +
           " coins has been returned to your balance.";
  }
  Log::Info("Interrupted spin on " + spin.slot + " settled: win " + std::to_string(*spin.win) +
            " paid");
  if (*spin.win > 0) {
    return intro + "It won " + Utility::CurrencyFormatter::FormatCurrency(*spin.win) +
           " coins, now added to your balance. ";
  }
  return intro + (spin.unlocksFreeSpins ? "" : "It did not win; the round is closed. ");
}

void UserDataManager::ShowSettledNotice() {
  // The lobby holds the message box; the login's scenes may not.
  if (settledNotice_.empty() ||
      engine::Scenes::Active() != GlobalConstants::SceneNamesConstants::MENU)
    return;
  AppHooks::ShowPopup({Core::UITextConstants::SPIN_SETTLED_TITLE, settledNotice_, "OK", {}});
  settledNotice_.clear();
}

void UserDataManager::OnLoggedOut(LoginType) {
  // Staged and unsaved records are dropped together with the open spin, so neither the end of the
  // frame nor the periodic retry can write them after logout. The save file itself stays.
  spinStaged_ = false;
  staged_.reset();
  // The changes belonged to the account that left; the next one starts its own.
  Journal().Erase();
  sending_.clear();
  interrupted_.reset();
  interruptedRun_.reset();
  unsaved_.reset();
}

void UserDataManager::UpdateXPAndLevel(float xp, int32_t level) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  record->savedProgress.xp = xp;
  record->savedProgress.userLevel = level;
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateDailyAdWatchData(const std::vector<DailyAdWatchData>& dailyAdWatchData,
                                             int32_t playedDay) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  record->savedProgress.dailyAdWatchData = dailyAdWatchData;
  record->savedProgress.currentLoggedInDay = playedDay;
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateDailyLoginRewardClaimData(
    const std::vector<DailyLoginRewardClaimData>& claims, int32_t playerDay,
    int64_t rewardCoinValue) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  record->savedProgress.dailyLoginRewardClaimData = claims;
  record->savedProgress.currentLoggedInDay = playerDay;
  // Credited with the claim, and told to the backend's balance too: a balance the backend does
  // not know of would have it refuse the debits that spend these coins.
  StageCoinChange(*record, rewardCoinValue);
  UpdateProgress(std::move(*record));
  FlushOutbox();
  // Reported as coins in, so that the report's sources add up to the credits.
  if (rewardCoinValue > 0) AppHooks::TokenAdded("Given", "DailyReward", rewardCoinValue);
}

void UserDataManager::ResetDailyRewardData(const std::vector<DailyLoginRewardClaimData>& claims,
                                           const std::vector<DailyAdWatchData>& ads) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  record->savedProgress.dailyLoginRewardClaimData = claims;
  record->savedProgress.dailyAdWatchData = ads;
  record->savedProgress.currentLoggedInDay = 1;
  UpdateProgress(std::move(*record));
}

void UserDataManager::UpdateAchievmentsData(
    const std::vector<AchievmentProgressData>& achievments) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  record->savedProgress.achievmentsData = achievments;
  UpdateProgress(std::move(*record));
}

void UserDataManager::ClaimAchivement(const AchievmentProgressData& achievment) {
  AppHooks::TokenAdded("Given", "AchivementCompleted", achievment.rewardGC);
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  auto& list = record->savedProgress.achievmentsData;
  // The entry's removal and its coins go into the same record, so one save holds both.
  std::erase_if(list, [&](const AchievmentProgressData& a) { return a.type == achievment.type; });
  StageCoinChange(*record, achievment.rewardGC);
  record->savedProgress.xp += static_cast<float>(achievment.rewardXP);
  if (PlayerExperienceManager* experience = PlayerExperienceManager::Instance())
    experience->AddAchievementXp(static_cast<float>(achievment.rewardXP));
  UpdateProgress(std::move(*record));
  FlushOutbox();
}

void UserDataManager::UpdateSpinTheWheelTimeData(std::chrono::system_clock::time_point unlockTime) {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  // Stored as text within the progress, so it is saved and uploaded with the rest.
  record->savedProgress.unlockTime = Utils::DateTimeText::Format(unlockTime);
  UpdateProgress(std::move(*record));
}

void UserDataManager::MarkAsSynced() {
  std::optional<UserProgressData> record = WorkingRecord();
  if (!record) return;
  record->isSynced = true;
  // Saves directly, because UpdateProgress would clear the flag again and start another upload,
  // whose confirmation would lead back here.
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
  backend->UpdateUserProgress(
      savedProgress,
      [self, uploaded = savedProgress.ToJsonText(), onSuccess] {
        // Runs before the comparison below, so a caller's next step does not depend on whether the
        // record has changed since the upload.
        if (onSuccess) onSuccess();
        if (!self) return;
        // Uploads overlap: a confirmed older state must not mark a newer record as synced, or
        // the newer change could later be replaced by the server copy.
        std::optional<UserProgressData> record = self->LoadLocalUserData();
        if (!record) return;
        // If a balance of 1000 was sent and 100 spent before the answer came, the texts differ and
        // the record keeps its unsynced mark. The upload of the 900 state can set it later.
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
  if (!backend) {
    if (onFail) onFail();
    return;
  }
  backend->FetchUserProgress(std::move(onSuccess), std::move(onFail));
}

// Takes over the server's progress whole, keeping no local progress. A caller with unsynced
// changes must push them first, as ExistingAccountStart does.
void UserDataManager::UpdateData(const UserSavedProgressData& response) {
  userDetailsFromServer = response;
  UserProgressData record = WorkingRecord().value_or(UserProgressData());
  record.loginType = currentLoginType;
  record.userId = response.UserId;
  record.savedProgress = response.SavedProgress;
  ForgetBalanceStep();
  UpdateLocalUserData(record);
  localUserData = record;
  onUserDataUpdated.Raise(record);
}

void UserDataManager::ClearLocalUserData() {
  FileSaver().DeleteData(fileName);
  // Otherwise the next retry would write the deleted record back to disk.
  unsaved_.reset();
  localUserData.reset();
}

void UserDataManager::InitUserDataPostLogin(LoginType loginType, const UserData& loginResponse) {
  InitUserDataPostLogin(loginType, &loginResponse);
}

void UserDataManager::InitUserDataPostLogin(LoginType loginType, const UserData* loginResponse) {
  // Set before branching, since UpdateData copies it into the record and UpdateProgress reads it
  // to decide on uploads.
  currentLoginType = loginType;
  PlayFabManager* backend = PlayFabManager::Instance();
  // A login without a response is treated as a guest's.
  if (loginType == LoginType::Guest || !loginResponse) {
    GuestStart();
  } else if (backend && backend->isNewAccount()) {
    NewAccountStart();
  } else {
    ExistingAccountStart(false);
  }
}

void UserDataManager::GuestStart() {
  UserProgressData record = WorkingRecord().value_or(UserProgressData());
  // A returning guest skips this block and keeps the saved progress.
  if (record.loginType != LoginType::Guest) {
    // A new device, or a signed-in player's record: the guest starts afresh.
    record.loginType = LoginType::Guest;
    record.isSynced = false;
    record.savedProgress = SavedProgress();
    record.savedProgress.gc = GameData().defaultGC_Count;
    record.savedProgress.userLevel = 0;
    // The balance is being reset, so an old step must not be applied to it at the next start.
    ForgetBalanceStep();
    UpdateLocalUserData(record);
    // Called directly, because the upload within UpdateProgress leaves guests out.
    UpdateUserDetailsToServer(record.savedProgress, {}, {});
  }
  localUserData = record;
  onUserDataUpdatedPostLogin.Raise();
}

void UserDataManager::NewAccountStart() {
  // The new account's progress is uploaded, fetched back and only then saved by UpdateData, so the
  // post-login event follows a successful round trip. The reward is queued without a balance step,
  // as no local balance moves here. With a default of 1000 and a reward of 500, the progress
  // starts at 1500 and the queued change is 500.
  SavedProgress progress;
  progress.gc =
      static_cast<int64_t>(GameData().defaultGC_Count) + GameData().appleGoogleSignUpReward;
  progress.userLevel = 0;
  progress.AddFreshDailySet();
  // The reward reaches the save with the server copy; the backend's balance needs the change.
  Journal().Queue(GameData().appleGoogleSignUpReward);
  CommitJournal();
  FlushOutbox();
  engine::Ptr<UserDataManager> self(this);
  // No file is written before the server copy comes back.
  UpdateUserDetailsToServer(
      progress,
      [self] {
        if (!self) return;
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

// Adopts the server's copy, pushing the device's record first where that is newer or the server
// has none. `localPushed` limits this to one push: the repeat either adopts the copy or fails, and
// cannot loop.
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
                if (self) self->OnUserDataUpdateFail();
              });
          return;
        }
        self->UpdateData(response);
        onUserDataUpdatedPostLogin.Raise();
      },
      [self, localPushed] {
        if (!self) return;
        PlayFabManager* backend = PlayFabManager::Instance();
        // An account that never got its first upload takes the device's record (a fresh one
        // when there is none).
        if (!localPushed && backend && backend->ProgressCopyMissing()) {
          UserProgressData local = self->LoadLocalUserData().value_or(UserProgressData());
          // The fallback above hides whether a save existed, so it is looked up again; a real
          // record is pushed unchanged.
          if (!self->LoadLocalUserData()) {
            // As a new account starts (its sign-up reward went to the backend before).
            local.savedProgress.gc = static_cast<int64_t>(self->GameData().defaultGC_Count) +
                                     self->GameData().appleGoogleSignUpReward;
            local.savedProgress.AddFreshDailySet();
          }
          self->UpdateUserDetailsToServer(
              local.savedProgress,
              [self] {
                if (self) self->ExistingAccountStart(true);
              },
              [self] {
                if (self) self->OnUserDataUpdateFail();
              });
          return;
        }
        self->OnUserDataUpdateFail();
      });
}

// Login stops here: the post-login event is not raised, so an interrupted spin stays unsettled
// until a later login succeeds.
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
  // Writes the record back unchanged; the event below then lets listeners refresh after the link.
  UpdateLocalUserData(*record);
  localUserData = record;
  onUserDataUpdated.Raise(*record);
}

}  // namespace Game::Managers
