/*
 * Computes a strip set's exact base figures by visiting weighted classes of stop combinations
 * instead of single ones. BuildReel folds each strip into distinct windows and groups, an
 * Enumerator walks them for one replacement outcome, and Pair hands weighted wins to Add. Each
 * thread fills its own Acc in integers; the parts are merged after the threads join.
 * ExactBaseFigures then scales each outcome by its probability and sums the results in stakes.
 * Wins are counted at a bet of 1 per line throughout, so the real bet matters only for the tier
 * bounds.
 */
#include "tools/slotsim/ExactBase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "game/math/LineEvaluator.h"
#include "game/math/Payout.h"

namespace Game::Slotsim {
namespace {

using Game::Math::Cell;
using Game::Math::Grid;
using Game::Math::LineResult;

constexpr int kRows = 3;
// A window shows at most 3 scatters and five reels at most 15, so this size holds any count on one
// reel or on the whole grid. Tables indexed by sums are made larger, and their unreachable entries
// keep weight zero.
constexpr int kMaxScatters = 16;

// One distinct view of a reel; mult is the number of stops that show it, so the mults of a reel's
// windows add up to the strip's length.
struct Window {
  std::array<Cell, kRows> cells{};
  Game::Math::WindowSummary summary;
  int scatters = 0;
  int64_t mult = 0;
};

// Windows of one reel that agree on some rows and on their scatter count.
struct Group {
  // Index into the reel's windows of the member that stands for the group. Its cells outside the
  // group's row mask may differ from those of other members, so only lines crossing masked rows
  // may be evaluated with it.
  int rep;
  int64_t mult;
  int scatters;
};

struct Reel {
  std::vector<Window> windows;
  std::array<std::vector<Group>, 8> groups;  // by row mask (rows 0..2)
  std::array<int64_t, kMaxScatters> scatterDist{};
  int64_t length = 0;
};

// Merges equal windows first, then groups them for each row mask. On a strip of 4 stops where
// stops 0 and 2 show the same cells, this leaves three windows with mults 2, 1 and 1. Cells are
// equal only when both code and wild value match, since either can change a pay.
Reel BuildReel(const Game::Math::ReelStrip& strip, int32_t scatterCode) {
  Reel reel;
  reel.length = strip.Length();
  std::map<std::array<std::pair<int32_t, int32_t>, kRows>, size_t> index;
  for (int offset = 0; offset < strip.Length(); ++offset) {
    Cell w[Game::Math::kMaxRows];
    strip.ReadWindow(offset, kRows, w);
    std::array<std::pair<int32_t, int32_t>, kRows> key;
    for (int r = 0; r < kRows; ++r) key[r] = {w[r].code, w[r].isWild};
    auto [it, fresh] = index.emplace(key, reel.windows.size());
    if (fresh) {
      Window win;
      for (int r = 0; r < kRows; ++r) {
        win.cells[r] = w[r];
        win.scatters += w[r].code == scatterCode;
      }
      win.summary = Game::Math::LineEvaluator::Summarize(w, kRows);
      reel.windows.push_back(win);
    }
    ++reel.windows[it->second].mult;
  }
  for (const Window& w : reel.windows) reel.scatterDist[w.scatters] += w.mult;
  // Mask 0 gets no groups, so a caller looping over groups[0] would visit nothing and lose weight;
  // Pair handles that case apart.
  for (int mask = 1; mask < 8; ++mask) {
    std::map<std::pair<std::array<std::pair<int32_t, int32_t>, kRows>, int>, size_t> groups;
    for (size_t i = 0; i < reel.windows.size(); ++i) {
      const Window& w = reel.windows[i];
      std::array<std::pair<int32_t, int32_t>, kRows> key{};
      for (int r = 0; r < kRows; ++r) {
        // Rows outside the mask keep a zero key and so do not separate windows. With mask 5 (rows
        // 0 and 2), windows A B C and A D C share a group if their scatter counts agree.
        if ((mask >> r) & 1) key[r] = {w.cells[r].code, w.cells[r].isWild};
      }
      auto [it, fresh] = groups.emplace(std::pair{key, w.scatters}, reel.groups[mask].size());
      if (fresh) reel.groups[mask].push_back({static_cast<int>(i), 0, w.scatters});
      reel.groups[mask][it->second].mult += w.mult;
    }
  }
  return reel;
}

// Breakdown slots: line wins by (symbol, count, with wilds), then scatters by count.
constexpr int kLineSlots = (Game::Math::kMaxSymbolCode + 1) * (Game::Math::kMaxReels + 1) * 2;
constexpr int kSlots = kLineSlots + kMaxScatters * 2;
// Packs symbol, count and the wild flag into one index, which KindOf unpacks, so the two must
// change together. With a kMaxReels of 5, symbol 3, count 4 with wilds gives (3 * 6 + 4) * 2 + 1 =
// 45; back again, 45 is odd, 45 / 2 = 22, 22 / 6 = 3 and 22 % 6 = 4.
int LineSlot(int32_t symbol, int32_t count, bool withWilds) {
  return (symbol * (Game::Math::kMaxReels + 1) + count) * 2 + (withWilds ? 1 : 0);
}
int ScatterSlot(int scatters) { return kLineSlots + scatters; }
WinKind KindOf(int slot) {
  if (slot >= kLineSlots) return {0, slot - kLineSlots, false, true};
  const int withWilds = slot % 2, rest = slot / 2;
  return {rest / (Game::Math::kMaxReels + 1), rest % (Game::Math::kMaxReels + 1), withWilds == 1,
          false};
}

// Totals of one win kind: wins counts winning lines and can grow several times in one spin, while
// best counts the spins in which this kind was the largest single win.
struct Slot {
  int64_t wins = 0;
  UInt128 earned = 0;
  int64_t best = 0;
};

// Sums of one outcome, in integers: weights are stop counts, wins GC at bet 1.
struct Acc {
  int64_t weight = 0;
  UInt128 win = 0;
  // Squared wins times weights outgrow 64 bits quickly: a win of 1,000,000 seen in 1,000,000,000
  // combinations already adds 10^21.
  UInt128 win2 = 0;
  int64_t hits = 0;
  int64_t triggers = 0;
  int64_t maxWin = 0;
  uint64_t evaluations = 0;
  std::array<int64_t, kBuckets> buckets{};
  std::array<int64_t, 4> tiers{};
  std::vector<Slot> slots;  // sized only when a breakdown is gathered
  std::array<int64_t, kMaxScatters * 2> scatterSpins{};

