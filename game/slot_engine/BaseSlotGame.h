#pragma once
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/frame/Singleton.h"
#include "game/math/Payline.h"
#include "game/math/SpinEvaluator.h"
#include "game/slot_engine/SlotGameController.h"
#include "game/slot_engine/SlotGrid.h"
#include "game/slot_engine/data/PayLineResult.h"

namespace Game::SlotEngine {

// The state of play in one slot scene and the fixed parts of a spin; the theme games derive
// from it and override the virtual steps (draw, stake, evaluate, pay).
class BaseSlotGame : public Utility::Singleton<BaseSlotGame> {
 public:
  BaseSlotGame();

  SlotGameController* controller = nullptr;           // the reel grid, set in the scene
  std::vector<Game::Math::Payline> current_PayLines;  // kept, no behaviour
  std::vector<Game::Math::Payline> foundPayLines;     // kept, no behaviour
  bool isFreeSpinEnabled = false;
  bool isSpinning = false;
  bool baseSlotcheatMode = true;             // the scene value applies
  int64_t totalCurrentPlayerCoins = 400000;  // placeholder until the wallet is read
  int32_t currentBetAmount = 0;
  int32_t finalPayout = 0;
  int32_t totalPayLines = 0;
  int32_t leftAutoSpin = 0;
  int64_t totalFreeSpinEarnedGCValue = 0;
  bool isOnAutoSpinMode = false;
  bool isShowingPopup = false;
  bool isPlayingAnimation = false;

  static inline engine::Event<> OnReelsSetUpComplete;
  static inline engine::Event<int32_t> OnAutoSpinStarted;
  static inline engine::Event<> OnAutoSpinCompleted;
  static inline engine::Event<> OnSpinStarted;
  static inline engine::Event<> OnSpinStopped;
  static inline engine::Event<> OnSpinComplete;
  static inline engine::Event<int64_t> OnEarnedGC;
  static inline engine::Event<> OnFreeSpinStarted;
  static inline engine::Event<> OnFreeSpinEnded;
  static inline engine::Event<int64_t, int64_t, bool> OnUserTotalGCUpdated;

  // The title of the out-of-coins offer (the lobby's and the slot's).
  static constexpr const char* kNotEnoughGCTitle = "OUT OF COINS";
  static constexpr const char* kNotEnoughGCBody =
      "You don't have enough GC to play this game.\nYou can watch an ad to earn extra GC.";

  int32_t TotalPayLines() const { return totalPayLines; }
  int32_t CurrentBetAmount() const { return currentBetAmount; }
  // The bet per line the spin in play was staked at (a free-spin run keeps its trigger's bet);
  // every payout is worked out from it. Before the first spin, the current bet.
  int32_t SpinBetAmount() const { return spinBetAmount_ > 0 ? spinBetAmount_ : currentBetAmount; }
  // The bet changes only between spins: not while the reels turn, nor in a free-spin run.
  bool BetLocked() const { return isSpinning || isFreeSpinEnabled; }
  int64_t totalFreeSpinEarnedGC() const { return totalFreeSpinEarnedGCValue; }

