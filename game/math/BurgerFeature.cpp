/*
 * Tracks a GrillKing free-spin run as the extra reel delivers ingredients, fries and blanks.
 * OnExtraReelSpinComplete sorts the code it is given, and a new ingredient raises the count that
 * GetReward looks up, which may add spins and change wild values. Restore replays saved
 * ingredients through that same method, so the rewards and wild values follow the rules of live
 * play.
 */
#include "game/math/BurgerFeature.h"

#include <stdexcept>
#include <string>

#include "game/math/SlotRules.h"

namespace Game::Math {

BurgerFeature::BurgerFeature(int32_t totalItems,
                             std::span<const CollectBurgerItemRewardData> rewards, int32_t noneCode,
                             int32_t friesCode)
    : totalItemCount(totalItems),
      rewards_(rewards.begin(), rewards.end()),
      none_(noneCode),
      fries_(friesCode) {
  rewardByCount_.fill(-1);
  if (totalItemCount < 1 || totalItemCount > kMaxSymbolCode) {
    throw std::invalid_argument("totalItemCount " + std::to_string(totalItemCount) +
                                " is outside 1.." + std::to_string(kMaxSymbolCode));
  }
  for (size_t i = 0; i < rewards_.size(); ++i) {
    const CollectBurgerItemRewardData& r = rewards_[i];
    const std::string name = "the reward at " + std::to_string(r.itemsCollectCount) + " items";
    // Codes 0..kMaxSymbolCode allow at most kMaxSymbolCode + 1 distinct ingredients, and this
    // bound also keeps the index inside rewardByCount_.
    if (r.itemsCollectCount < 1 || r.itemsCollectCount > kMaxSymbolCode + 1) {
      throw std::invalid_argument(name + " can never be earned");
    }
    if (r.rewardFreeSpinIncreament <= 0) {
      throw std::invalid_argument(name + " grants no free spin");
    }
    if (rewardByCount_[r.itemsCollectCount] >= 0) {
      throw std::invalid_argument("two rewards at " + std::to_string(r.itemsCollectCount) +
                                  " items");
    }
    rewardByCount_[r.itemsCollectCount] = static_cast<int16_t>(i);
  }
  ResetData();
}

void BurgerFeature::ResetData() {
  collected_ = CodeSet();
  collectedCount_ = 0;
  freeSpinLeft = SlotRules::kFreeSpinsPerRun;
  isJackpotFriesAvailable = false;
}

bool BurgerFeature::Restore(std::span<const int32_t> items, int32_t spinsLeft, bool fries,
                            WildValueTable& wilds) {
  if (spinsLeft < 0) return false;
  Grid none;  // no grid is showing: only the table's values change
  // A duplicate, blank or out-of-range code comes back as Blank and fails the restore. The fries
  // are refused before the call, because they would set their flag without being collected.
  for (int32_t code : items) {
    if (code == fries_ ||
        OnExtraReelSpinComplete(code, wilds, none).kind != OutcomeKind::NewIngredient)
      return false;
  }
  // Set after the replay, whose rewards have added spins to the counter: from 10 spins, a reward
  // of 5 leaves it at 15, whatever was saved.
  freeSpinLeft = spinsLeft;
  isJackpotFriesAvailable = fries;
  return true;
}

const CollectBurgerItemRewardData* BurgerFeature::GetReward() const {
  const int16_t i = rewardByCount_[collectedCount_];  // the count never passes kMaxSymbolCode + 1
  return i >= 0 ? &rewards_[i] : nullptr;
}

BurgerFeature::Outcome BurgerFeature::OnExtraReelSpinComplete(int32_t code, WildValueTable& wilds,
                                                              Grid& grid) {
  Outcome out;
  out.code = code;
  if (code == fries_) {
    isJackpotFriesAvailable = true;  // not an ingredient: it can come again
    out.kind = OutcomeKind::JackpotFries;
    return out;
  }
  if (code == none_ || IsCollected(code) || code < 0 || code > kMaxSymbolCode) return out;

  out.kind = OutcomeKind::NewIngredient;
  // A code is stored once at most, so items_ cannot overflow, and it keeps the collection order
  // that Restore takes.
  items_[collectedCount_++] = code;
  collected_.Add(code);
  bool onGrid = false;
  for (int row = 0; row < grid.Rows() && !onGrid; ++row) {
    for (int reel = 0; reel < grid.Reels() && !onGrid; ++reel)
      onGrid = grid.At(row, reel).code == code;
  }
  // Two units make a wait of 1 s, one unit 0.5 s.
  out.wildConvertDelay = onGrid ? 2 : 1;
  wilds.ChangeWildX(1, code, grid);
  // Looked up after the count has risen, so a reward at 3 items is earned by the third ingredient
  // itself.
  if (const CollectBurgerItemRewardData* reward = GetReward()) {
    current_WildX = reward->wildX;
    out.reward = reward;
    IncreaseFreeSpinCount(reward->rewardFreeSpinIncreament);
    if (reward->wildX > 1) wilds.ChangeWildX(reward->wildX, -1, grid);
  }
  return out;
}

}  // namespace Game::Math
