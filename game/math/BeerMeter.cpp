/*
 * Keeps the state of a BrewHaul free-spin run and turns collected wilds into a tier whose
 * multiplier pays on the run's total bet. The constructor checks and copies the tier table; Show
 * then starts a run, level-ups and wilds change it, and GetCurrentGainedGC reads the pay. Each
 * multiplier equals its tier's base times the level, which lets Restore rebuild the multipliers
 * from a saved level.
 */
#include "game/math/BeerMeter.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "game/math/SlotRules.h"

namespace Game::Math {

BeerMeter::BeerMeter(std::span<const FreeSpinVsJackpot> tiers)
    : tiers_(tiers.begin(), tiers.end()) {
  // The full count is divided into the fill height, so an empty table cannot work.
  if (tiers_.empty()) throw std::invalid_argument("the beer meter's tier table is empty");
  // Strictly ascending minWild lets TierAt stop at the first tier out of reach and makes the last
  // tier's minWild the full count.
  for (size_t i = 1; i < tiers_.size(); ++i) {
    if (tiers_[i].minWild <= tiers_[i - 1].minWild) {
      throw std::invalid_argument("beer meter tier " + std::to_string(i) +
                                  " does not need more wilds than the one before");
    }
  }
  // AddWildCount raises the count before comparing, so a tier at 0 wilds could never be reached.
  if (tiers_.front().minWild < 1) {
    throw std::invalid_argument("the first beer meter tier needs at least one wild");
  }
  multipliers_.resize(tiers_.size());
  maxWildCount_ = tiers_.back().minWild;
  Reset();
}

void BeerMeter::Show(int64_t totalCoins) {
  Reset();
  totalCoins_ = totalCoins;
}

// The total bet survives a reset; Show sets it afterwards.
void BeerMeter::Reset() {
  for (size_t i = 0; i < tiers_.size(); ++i) multipliers_[i] = tiers_[i].jackpotMultuplier;
  wildCount_ = 0;
  freeSpins_ = SlotRules::kFreeSpinsPerRun;
  level_ = 1;
  currentTier_ = -1;
}

void BeerMeter::LevelUp() {
  ++level_;
  for (size_t i = 0; i < tiers_.size(); ++i) multipliers_[i] += tiers_[i].jackpotMultuplier;
}

BeerMeter::WildAdded BeerMeter::AddWildCount() {
  WildAdded added;
  ++wildCount_;
  // The count itself keeps rising past full, while the tier stays at the last one.
  if (wildCount_ > maxWildCount_) return added;  // the meter stays full
  added.filled = true;
  for (size_t i = 0; i < tiers_.size(); ++i) {
    if (tiers_[i].minWild == wildCount_) {
      currentTier_ = static_cast<int32_t>(i);
      added.reachedTier = currentTier_;
      break;
    }
  }
  return added;
}

int32_t BeerMeter::TierAt(int32_t wilds) const {
  // With tiers at 3, 6 and 9 wilds, 7 wilds give index 1 and 2 wilds give -1.
  int32_t tier = -1;
  for (size_t i = 0; i < tiers_.size() && tiers_[i].minWild <= wilds; ++i)
    tier = static_cast<int32_t>(i);
  return tier;
}

void BeerMeter::Restore(const State& state) {
  if (state.freeSpins < 0 || state.wildCount < 0 || state.totalCoins < 0)
    throw std::invalid_argument("a beer meter cannot hold negative counts");
  if (state.level < 1) throw std::invalid_argument("a beer meter's level starts at 1");
  // Counts rise one wild at a time, so the tier follows from the count.
  if (state.currentTier != TierAt(state.wildCount)) {
    throw std::invalid_argument("beer meter tier " + std::to_string(state.currentTier) +
                                " does not go with " + std::to_string(state.wildCount) + " wilds");
  }
  for (const FreeSpinVsJackpot& tier : tiers_) {
    // Widened to 64 bits so that the product cannot overflow before it is compared. The checks all
    // come before the first assignment, which keeps the meter unchanged on a throw.
    if (static_cast<int64_t>(tier.jackpotMultuplier) * state.level >
        std::numeric_limits<int32_t>::max())
      throw std::invalid_argument("beer meter level " + std::to_string(state.level) +
                                  " is out of range");
  }
  for (size_t i = 0; i < tiers_.size(); ++i)
    multipliers_[i] = tiers_[i].jackpotMultuplier * state.level;
  freeSpins_ = state.freeSpins;
  wildCount_ = state.wildCount;
  level_ = state.level;
  currentTier_ = state.currentTier;
  totalCoins_ = state.totalCoins;
}

int64_t BeerMeter::GetCurrentGainedGC() const {
  if (currentTier_ < 0) return 0;
  return static_cast<int64_t>(multipliers_[currentTier_]) * totalCoins_;
}

}  // namespace Game::Math
