#pragma once
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "game/math/WinTier.h"

namespace Game::Slotsim {

using UInt128 = unsigned __int128;

// Upper bounds (exclusive) of the win buckets in stakes: a round's win w falls in the first
// bucket whose bound is above w; bucket 0 holds the rounds that win nothing.
inline constexpr std::array<int64_t, 17> kBucketBounds{
    0, 1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 100000, 1000000, INT64_MAX};
inline constexpr int kBuckets = static_cast<int>(kBucketBounds.size());
// Each bound at least doubles the one before, so a range of wins of one bit length holds at most
// one of them (RoundRecorder finds buckets by that).
constexpr bool BoundsDouble() {
  for (size_t i = 2; i < kBucketBounds.size(); ++i) {
    if (kBucketBounds[i] / 2 < kBucketBounds[i - 1]) return false;
  }
  return kBucketBounds[0] == 0 && kBucketBounds[1] > 0;
}
static_assert(BoundsDouble());
// FiestaParade option indexes recorded one by one.
inline constexpr int kMaxOptions = 8;

// Integer totals of simulated rounds (a round is a paid spin and the free-spin run it unlocks).
// Everything is a sum or a maximum, so totals merge exactly in any grouping.
struct RunTotals {
  int64_t rounds = 0;
  int64_t baseHits = 0;    // base spins that won something
  int64_t features = 0;    // free-spin runs
  int64_t freeSpins = 0;   // free spins played
  int64_t baseWin = 0;     // GC won by base spins
  int64_t featureWin = 0;  // GC won by free-spin runs, their extra pays included
  int64_t bonusWin = 0;    // part of featureWin paid outside spins: beer meter, burger jackpot
  int64_t bonusPays = 0;   // runs that paid such a bonus
  int64_t cappedRuns = 0;  // runs ended by the free-spin cap
  int64_t maxRunSpins = 0;
  int64_t maxRoundWin = 0;
  int64_t fiveOfKind = 0;  // spins (base and free) showing five of a kind
  UInt128 roundWinSquares = 0;
  std::array<int64_t, kBuckets> buckets{};
  std::array<int64_t, 4> tierSpins{};  // spins (base and free) by WinTier
  std::array<int64_t, kMaxOptions> optionRuns{};
  std::array<int64_t, kMaxOptions> optionWin{};

  // Renewal cycles for the confidence intervals: a cycle runs until the game's state renews
  // (every round, or for FiestaParade until its base strips are rebuilt). Per cycle base win B,
  // feature win F and rounds N.
  int64_t cycles = 0;
  UInt128 sumB2 = 0, sumF2 = 0, sumBF = 0, sumN2 = 0;
  UInt128 sumBN = 0, sumFN = 0;

  void Merge(const RunTotals& o);
};

// Adds one round's outcome while it is played, closing cycles as the game renews.
class RoundRecorder {
 public:
  // `stake` is the GC a paid spin costs.
  RoundRecorder(RunTotals& totals, int64_t stake);

