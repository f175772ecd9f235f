/*
 * Runs the free-coins timer: OnStart restores the seconds left, Countdown ticks them down,
 * RewardReady announces the result, and the view's claim event leads to OnRewardColected, which
 * pays and starts over. remainingTime and the time of the last backup are stored as a pair, and
 * both are needed to work out the wait after a restart.
 */
#include "game/progression/rewards/ReplenishCoinManager.h"

#include <chrono>
#include <optional>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/platform/Preferences.h"
#include "game/progression/DateTimeText.h"
#include "game/progression/UserDataManager.h"
#include "game/progression/rewards/ReplenishView.h"
#include "game/services/AnalyticsManager.h"

namespace Game::Managers {

namespace {

using engine::Preferences;

int32_t Amount() {
  auto* users = UserDataManager::Instance();
  return users && users->gameData ? users->GameData().autoReplenishRewardGCCount : 0;
}

int32_t Interval() {
  auto* users = UserDataManager::Instance();
  return users && users->gameData ? users->GameData().replenishRewardIntervalSeconds : 0;
}

}  // namespace

void ReplenishCoinManager::OnEnable() {
  UI::ReplenishView::onReplenishRewardClaimed.Add(this, &ReplenishCoinManager::OnRewardColected);
  engine::WallClock::OnMoved.Add(this, &ReplenishCoinManager::OnClockMoved);
}

void ReplenishCoinManager::OnDisable() {
  UI::ReplenishView::onReplenishRewardClaimed.Remove(this, &ReplenishCoinManager::OnRewardColected);
  engine::WallClock::OnMoved.Remove(this, &ReplenishCoinManager::OnClockMoved);
}

void ReplenishCoinManager::OnClockMoved(std::chrono::system_clock::duration delta) {
  // A reward that is ready has nothing left to count. Otherwise a forward move shortens the wait:
  // 350 seconds left and a jump of 200 leave 150.
  if (!started_ || ready_ || delta <= delta.zero()) return;
  const int64_t left =
      remainingTime - std::chrono::duration_cast<std::chrono::seconds>(delta).count();
  if (left <= 0) {
    // RewardReady does not stop the countdown itself; left running, it would overwrite
    // remainingTime and announce the reward a second time.
    StopAllRoutines();
    RewardReady();
  } else {
    StartCountdown(static_cast<int32_t>(left));
  }
  // Stores the new remainder with the moved clock's time, so the next start does not subtract the
  // jump again.
  BackUpData();
}

void ReplenishCoinManager::OnStart() {
  RewardIntervalSeconds = Interval();
  const auto now = engine::WallClock::Now();
  int64_t seconds = RewardIntervalSeconds;
  // With no usable backup, since equals now and the full interval remains. With 600 seconds stored
  // 250 seconds ago, 350 remain; a stored 0 makes the reward ready at once.
  auto since = now;
  if (Preferences::HasKey(RemainingTimeKey) && Preferences::HasKey(LastRewardTimeKey)) {
    // A backup time that does not read (another format, a damaged file) starts a full interval.
    if (const auto stored = Utils::DateTimeText::Parse(Preferences::GetString(LastRewardTimeKey))) {
      seconds = Preferences::GetInt(RemainingTimeKey);
      since = *stored;
    }
  }
  // A clock set back counts no time at all: the reward never comes early, and the wait never
  // grows past what was left.
  const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - since).count();
  if (elapsed > 0) seconds -= elapsed;
  remainingTime = static_cast<int32_t>(std::max<int64_t>(seconds, 0));
  started_ = true;
  if (seconds <= 0) {
    RewardReady();
    return;
  }
  StartCountdown(remainingTime);
}

void ReplenishCoinManager::StartCountdown(int32_t seconds) {
  StopAllRoutines();
  ready_ = false;
  StartRoutine(Countdown(seconds));
}

// Zero is a tick too: a start at 3 raises 3, 2, 1 and 0, and the reward follows after the fourth
// wait.
engine::Routine ReplenishCoinManager::Countdown(int32_t t) {
  while (t >= 0) {
    remainingTime = t;
    onRemainingTimeUpdate.Raise(t);
    co_await engine::WaitSeconds(1);
    --t;
  }
  RewardReady();
}

void ReplenishCoinManager::RewardReady() {
  remainingTime = 0;
  ready_ = true;
  OnRewardGotReady.Raise();
  engine::Log::Info("Reward is ready to collected!");
}

// Does not test ready_ itself, so each call pays. The full interval is backed up right after the
// payment, so a restart cannot find the old 0 and offer the same reward again.
void ReplenishCoinManager::OnRewardColected() {
  engine::Log::Info("Reward collected!");
  const int32_t amount = Amount();
  if (auto* users = UserDataManager::Instance()) users->AddOrReduceGC(amount, true);
  if (auto* analytics = AnalyticsManager::Instance())
    analytics->TokenAddedTrackEvent("Given", "ReplenishCoin", amount);
  StopAllRoutines();
  remainingTime = RewardIntervalSeconds;
  ready_ = false;
  BackUpData();
  StartCountdown(RewardIntervalSeconds);
}

void ReplenishCoinManager::BackUpData() {
  Preferences::SetInt(RemainingTimeKey, remainingTime);
  Preferences::SetString(LastRewardTimeKey, Utils::DateTimeText::Format(engine::WallClock::Now()));
  Preferences::Save();
}

void ReplenishCoinManager::OnUpdate() {
  // Developer shortcut: Q pays at once.
  if (developerShortcut && engine::Input::GetKeyDown(engine::Key::Q)) OnRewardColected();
}

void ReplenishCoinManager::OnFocus(bool) {
  if (started_) BackUpData();
}

void ReplenishCoinManager::OnDestroy() {
  // Before OnStart, remainingTime is still its default 0; storing that would make the reward look
  // ready at the next start.
  if (started_) BackUpData();
}

}  // namespace Game::Managers