  void Merge(const Acc& o) {
    weight += o.weight;
    win += o.win;
    win2 += o.win2;
    hits += o.hits;
    triggers += o.triggers;
    maxWin = std::max(maxWin, o.maxWin);
    evaluations += o.evaluations;
    for (int i = 0; i < kBuckets; ++i) buckets[i] += o.buckets[i];
    for (int i = 0; i < 4; ++i) tiers[i] += o.tiers[i];
    // A fresh total has no slots, so it takes the size of the first part that gathered any;
    // without a breakdown both stay empty.
    if (slots.size() < o.slots.size()) slots.resize(o.slots.size());
    for (size_t i = 0; i < o.slots.size(); ++i) {
      slots[i].wins += o.slots[i].wins;
      slots[i].earned += o.slots[i].earned;
      slots[i].best += o.slots[i].best;
    }
    for (size_t i = 0; i < scatterSpins.size(); ++i) scatterSpins[i] += o.scatterSpins[i];
  }
};

// The largest single line win of an evaluated grid (slot -1 when none).
struct BestLine {
  int slot = -1;
  int32_t pay = 0;
};

// With kBreakdown, also attributes every win to its kind (ExactBreakdown).
template <bool kBreakdown>
class Enumerator {
 public:
  // Prepares the tables Pair reads. Other shapes are refused because the row masks have three bits
  // and the walk is written out for exactly five reels.
  Enumerator(const BaseSpin& spin, const Game::Math::ReelSet& reels, const ExactOptions& o)
      : spin_(&spin), options_(o) {
    const ThemeMath& t = spin.Theme();
    if (reels.Reels() != 5 || t.rows != kRows) {
      throw std::invalid_argument("the exact enumeration handles 5 reels of 3 rows");
    }
    const int32_t scatter = t.spec->rules.scatterCode;
    for (int r = 0; r < 5; ++r) reels_[r] = BuildReel(reels.Reel(r), scatter);
    for (int a = 0; a < kMaxScatters; ++a) {
      for (int b = 0; a + b < 2 * kMaxScatters - 1 && b < kMaxScatters; ++b) {
        // Counts the stop pairs of the last two reels by their joint scatter count. If reel 3 has
        // 2 stops without and 1 stop with a scatter, and reel 4 has 3 and 1, the entries are 6, 5
        // and 1, adding up to 3 * 4 = 12 pairs.
        if (a + b < 2 * kMaxScatters) d34_[a + b] += reels_[3].scatterDist[a] * reels_[4].scatterDist[b];
      }
    }
    const auto& eval = spin.Evaluator();
    const bool scatterResult = !o.freeSpins || t.spec->rules.scatterInFreeSpins;
    for (int c = 0; c < 2 * kMaxScatters * 2; ++c) {
      scatterPay_[c] = 0;
      // The pay stays zero below the unlocking count, and for every count in free spins when the
      // theme has no scatter result there. Add still counts triggers from the scatter count
      // itself.
      if (!scatterResult || c < Game::Math::SlotRules::kScattersToUnlock) continue;
      LineResult r;
      r.symbolCode = scatter;
      r.count = std::min(c, Game::Math::kMaxCells);
      r.line = -1;
      scatterPay_[c] = eval.Calculatepayout(std::span(&r, 1), 1);
    }
    lines_ = t.lines.Count();
    for (int l = 0; l < lines_; ++l) {
      row3_[l] = t.lines.At(l).row[3];
      row4_[l] = t.lines.At(l).row[4];
    }
    for (int i = 0; i < kBuckets; ++i) {
      // Bounds are given in stakes while wins are counted at bet 1, where a stake equals the
      // number of lines: 5 stakes on 20 lines become 100. Bounds too large to multiply turn into
      // INT64_MAX instead of overflowing.
      bucketBound_[i] = kBucketBounds[i] >= INT64_MAX / lines_ ? INT64_MAX : kBucketBounds[i] * lines_;
    }
    const int64_t thresholds[3] = {100000, 175000, 350000};
    // Rounding down keeps the later test exact, since wins are whole numbers. At bet 3 the first
    // bound is 33333: a win of 33333 is worth 99999 and stays below, while 33334 is worth 100002
    // and passes.
    for (int i = 0; i < 3; ++i) tierBound_[i] = thresholds[i] / o.bet;
    ignore_ = o.freeSpins ? t.spec->rules.ignoreFree : t.spec->rules.ignoreBase;
  }

