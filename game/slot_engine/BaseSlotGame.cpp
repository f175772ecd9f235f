/*
 * Runs the shared spin cycle of a slot scene: StartSpin turns the reels, the grid's callback
 * reaches OnSpinCompleted, and ResetSlot closes the spin and schedules the next one during a
 * free-spin run or auto series. A spin without results is closed through OnResultFetched, one with
 * a win by the animators' completion event. The balance here is the slot's shown copy, read from
 * the saved wallet at creation; the bet rules at the end compare it with bet per line times line
 * count.
 */
#include "game/slot_engine/BaseSlotGame.h"

#include "engine/core/Log.h"
#include "game/progression/PlayerExperienceManager.h"
#include "game/progression/UserDataManager.h"
#include "game/slot_engine/AutoSpinSelector.h"
#include "game/slot_engine/BaseReelAnimator.h"
#include "game/slot_engine/ControlPanelView.h"
#include "game/slot_engine/SlotServices.h"
#include "game/slot_engine/data/PaylinesScriptable.h"

namespace Game::SlotEngine {

using GlobalConstants::SlotType;

namespace {
// One name for the delayed spins, so that stopping the auto series can cancel whichever start is
// pending.
constexpr const char* kStartSpin = "StartSpin";
constexpr int64_t kAdReward = 50000;
}  // namespace

BaseSlotGame::BaseSlotGame() = default;

void BaseSlotGame::OnCreate() {
  Singleton<BaseSlotGame>::OnCreate();
  if (Instance() != this) return;
  if (auto* user = Managers::UserDataManager::Instance(); user && user->LocalUserData()) {
    totalCurrentPlayerCoins = user->LocalUserData()->savedProgress.gc;
  }
}

void BaseSlotGame::OnEnable() {
  AutoSpinSelector::OnAutoSpinSelected.Add(this, &BaseSlotGame::OnAutoSpinSelected);
  ControlPanelView::OnAutoSpinStopped.Add(this, &BaseSlotGame::OnAutoSpinStopped);
  BaseReelAnimator::OnAnimationCompleted.Add(this, &BaseSlotGame::OnAnimationCompleted);
}

void BaseSlotGame::OnDisable() {
  AutoSpinSelector::OnAutoSpinSelected.Remove(this, &BaseSlotGame::OnAutoSpinSelected);
  ControlPanelView::OnAutoSpinStopped.Remove(this, &BaseSlotGame::OnAutoSpinStopped);
  BaseReelAnimator::OnAnimationCompleted.Remove(this, &BaseSlotGame::OnAnimationCompleted);
}

void BaseSlotGame::StartSpin() {
  // Free spins skip this line, so changes to currentBetAmount cannot alter the bet their payouts
  // are worked out from.
  if (!isFreeSpinEnabled) spinBetAmount_ = currentBetAmount;
  isSpinning = true;
  if (controller) controller->StartSpin([this](const SlotGrid& grid) { OnSpinCompleted(grid); });
  // The stops are drawn: a crash from here on can be settled with the spin's own win.
  if (controller && !isFreeSpinEnabled) {
    if (auto* user = Managers::UserDataManager::Instance()) {
      if (std::optional<DrawnOutcome> drawn = DrawnSpinOutcome(controller->DrawnGrid()))
        user->RecordSpinOutcome(drawn->win, drawn->unlocksFreeSpins);
    }
  }
  OnSpinStarted.Raise();
  if (isOnAutoSpinMode) OnAutoSpinStarted.Raise(leftAutoSpin);
}

auto BaseSlotGame::DrawnSpinOutcome(const SlotGrid& grid) const -> std::optional<DrawnOutcome> {
  const Game::Math::SpinEvaluator* math = SpinMath();
  if (!math || isFreeSpinEnabled || grid.empty()) return std::nullopt;
  const Game::Math::Grid cells = PaylinesScriptable::ToGrid(grid);
  return DrawnOutcome{math->SpinWin(cells, SpinBetAmount()),
                      Game::Math::SpinEvaluator::UnlocksFreeSpins(math->CountScatters(cells))};
}

std::optional<int64_t> BaseSlotGame::DrawnSpinWin(const SlotGrid& grid) const {
  const std::optional<DrawnOutcome> drawn = DrawnSpinOutcome(grid);
  if (!drawn || drawn->unlocksFreeSpins) return std::nullopt;
  return drawn->win;
}

void BaseSlotGame::SetUpReels(const std::vector<std::vector<ReelIconData>>& reelIcons) {
  if (controller) controller->SetupReels(reelIcons);
  OnReelsSetUpComplete.Raise();
}

void BaseSlotGame::OnSpinCompleted(const SlotGrid& grid) {
  engine::Log::Info("Spin Complete : " + std::to_string(grid.size()));
  // Cleared first: the grid is in, so the panel may offer the bet again.
  isSpinning = false;
  OnSpinStopped.Raise();
}

void BaseSlotGame::OnFreeSpinUnlocked() {
  OnFreeSpinStarted.Raise();
  totalFreeSpinEarnedGCValue = 0;
  if (isOnAutoSpinMode) OnAutoSpinCompleted.Raise();
}

void BaseSlotGame::CloseFreeSpin() {
  isFreeSpinEnabled = false;
  OnFreeSpinEnded.Raise();
}

// The free-spin branch comes first, so an auto series waits with its count untouched during a run.
// Listeners to OnSpinComplete run before the flags are read and can still change which branch is
// taken.
void BaseSlotGame::ResetSlot() {
  OnSpinComplete.Raise();
  if (isFreeSpinEnabled) {
    CancelInvoke(kStartSpin);
    Invoke(kStartSpin, 1.0, [this] { StartSpin(); });
  } else if (leftAutoSpin > 0) {
    --leftAutoSpin;
    Invoke(kStartSpin, 1.0, [this] { StartSpin(); });
  } else if (isOnAutoSpinMode) {
    OnAutoSpinCompleted.Raise();
  }
}

void BaseSlotGame::OnResultFetched(int32_t foundPaylineCount) {
  if (foundPaylineCount == 0) ResetSlot();
}

void BaseSlotGame::StartAutoSpin(int32_t spinCount) {
  isOnAutoSpinMode = true;
  // The spin started below is already taken off: a series of 10 stores 9, ResetSlot counts those
  // down to 0, and the tenth spin's end raises OnAutoSpinCompleted.
  leftAutoSpin = spinCount - 1;
  OnAutoSpinStarted.Raise(spinCount - 1);
  StartSpin();
}

void BaseSlotGame::OnAutoSpinStopped() {
  leftAutoSpin = 0;
  isOnAutoSpinMode = false;
  CancelInvoke(kStartSpin);
}

void BaseSlotGame::UpdateUserCoins(int64_t updatedCoins, bool isForced, bool isAddOn) {
  const int64_t old = totalCurrentPlayerCoins;
  const int64_t now = isAddOn ? old + updatedCoins : updatedCoins;
  // Raised before the field changes, so a listener reading totalCurrentPlayerCoins still sees the
  // old value. Adding 50000 to 400000 raises it with 400000 and 450000.
  OnUserTotalGCUpdated.Raise(old, now, isForced);
  totalCurrentPlayerCoins = now;
}

void BaseSlotGame::UpdateGCAchievment(int64_t updatedCoins) {
  switch (SlotGameController::slotType) {
    case SlotType::GrillKing:
      SlotServices::UpdateAchievement("Burger_Maestro", updatedCoins);
      break;
    case SlotType::BrewHaul:
      SlotServices::UpdateAchievement("Beer_Bonanza_Champion", updatedCoins);
      break;
    case SlotType::FiestaParade:
      SlotServices::UpdateAchievement("Carnival_Conqueror", updatedCoins);
      break;
    case SlotType::None:
      break;
  }
}

void BaseSlotGame::RewardGC() {
  UpdateUserCoins(kAdReward, true, true);
  CreditAdReward();
}

void BaseSlotGame::CreditAdReward() {
  if (auto* user = Managers::UserDataManager::Instance()) user->GiveGC(kAdReward, "RewardedAd");
}

void BaseSlotGame::AddXp() {
  if (auto* xp = Modules::User::XPLevel::PlayerExperienceManager::Instance()) {
    xp->AddXpForBet(currentBetAmount);
  }
}

// Moves to the next step that the balance covers, wrapping past the end. With steps 10, 20, 50, 20
// lines and 500 coins, 10 becomes 20 and the result is true, as 50 would cost 1000; the next press
// skips 50, wraps to 10 and returns false. A bet not in S starts from index -1, so S[0] is tried
// first.
bool BaseSlotGame::CyclePayAmountOver(const std::vector<int32_t>& S) {
  // The qualified name bypasses virtual dispatch, so an override that calls this helper is not
  // entered again.
  BaseSlotGame::CyclePayAmount();
  if (S.empty()) return true;
  if (BetLocked()) return AtTopAffordableStep(S);
  const auto found = std::find(S.begin(), S.end(), currentBetAmount);
  int i = found == S.end() ? -1 : static_cast<int>(found - S.begin());
  const int n = static_cast<int>(S.size());
  // If even the cheapest step is too dear, the loop below would never end; the bet is left as it
  // is.
  if (!Affordable(*std::min_element(S.begin(), S.end()))) return true;
  do {
    i = (i + 1) % n;
    currentBetAmount = S[i];
  } while (!Affordable(S[i]));
  if (currentBetAmount == *std::max_element(S.begin(), S.end())) return true;
  return !Affordable(S[(i + 1) % n]);
}

int32_t BaseSlotGame::SetMaxPayOver(const std::vector<int32_t>& S) {
  BaseSlotGame::SetMaxPay();
  if (S.empty() || BetLocked()) return currentBetAmount;
  int32_t r = *std::max_element(S.begin(), S.end());
  for (int32_t s : S) {
    // Stopping at the first step out of reach relies on S ascending: with 500 coins, 20 lines and
    // steps 10, 20, 50 the bet becomes 20.
    if (!Affordable(s)) break;
    r = s;
  }
  currentBetAmount = r;
  return r;
}

bool BaseSlotGame::VerifyPayAmountOver(const std::vector<int32_t>& S) {
  BaseSlotGame::VerifyPayAmount();
  if (S.empty()) return true;
  // A spin in play keeps the bet it was staked at, even when the balance no longer covers it.
  if (!BetLocked() && !Affordable(currentBetAmount)) {
    for (auto it = S.rbegin(); it != S.rend(); ++it) {
      if (Affordable(*it)) {
        currentBetAmount = *it;
        break;
      }
    }
  }
  return AtTopAffordableStep(S);
}

// S must not be empty; the callers check. A bet missing from S looks at index 0, and the last
// step's neighbour is clamped to itself.
bool BaseSlotGame::AtTopAffordableStep(const std::vector<int32_t>& S) const {
  const auto found = std::find(S.begin(), S.end(), currentBetAmount);
  const int pos = found == S.end() ? -1 : static_cast<int>(found - S.begin());
  const int j = std::clamp(pos + 1, 0, static_cast<int>(S.size()) - 1);
  return !Affordable(S[j]) || currentBetAmount == *std::max_element(S.begin(), S.end());
}

bool BaseSlotGame::ValidateCurrentGCOver(const std::vector<int32_t>& S,
                                         const std::string& adReason) {
  BaseSlotGame::ValidateCurrentGC();
  if (isFreeSpinEnabled) return true;
  if (!S.empty() && Affordable(S[0])) return true;
  PopupRequest popup;
  popup.title = kNotEnoughGCTitle;
  popup.body = kNotEnoughGCBody;
  popup.positiveButton = "Watch Ad";
  popup.negativeButton = "Home";
  // The popup and the ad answer later, when this object may be gone, so the callbacks hold a
  // checked pointer instead of a bare this.
  engine::Ptr<BaseSlotGame> self(this);
  popup.onPositive = [self, adReason] {
    SlotServices::ShowRewardedAd(adReason, [self] {
      if (self) self->RewardGC();
    });
  };
  popup.onNegative = [] { SlotServices::LoadScene("Menu"); };
  SlotServices::ShowCommonPopup(popup);
  return false;
}

}  // namespace Game::SlotEngine
