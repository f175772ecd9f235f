/*
 * Turns finished rounds into integer totals and adds up the totals of separate runs. A
 * RoundRecorder gathers the open round and the open cycle in its own members and writes to the
 * RunTotals it points at. An open cycle's sums reach those totals only through EndSession, so call
 * it before reading or merging them.
 */
#include "tools/slotsim/RunTotals.h"

#include <algorithm>

namespace Game::Slotsim {
namespace {
// Products of cycle sums; wins are never negative.
UInt128 Mul(int64_t a, int64_t b) {
  // Widened before multiplying, since the product of two 64-bit sums may not fit in 64 bits.
  return static_cast<UInt128>(a) * static_cast<UInt128>(b);
}
}  // namespace

void RunTotals::Merge(const RunTotals& o) {
  rounds += o.rounds;
  baseHits += o.baseHits;
  features += o.features;
  freeSpins += o.freeSpins;
  baseWin += o.baseWin;
  featureWin += o.featureWin;
  bonusWin += o.bonusWin;
  bonusPays += o.bonusPays;
  cappedRuns += o.cappedRuns;
  maxRunSpins = std::max(maxRunSpins, o.maxRunSpins);
  maxRoundWin = std::max(maxRoundWin, o.maxRoundWin);
  fiveOfKind += o.fiveOfKind;
  roundWinSquares += o.roundWinSquares;
  for (int i = 0; i < kBuckets; ++i) buckets[i] += o.buckets[i];
  for (int i = 0; i < 4; ++i) tierSpins[i] += o.tierSpins[i];
  for (int i = 0; i < kMaxOptions; ++i) {
    optionRuns[i] += o.optionRuns[i];
    optionWin[i] += o.optionWin[i];
  }
  cycles += o.cycles;
  sumB2 += o.sumB2;
  sumF2 += o.sumF2;
  sumBF += o.sumBF;
  sumN2 += o.sumN2;
  sumBN += o.sumBN;
  sumFN += o.sumFN;
}

RoundRecorder::RoundRecorder(RunTotals& totals, int64_t stake) : totals_(&totals) {
  std::array<int64_t, kBuckets> bounds;  // in GC
  for (int i = 0; i < kBuckets; ++i) {
    // Bounds too large for the stake saturate instead of overflowing; the stake must not be zero.
    bounds[i] = kBucketBounds[i] >= INT64_MAX / stake ? INT64_MAX : kBucketBounds[i] * stake;
  }
  bucketOfLength_[0] = 0;  // no win
  boundInLength_[0] = INT64_MAX;
  for (int length = 1; length <= 63; ++length) {
    const int64_t lowest = int64_t{1} << (length - 1);
    // With a stake of 10, length 4 covers wins 8 to 15: its lowest falls in bucket 1 and its bound
    // is 10, so a win of 12 lands in bucket 2.
    int bucket = 1;
    while (bucket < kBuckets && bounds[bucket] <= lowest) ++bucket;
    bucketOfLength_[length] = bucket;
    boundInLength_[length] = bucket < kBuckets ? bounds[bucket] : INT64_MAX;
  }
}

void RoundRecorder::EndRoundSlow(bool renewed) {
  RunTotals& t = *totals_;
  const int64_t win = base_ + feature_;
  ++t.rounds;
  t.baseWin += base_;
  t.featureWin += feature_;
  if (option_ >= 0 && option_ < kMaxOptions) {
    ++t.optionRuns[option_];
    t.optionWin[option_] += feature_;
  }
  if (option_ >= 0 || runSpins_ > 0) t.maxRunSpins = std::max(t.maxRunSpins, runSpins_);
  if (win != 0) {
    t.roundWinSquares += Square(win);
    t.maxRoundWin = std::max(t.maxRoundWin, win);
  }
  ++t.buckets[Bucket(win)];
  cycleB_ += base_;
  cycleF_ += feature_;
  ++cycleN_;
  base_ = feature_ = 0;
  runSpins_ = 0;
  option_ = -1;
  // Comes last, so that the cycle being closed includes this round.
  if (renewed) EndSession();
}

void RoundRecorder::EndSession() {
  // No round since the last close, so a repeated call adds no empty cycle.
  if (cycleN_ == 0) return;
  RunTotals& t = *totals_;
  ++t.cycles;
  // Cycles that won nothing still count their rounds here; only their zero products are skipped
  // below.
  t.sumN2 += Mul(cycleN_, cycleN_);
  if (cycleB_ != 0 || cycleF_ != 0) {
    t.sumB2 += Mul(cycleB_, cycleB_);
    t.sumF2 += Mul(cycleF_, cycleF_);
    t.sumBF += Mul(cycleB_, cycleF_);
    t.sumBN += Mul(cycleB_, cycleN_);
    t.sumFN += Mul(cycleF_, cycleN_);
  }
  cycleB_ = cycleF_ = cycleN_ = 0;
}

}  // namespace Game::Slotsim