  uint64_t Combinations() const {
    uint64_t c = 1;
    for (const Reel& r : reels_) c *= static_cast<uint64_t>(r.length);
    return c;
  }

  // Runs every (reel 0, reel 1) window pair on `threads` threads.
  Acc Run(int threads, std::atomic<uint64_t>& done) {
    // The share applies to distinct windows of the first reel, rounded up and never below one: a
    // share of 0.25 of 30 windows takes the first 8. The weight actually covered is therefore
    // known only from the Acc.
    const size_t n0 = std::max<size_t>(
        1, static_cast<size_t>(std::ceil(reels_[0].windows.size() * options_.firstReelShare)));
    const size_t tasks = std::min(n0, reels_[0].windows.size()) * reels_[1].windows.size();
    std::atomic<size_t> next{0};
    std::vector<Acc> parts(static_cast<size_t>(std::max(1, threads)));
    auto work = [&](Acc& acc) {
      if constexpr (kBreakdown) acc.slots.resize(kSlots);
      Grid grid(kRows, 5);
      std::array<LineResult, BaseSpin::kMaxResults> results;
      // Each task number stands for one window pair and is claimed once through the shared
      // counter. With 7 windows on reel 1, task 23 is window 3 of reel 0 and window 2 of reel 1.
      for (size_t t; (t = next.fetch_add(1)) < tasks;) {
        const size_t i0 = t / reels_[1].windows.size();
        const size_t i1 = t % reels_[1].windows.size();
        Pair(i0, i1, grid, results, acc);
        const uint64_t covered = static_cast<uint64_t>(reels_[0].windows[i0].mult) *
                                 static_cast<uint64_t>(reels_[1].windows[i1].mult) *
                                 static_cast<uint64_t>(reels_[2].length) *
                                 static_cast<uint64_t>(reels_[3].length) *
                                 static_cast<uint64_t>(reels_[4].length);
        // Relaxed order is enough because the counter only feeds the progress display; results are
        // handed over by the joins.
        done.fetch_add(covered, std::memory_order_relaxed);
      }
    };
    std::vector<std::thread> pool;
    for (size_t k = 1; k < parts.size(); ++k) pool.emplace_back(work, std::ref(parts[k]));
    // The calling thread works on the first part itself, so a count of 4 starts only three extra
    // threads.
    work(parts[0]);
    for (auto& th : pool) th.join();
    Acc total;
    for (const Acc& p : parts) total.Merge(p);
    return total;
  }