  // The base spin of the round: its win and how it shows.
  void BaseSpin(int32_t win, bool fiveOfKind) {
    base_ = win;
    totals_->baseHits += win > 0;
    Shown(win, fiveOfKind);
  }
  // A free spin's win as it shows (before any all-wins multiplier), and what it paid.
  void FreeSpin(int32_t shownWin, int64_t paid, bool fiveOfKind) {
    ++totals_->freeSpins;
    ++runSpins_;
    feature_ += paid;
    Shown(shownWin, fiveOfKind);
  }
  // A pay of the run outside its spins.
  void Bonus(int64_t paid) {
    feature_ += paid;
    totals_->bonusWin += paid;
    totals_->bonusPays += paid > 0;
  }
  // The run starts; `option` is FiestaParade's option index, -1 elsewhere.
  void FeatureStarted(int option) {
    ++totals_->features;
    option_ = option;
    runSpins_ = 0;
  }
  void FeatureCapped() { ++totals_->cappedRuns; }
  // Closes the round; with `renewed` the game's state starts afresh after it.
  void EndRound(bool renewed) {
    if ((base_ | feature_) == 0 && option_ < 0 && runSpins_ == 0) {
      // Most rounds win nothing and start no run: count them without the full bookkeeping.
      ++totals_->rounds;
      ++totals_->buckets[0];
      ++cycleN_;
      if (renewed) {
        if (cycleN_ == 1 && (cycleB_ | cycleF_) == 0) {
          ++totals_->cycles;  // a cycle of one round that won nothing
          totals_->sumN2 += 1;
          cycleN_ = 0;
        } else {
          EndSession();
        }
      }
      return;
    }
    EndRoundSlow(renewed);
  }
  // A round of a base spin that unlocked nothing, as BaseSpin(win, fiveOfKind) then
  // EndRound(renewed) count it, without a branch on whether it won (a round with the last one's
  // run or, when renewed, its cycle still open takes the long way).
  void BaseRound(int32_t win, bool fiveOfKind, bool renewed = true) {
    if ((base_ | feature_ | runSpins_) != 0 || option_ >= 0 ||
        (renewed && (cycleN_ | cycleB_ | cycleF_) != 0)) {
      BaseSpin(win, fiveOfKind);
      EndRound(renewed);
      return;
    }
    RunTotals& t = *totals_;
    const int64_t w = win;
    const UInt128 square = Square(w);
    t.baseHits += win > 0;
    Shown(win, fiveOfKind);
    ++t.rounds;
    t.baseWin += w;
    t.roundWinSquares += square;
    t.maxRoundWin = std::max(t.maxRoundWin, w);
    ++t.buckets[Bucket(w)];
    if (!renewed) {
      cycleB_ += w;
      ++cycleN_;
      return;
    }
    // Its own cycle of one round: what EndSession adds (nothing more when it won nothing).
    ++t.cycles;
    t.sumN2 += 1;
    t.sumB2 += square;
    t.sumBN += static_cast<UInt128>(w);
  }
  // `n` rounds in a row whose base spin won nothing and unlocked nothing, as n BaseSpin(0) and
  // EndRound(renewed) would count them.
  void QuietRounds(int64_t n, bool renewed) {
    if (renewed && (cycleN_ != 0 || (cycleB_ | cycleF_) != 0)) {
      for (int64_t i = 0; i < n; ++i) {
        BaseSpin(0, false);
        EndRound(true);
      }
      return;
    }
    totals_->tierSpins[0] += n;
    totals_->rounds += n;
    totals_->buckets[0] += n;
    if (!renewed) {
      cycleN_ += n;
      return;
    }
    totals_->cycles += n;  // each a cycle of one round that won nothing
    totals_->sumN2 += static_cast<UInt128>(n);
  }
  // Closes an open cycle at the end of a session.
  void EndSession();

 private:
  void EndRoundSlow(bool renewed);
  // The bucket of a round's win from its bit length: that length's first bucket, and one more
  // past the single bound its range may hold.
  int Bucket(int64_t win) const {
    const int length = std::bit_width(static_cast<uint64_t>(win));
    return bucketOfLength_[length] + (win >= boundInLength_[length]);
  }
  static UInt128 Square(int64_t x) {
    const auto u = static_cast<UInt128>(x < 0 ? -x : x);
    return u * u;
  }
  void Shown(int32_t win, bool fiveOfKind) {
    totals_->tierSpins[static_cast<int>(Game::Math::WinTierFor(win))] += 1;
    totals_->fiveOfKind += fiveOfKind;
  }

  RunTotals* totals_;
  // By bit length of a win (0 for none): the bucket of the length's lowest win, and the first
  // bound above that win.
  std::array<int, 65> bucketOfLength_{};
  std::array<int64_t, 65> boundInLength_{};
  int64_t base_ = 0;
  int64_t feature_ = 0;
  int64_t runSpins_ = 0;
  int option_ = -1;
  int64_t cycleB_ = 0, cycleF_ = 0, cycleN_ = 0;
};

}  // namespace Game::Slotsim