  // Starts the reels; the theme draws and takes the stake first, then calls this.
  virtual void StartSpin();
  // Hands the per-reel symbol lists to the grid and announces it.
  void SetUpReels(const std::vector<std::vector<ReelIconData>>& reelIcons);
  // The grid has been delivered; the theme evaluates and pays around this.
  virtual void OnSpinCompleted(const SlotGrid& grid);
  // The bet button; true when no higher affordable step exists.
  virtual bool CyclePayAmount() { return false; }
  // The max-bet button; the new bet.
  virtual int32_t SetMaxPay() { return 0; }
  // Lowers an unaffordable bet; true when no higher affordable step exists.
  virtual bool VerifyPayAmount() { return false; }
  // Starts a free-spin series: announces it, resets the series total, ends auto mode.
  virtual void OnFreeSpinUnlocked();
  // Ends the free-spin series.
  virtual void CloseFreeSpin();
  // Ends a spin and schedules the next automatic or free spin.
  virtual void ResetSlot();
  // The balance rule; true when a spin may start.
  virtual bool ValidateCurrentGC() { return false; }
  // The theme's evaluation of a stopped grid (null before its data is in).
  virtual const Game::Math::SpinEvaluator* SpinMath() const { return nullptr; }
  // What a staked spin's drawn stops tell at its start: what its lines pay and whether they
  // unlock a free-spin run; nothing when the theme's evaluation is not there.
  struct DrawnOutcome {
    int64_t win = 0;
    bool unlocksFreeSpins = false;
  };
  std::optional<DrawnOutcome> DrawnSpinOutcome(const SlotGrid& grid) const;
  // What the balance gains from the drawn `grid` of a staked spin when that is all the spin
  // pays (no feature to play out); nothing when it cannot be told at the start.
  std::optional<int64_t> DrawnSpinWin(const SlotGrid& grid) const;
  // A free-spin run resumed in this scene plays at the bet of the spin that unlocked it.
  void ResumeRunAtBet(int32_t bet) {
    currentBetAmount = bet;
    spinBetAmount_ = bet;
  }
  // Updates the theme's free-spin counter.
  virtual void SetFreeSpinCountUI() {}

  // With no result the spin ends at once; otherwise the win presentation ends it.
  void OnResultFetched(int32_t foundPaylineCount);
  // Starts an auto-spin series of `spinCount` spins.
  void StartAutoSpin(int32_t spinCount);
  // Ends the auto-spin series; a turning spin finishes, no further one starts.
  void OnAutoSpinStopped();
  // Attaches the cells of each result's line, except for results of ignored symbols.
  template <class T>
  void AssignReelIconControllers(std::vector<PayLineResult<T>>& results,
                                 const std::vector<T>& symbolsToIgnore) const;
  // Moves the slot's shown balance (to `updatedCoins`, or by it when `isAddOn`).
  void UpdateUserCoins(int64_t updatedCoins, bool isForced, bool isAddOn);
  // Counts a win towards the theme's coin achievement.
  void UpdateGCAchievment(int64_t updatedCoins);
  // The reward of an ad watched in the slot: 50000 GC.
  void RewardGC();
  // The out-of-coins offer's reward (the lobby's and the slot's): 50000 GC into the wallet,
  // reported as coins in.
  static void CreditAdReward();
  // Experience for the bet per line.
  void AddXp();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // The shared bet-step and balance rules over a theme's steps S (ascending in practice).
  bool CyclePayAmountOver(const std::vector<int32_t>& S);
  int32_t SetMaxPayOver(const std::vector<int32_t>& S);
  bool VerifyPayAmountOver(const std::vector<int32_t>& S);
  bool ValidateCurrentGCOver(const std::vector<int32_t>& S, const std::string& adReason);

 private:
  bool Affordable(int32_t step) const {
    return totalCurrentPlayerCoins >= static_cast<int64_t>(step) * totalPayLines;
  }
  bool AtTopAffordableStep(const std::vector<int32_t>& S) const;
  void OnAutoSpinSelected(int32_t spinCount) { StartAutoSpin(spinCount); }
  void OnAnimationCompleted() { ResetSlot(); }

  int32_t spinBetAmount_ = 0;
};

template <class T>
void BaseSlotGame::AssignReelIconControllers(std::vector<PayLineResult<T>>& results,
                                             const std::vector<T>& symbolsToIgnore) const {
  if (!controller) return;
  for (auto& result : results) {
    if (std::find(symbolsToIgnore.begin(), symbolsToIgnore.end(), result.symbolCode) !=
        symbolsToIgnore.end()) {
      continue;
    }
    for (size_t i = 0; i < result.payLine.size(); ++i) {
      result.reelIconControllers.push_back(
          controller->GetReelIconController(result.payLine[i], static_cast<int>(i)));
    }
  }
}

}  // namespace Game::SlotEngine