 private:
  // Books one class of spins: weight stop combinations that share the same total win and scatter
  // count. The win must already include the scatter pay, which is looked up here again only to
  // attribute it.
  void Add(Acc& acc, int64_t weight, int64_t win, int scatters, BestLine best = {}) const {
    if (weight == 0) return;
    if constexpr (kBreakdown) {
      acc.scatterSpins[scatters] += weight;
      const int32_t scatterPay = scatterPay_[scatters];
      if (scatterPay > 0) {
        Slot& s = acc.slots[ScatterSlot(scatters)];
        s.wins += weight;
        s.earned += static_cast<UInt128>(scatterPay) * static_cast<UInt128>(weight);
        // A scatter pay replaces the best line only when strictly larger, so a tie stays with the
        // line and each winning spin has a single best kind.
        if (scatterPay > best.pay) best = {ScatterSlot(scatters), scatterPay};
      }
      if (best.slot >= 0) acc.slots[best.slot].best += weight;
    }
    acc.weight += weight;
    if (scatters >= Game::Math::SlotRules::kScattersToUnlock) acc.triggers += weight;
    if (win == 0) {
      acc.buckets[0] += weight;
      return;
    }
    acc.win += static_cast<UInt128>(win) * static_cast<UInt128>(weight);
    acc.win2 += static_cast<UInt128>(win) * static_cast<UInt128>(win) * static_cast<UInt128>(weight);
    acc.hits += weight;
    acc.maxWin = std::max(acc.maxWin, win);
    // Bucket 0 is kept for spins without a win, so the search starts at 1. It stops at the first
    // bound above the win, which requires the last bound to exceed any possible win.
    int b = 1;
    while (win >= bucketBound_[b]) ++b;
    acc.buckets[b] += weight;
    const int tier = win > tierBound_[2] ? 3 : win > tierBound_[1] ? 2 : win > tierBound_[0] ? 1 : 0;
    acc.tiers[tier] += weight;
  }

  void Fill(Grid& grid, int reel, const Window& w) const {
    for (int r = 0; r < kRows; ++r) grid.At(r, reel) = w.cells[r];
  }

  // Pays the line wins of `grid`; `count` is the number of results written.
  int32_t LinesPay(const Grid& grid, uint64_t candidates,
                   std::array<LineResult, BaseSpin::kMaxResults>& results, Acc& acc,
                   int& count) const {
    // Counts real grid evaluations, which are far fewer than the stop combinations when classes
    // are large.
    ++acc.evaluations;
    count = spin_->Evaluator().Lines().GetPayLine(grid, ignore_, candidates, results);
    return count == 0 ? 0 : spin_->Evaluator().Calculatepayout(std::span(results.data(), count), 1);
  }

