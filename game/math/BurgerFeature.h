#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "game/math/CodeSet.h"
#include "game/math/CollectBurgerItemRewardData.h"
#include "game/math/Grid.h"
#include "game/math/Limits.h"
#include "game/math/WildValueTable.h"

namespace Game::Math {

// GrillKing's free-spin run (the rules of its FreeSpinData): spins left, the ingredients
// collected from the extra reel, the rewards they earn, the wilds they make, the jackpot fries
// and the fixed jackpot of a complete burger.
class BurgerFeature {
 public:
  // Paid at the end of a run whose burger is complete with the fries, whatever the bet.
  static constexpr int64_t kJackpotGC = 150000000;

  enum class OutcomeKind : int32_t { Blank = 0, JackpotFries = 1, NewIngredient = 2 };

  // What one extra-reel outcome did.
  struct Outcome {
    OutcomeKind kind = OutcomeKind::Blank;
    int32_t code = 0;
    // The reward earned by this ingredient, or null.
    const CollectBurgerItemRewardData* reward = nullptr;
    // The grid's evaluation waits wildConvertDelay x 0.5 s (OnWildConvertComplete's t): 2 while
    // the new ingredient's cells on the grid turn wild, 1 after a change elsewhere, 0 otherwise.
    int32_t wildConvertDelay = 0;
  };

  // Throws std::invalid_argument for a non-positive totalItemCount, two rewards for one count, or
  // a reward without free spins (its outcome would never be evaluated).
  BurgerFeature(int32_t totalItemCount, std::span<const CollectBurgerItemRewardData> rewards,
                int32_t noneCode, int32_t friesCode);

  // ResetData: 10 free spins, nothing collected, no fries.
  void ResetData();

  // StartExtraReelSpin's count: one free spin used.
  void UseFreeSpin() { --freeSpinLeft; }
  // True while more free spins are left than ingredients are missing.
  bool IsJackpotFriesEnabled() const { return totalItemCount - CollectedCount() < freeSpinLeft; }

  // OnExtraReelSpinComplete(code): a blank or an ingredient already collected changes nothing;
  // the fries are taken (again); a new ingredient is collected, its reward (if any) adds spins and
  // sets current_WildX, and its cells turn wild on `grid` and in `wilds` — value 1, then every
  // wild the reward's wildX when above 1. Evaluate `grid` after this.
  Outcome OnExtraReelSpinComplete(int32_t code, WildValueTable& wilds, Grid& grid);

  // Brings a fresh run (after ResetData, on a WildValueTable reset to the symbol table) to a
  // point saved along the way: `items` are collected again in their order, with their rewards'
  // spins and wild values, then the spins left and the fries are set. False, with the run left
  // partly restored, when an item does not collect as a new ingredient or `spinsLeft` is below 0.
  bool Restore(std::span<const int32_t> items, int32_t spinsLeft, bool fries,
               WildValueTable& wilds);

  // The reward for the current number of collected ingredients, or null.
  const CollectBurgerItemRewardData* GetReward() const;
  void IncreaseFreeSpinCount(int32_t n) { freeSpinLeft += n; }

  bool IsCollected(int32_t code) const { return collected_.Contains(code); }
  int32_t CollectedCount() const { return collectedCount_; }
  std::span<const int32_t> itemscollected() const {
    return {items_.data(), static_cast<size_t>(collectedCount_)};
  }
  // True when the run ends after the grid just paid.
  bool IsFinished() const { return freeSpinLeft <= 0; }
  // True at the end of a run when the jackpot is paid: the fries and every ingredient.
  bool IsBurgerComplete() const {
    return isJackpotFriesAvailable && CollectedCount() == totalItemCount;
  }
  // True while the jackpot can still be won: the fries are in and every missing ingredient can
  // still land, one a spin, in the spins left.
  bool JackpotStillPossible() const {
    return isJackpotFriesAvailable && totalItemCount - CollectedCount() <= freeSpinLeft;
  }
  // OnFreeSpinFinished's jackpot: kJackpotGC for a complete burger, else 0.
  int64_t JackpotWon() const { return IsBurgerComplete() ? kJackpotGC : 0; }

  std::span<const CollectBurgerItemRewardData> Rewards() const { return rewards_; }

  int32_t totalItemCount = 0;
  int32_t freeSpinLeft = 0;
  bool isJackpotFriesAvailable = false;
  int32_t current_WildX = 1;

 private:
  std::vector<CollectBurgerItemRewardData> rewards_;
  std::array<int16_t, kMaxSymbolCode + 2> rewardByCount_;  // index into rewards_, or -1
  std::array<int32_t, kMaxSymbolCode + 1> items_{};
  CodeSet collected_;
  int32_t collectedCount_ = 0;
  int32_t none_;
  int32_t fries_;
};

}  // namespace Game::Math