  // Attributes the line wins LinesPay just paid, each seen in `weight` stop combinations;
  // returns the largest.
  BestLine Attribute(const Grid& grid, const std::array<LineResult, BaseSpin::kMaxResults>& results,
                     int count, int64_t weight, Acc& acc) const {
    // Must follow LinesPay on the same results and the unchanged grid, since it reads their
    // earnedGD and looks up the cells again. Among equal pays the first line is kept as the best.
    BestLine best;
    if constexpr (kBreakdown) {
      const auto& lines = spin_->Evaluator().Lines().Lines();
      const int32_t wild = spin_->Evaluator().WildCode();
      for (int i = 0; i < count; ++i) {
        const LineResult& r = results[static_cast<size_t>(i)];
        if (r.earnedGD == 0) continue;
        bool withWilds = false;
        // Wins of the wild symbol itself are never marked as made with wilds; for other symbols
        // one wild cell within the run is enough.
        if (r.symbolCode != wild) {
          const auto& pl = lines.At(r.line);
          for (int k = 0; k < r.count; ++k) withWilds |= grid.AtIndex(pl.cell[k]).IsWild();
        }
        const int slot = LineSlot(r.symbolCode, std::min(r.count, Game::Math::kMaxReels), withWilds);
        Slot& s = acc.slots[slot];
        s.wins += weight;
        s.earned += static_cast<UInt128>(r.earnedGD) * static_cast<UInt128>(weight);
        if (r.earnedGD > best.pay) best = {slot, r.earnedGD};
      }
    }
    return best;
  }

  // Covers every stop of the last three reels for one window pair. The weight of a class is the
  // product of its mults, so the weights added here sum to the two windows' mults times the
  // lengths of reels 2, 3 and 4.
  void Pair(size_t i0, size_t i1, Grid& grid, std::array<LineResult, BaseSpin::kMaxResults>& results,
            Acc& acc) const {
    const Window& w0 = reels_[0].windows[i0];
    const Window& w1 = reels_[1].windows[i1];
    Fill(grid, 0, w0);
    Fill(grid, 1, w1);
    const auto& lines = spin_->Evaluator().Lines();
    const int64_t m01 = w0.mult * w1.mult;
    for (const Window& w2 : reels_[2].windows) {
      const int64_t m012 = m01 * w2.mult;
      const int sc012 = w0.scatters + w1.scatters + w2.scatters;
      const uint64_t candidates =
          Game::Math::LineEvaluator::MayStartRun(w0.summary, w1.summary, w2.summary)
              ? lines.CandidateLines(w0.summary, w1.summary, w2.summary)
              : 0;
      if (candidates == 0) {
        // No line can win: the last two reels only add scatters.
        for (int k = 0; k < 2 * kMaxScatters - 1; ++k) {
          if (d34_[k] != 0) Add(acc, m012 * d34_[k], scatterPay_[sc012 + k], sc012 + k);
        }
        continue;
      }
      Fill(grid, 2, w2);
      uint32_t rows3 = 0;
      for (uint64_t c = candidates; c != 0; c &= c - 1) rows3 |= 1u << row3_[std::countr_zero(c)];
      for (const Group& g3 : reels_[3].groups[rows3]) {
        Fill(grid, 3, reels_[3].windows[g3.rep]);
        // The placeholder must be set again for each group, because the loop over reel 4 leaves
        // real cells behind. With it in place, a run of 4 means the line reached the last column
        // and depends on what lands there.
        for (int r = 0; r < kRows; ++r) grid.At(r, 4) = {-1, 0};  // ends every run at reel 4
        const int sc0123 = sc012 + g3.scatters;
        const int64_t m0123 = m012 * g3.mult;
        uint32_t rows4 = 0;
        std::array<Cell, Game::Math::kMaxReels> run;
        for (uint64_t c = candidates; c != 0; c &= c - 1) {
          const int l = std::countr_zero(c);
          if (lines.FindMaxMatchingSymbols(grid, l, run) >= 4) rows4 |= 1u << row4_[l];
        }
        if (rows4 == 0) {
          // Every run ends by the fourth reel: the fifth only adds scatters.
          int count = 0;
          const int32_t pay = LinesPay(grid, candidates, results, acc, count);
          // Attributed once with the full length of reel 4, since the line wins are the same at
          // all its stops. The loop below splits that same weight by scatter count, because only
          // the scatter pay varies.
          const BestLine best = Attribute(grid, results, count, m0123 * reels_[4].length, acc);
          for (int k = 0; k < kMaxScatters; ++k) {
            const int64_t m4 = reels_[4].scatterDist[k];
            if (m4 != 0) {
              Add(acc, m0123 * m4, int64_t{pay} + scatterPay_[sc0123 + k], sc0123 + k, best);
            }
          }
          continue;
        }
        for (const Group& g4 : reels_[4].groups[rows4]) {
          Fill(grid, 4, reels_[4].windows[g4.rep]);
          int count = 0;
          const int32_t pay = LinesPay(grid, candidates, results, acc, count);
          const BestLine best = Attribute(grid, results, count, m0123 * g4.mult, acc);
          const int sc = sc0123 + g4.scatters;
          Add(acc, m0123 * g4.mult, int64_t{pay} + scatterPay_[sc], sc, best);
        }
      }
    }
  }

  // Points at the caller's object, which must outlive the enumerator; the reels below are its own
  // digest of the strips.
  const BaseSpin* spin_;
  ExactOptions options_;
  std::array<Reel, 5> reels_;
  std::array<int64_t, 2 * kMaxScatters> d34_{};
  std::array<int32_t, 4 * kMaxScatters> scatterPay_{};
  std::array<int, Game::Math::kMaxLines> row3_{}, row4_{};
  int lines_ = 0;
  std::array<int64_t, kBuckets> bucketBound_{};
  std::array<int64_t, 3> tierBound_{};
  Game::Math::CodeSet ignore_;
};

}  // namespace

double ExactFigures::Volatility() const {
  // Standard deviation of a spin's win in stakes. A win of 10 stakes at probability 0.1 has return
  // 1 and second moment 10, giving the root of 9, which is 3. The clamp keeps a rounding error
  // just below zero from turning into NaN.
  return std::sqrt(std::max(0.0, secondMoment - returnToPlayer * returnToPlayer));
}

// Describes the shortcuts taken in BuildReel and Pair, so the text has to change when they do.
std::string ExactMethodText() {
  return "Enumerated: every replacement outcome and, within it, every stop of the first three "
         "reels (identical windows once, with their multiplicity). Summed analytically: where the "
         "first three reels leave no line a run, the last two reels add only scatters, summed from "
         "their scatter-count distribution; where every run ends by the fourth reel, the fifth is "
         "summed the same way; where runs reach the fourth or fifth reel, that reel's windows that "
         "agree on the rows those lines cross (and on their scatters) are evaluated once.";
}

ExactFigures ExactBaseFigures(const BaseSpin& spin, const StripSet& set, bool perSpinReplacement,
                              const ExactOptions& options, const ExactProgressFn& progress) {
  // The bet divides the tier thresholds in the Enumerator, so zero has to be refused before one is
  // built.
  if (options.bet <= 0) throw std::invalid_argument("the bet must be positive");
  const auto start = std::chrono::steady_clock::now();
  auto elapsed = [&] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const auto outcomes = spin.Outcomes(set, perSpinReplacement);
  // Only one of the two lists is filled, in the order of the outcomes, so index k below means the
  // same outcome in either. The template choice keeps attribution work out of plain runs.
  std::vector<Enumerator<false>> plain;
  std::vector<Enumerator<true>> attributing;
  uint64_t total = 0;
  for (const auto& o : outcomes) {
    uint64_t combinations = 0;
    if (options.breakdown) {
      combinations = attributing.emplace_back(spin, o.reels, options).Combinations();
    } else {
      combinations = plain.emplace_back(spin, o.reels, options).Combinations();
    }
    total += static_cast<uint64_t>(std::ceil(combinations * std::min(1.0, options.firstReelShare)));
  }
  std::atomic<uint64_t> done{0};
  std::mutex m;
  std::condition_variable cv;
  bool finished = false;
  std::thread monitor;
  if (progress) {
    monitor = std::thread([&] {
      std::unique_lock lock(m);
      // A timeout returns false and reports progress; the finished flag returns true and ends the
      // loop at once. The callback runs on this monitor thread, not on the caller's.
      while (!cv.wait_for(lock, std::chrono::milliseconds(250), [&] { return finished; })) {
        // The total is estimated from the share of stops while the work covers a share of distinct
        // windows, so the count is capped to stay within it.
        progress(std::min(done.load(), total), total, elapsed());
      }
    });
  }
  ExactFigures f;
  const int lines = spin.Theme().lines.Count();
  const double stake = lines;  // GC per spin at bet 1
  std::exception_ptr error;
  std::vector<double> slotPerSpin(kSlots), slotShare(kSlots), slotBest(kSlots);
  std::vector<uint64_t> slotWins(kSlots), slotBestCount(kSlots);
  ExactBreakdown* breakdown = options.breakdown;
  if (breakdown) *breakdown = {};
  try {
    for (size_t k = 0; k < outcomes.size(); ++k) {
      const Acc acc = breakdown ? attributing[k].Run(options.threads, done)
                                : plain[k].Run(options.threads, done);
      // Spreads the outcome's probability over the combinations actually visited: 0.25 over 1000
      // combinations gives 0.00025 each. Dividing by the visited weight keeps probabilities adding
      // up to 1 when only a share of the first reel is run.
      const double p = outcomes[k].probability / static_cast<double>(acc.weight);
      if (breakdown) {
        for (size_t i = 0; i < acc.slots.size(); ++i) {
          const Slot& s = acc.slots[i];
          slotWins[i] += static_cast<uint64_t>(s.wins);
          slotPerSpin[i] += p * static_cast<double>(s.wins);
          slotShare[i] += p * static_cast<double>(s.earned) / stake;
          slotBestCount[i] += static_cast<uint64_t>(s.best);
          slotBest[i] += p * static_cast<double>(s.best);
        }
        breakdown->noWin += static_cast<uint64_t>(acc.buckets[0]);
        breakdown->noWinProbability += p * static_cast<double>(acc.buckets[0]);
        for (size_t i = 0; i < breakdown->scatterSpins.size(); ++i) {
          breakdown->scatterSpins[i] += static_cast<uint64_t>(acc.scatterSpins[i]);
          breakdown->scatterProbability[i] += p * static_cast<double>(acc.scatterSpins[i]);
        }
      }
      f.returnToPlayer += p * static_cast<double>(acc.win) / stake;
      f.secondMoment += p * static_cast<double>(acc.win2) / (stake * stake);
      f.hitFrequency += p * static_cast<double>(acc.hits);
      f.triggerRate += p * static_cast<double>(acc.triggers);
      f.maxWin = std::max(f.maxWin, static_cast<double>(acc.maxWin) / stake);
      for (int i = 0; i < kBuckets; ++i) f.distribution[i] += p * static_cast<double>(acc.buckets[i]);
      for (int i = 1; i < 4; ++i) f.tierShare[i] += p * static_cast<double>(acc.tiers[i]);
      f.combinations += static_cast<uint64_t>(acc.weight);
      f.evaluations += acc.evaluations;
    }
  } catch (...) {
    // Held back until the monitor has been joined, because destroying a thread that is still
    // joinable ends the program; it is rethrown at the end.
    error = std::current_exception();
  }
  if (breakdown && !error) {
    for (int i = 0; i < kSlots; ++i) {
      if (slotWins[i] == 0 && slotBestCount[i] == 0) continue;
      ExactBreakdown::Entry e;
      e.kind = KindOf(i);
      e.wins = slotWins[i];
      e.perSpin = slotPerSpin[i];
      e.share = slotShare[i];
      // Average pay in stakes of one such win: a share of 0.1 at 0.02 wins per spin gives 5.
      e.payX = e.perSpin > 0 ? e.share / e.perSpin : 0;
      e.bestOf = slotBestCount[i];
      e.bestProbability = slotBest[i];
      breakdown->entries.push_back(e);
    }
  }
  f.outcomes = static_cast<int>(outcomes.size());
  f.seconds = elapsed();
  if (progress) {
    {
      // The flag is set under the monitor's mutex so that the wake-up cannot be missed. The join
      // then ensures that the closing report never overlaps one from the monitor.
      std::lock_guard lock(m);
      finished = true;
    }
    cv.notify_all();
    monitor.join();
    if (!error) progress(total, total, f.seconds);
  }
  if (error) std::rethrow_exception(error);
  return f;
}

}  // namespace Game::Slotsim
