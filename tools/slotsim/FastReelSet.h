#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "game/math/Grid.h"
#include "game/math/LineEvaluator.h"
#include "game/math/ReelSet.h"
#include "game/math/Rng.h"
#include "game/math/SpinEvaluator.h"
#include "game/math/WeightTable.h"
#include "game/math/WildValueTable.h"
#include "tools/slotsim/FastLineWins.h"

namespace Game::Slotsim {

// A ReelSet with what the candidate filter and the scatter count need kept per stop, so a spin
// that cannot win is known from its stops alone and its grid is never filled. Grids that may win
// are paid by FastLineWins from the same summaries where it handles every window, otherwise
// through the same SpinEvaluator as the game. Stops are drawn two to a 64-bit random value, and
// reels whose windows cannot change the outcome are not drawn at all.
class FastReelSet {
 public:
  // Up to three more codes counted per stop (BrewHaul's special symbols).
  using Specials = std::array<int32_t, 3>;

  // What a spin counted on the whole grid.
  struct Counts {
    int scatters = 0;
    std::array<int, 3> specials{};
  };

  // Stop offsets a spin drew per reel, -1 for reels it did not draw.
  using Stops = std::array<int, Game::Math::kMaxReels>;

  // `wins` tells which windows it pays; the spins must be given the same object.
  FastReelSet(const Game::Math::ReelSet& reels, int rows, const FastLineWins& wins,
              Specials specials = {-1, -1, -1})
      : FastReelSet(std::vector<const Game::Math::ReelSet*>{&reels}, rows, wins, specials) {}
  // The reels of several replacement outcomes of one strip set (same strips but for the
  // replaced positions), one chosen per spin: a window that no outcome changes is kept once.
  FastReelSet(const std::vector<const Game::Math::ReelSet*>& outcomes, int rows,
              const FastLineWins& wins, Specials specials = {-1, -1, -1});

  int Outcomes() const { return outcomes_; }
  int Length(int reel) const { return static_cast<int>(lengths_[reel]); }

  // One spin of outcome `outcome` at `bet` per line: a uniform stop per reel, then evaluation and
  // payout when the stops can win. `grid` and `out` are scratch space (left unfilled where the
  // masks pay the spin). `counts` receives the grid's counts, except when the last reels could
  // not matter: then they are not drawn and only a scatter count below 3 is known. Specials are
  // always counted in full. `drawn`, when given, receives the stops.
  SpinWin Spin(const FastLineWins& wins, bool freeSpins, int32_t bet, Game::Math::Rng& rng,
               Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out, Counts& counts,
               int outcome = 0, Stops* drawn = nullptr) const;
  // The same with the outcome drawn by `outcomes` (weights over outcome indexes), as a new
  // replacement every spin does; `drawnOutcome` receives it.
  SpinWin SpinDrawingOutcome(const FastLineWins& wins, bool freeSpins, int32_t bet,
                             const Game::Math::WeightTable& outcomes, Game::Math::Rng& rng,
                             Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out,
                             Counts& counts, Stops* drawn = nullptr,
                             int* drawnOutcome = nullptr) const;
  // A free spin of a run whose wild values change: fixed positions show `wilds`' value, replaced
  // positions none, except those showing `fresh` (an ingredient turned wild this spin), which
  // show its value. The grid is what the game evaluates after the conversions; no scatter
  // result is built. The first three windows are judged from their summaries: a spin they rule
  // out fills no grid and draws no more reels. `drawn` and `drawnOutcome`, when given, receive
  // the stops (-1 for reels not drawn) and the outcome.
  SpinWin SpinWithWilds(const FastLineWins& wins, int32_t bet,
                        const Game::Math::WeightTable& outcomes,
                        const Game::Math::WildValueTable& wilds, int32_t fresh,
                        Game::Math::Rng& rng, Game::Math::Grid& grid,
                        Game::Math::SpinEvaluator::Results out, Stops* drawn = nullptr,
                        int* drawnOutcome = nullptr) const;

  // The first three reels of a base spin, drawn ahead of the rest: most spins end there.
  struct Head {
    std::array<uint32_t, 3> stops;
    int32_t outcome;
    uint64_t spare;  // random bits left for the fourth reel, 0 for none
    // Judged from the windows, where the heads are not indexed:
    std::array<uint32_t, 3> at;  // entries
    int32_t scatters;
    uint64_t candidates;
    bool handled;  // the masks take the first three windows
    // Indexed heads that only scatters could carry on have their last reels drawn ahead too.
    bool lastDrawn;
    std::array<uint32_t, Game::Math::kMaxReels - 3> last;  // their stops
  };
  static constexpr size_t kMaxDrawAhead = 256;
  // Draws the heads of heads.size() spins (at most kMaxDrawAhead), as Spin (of `outcome`) or,
  // with `outcomes`, as SpinDrawingOutcome would, and lists in `busy` (room for heads.size()),
  // in order, the spins that must go on; the others win nothing and unlock nothing. Returns the
  // count listed. Draws ahead only for reels that count no specials.
  int DrawHeads(const FastLineWins& wins, bool freeSpins, Game::Math::Rng& rng, int outcome,
                const Game::Math::WeightTable* outcomes, std::span<Head> heads,
                uint16_t* busy) const;
  // The rest of a listed spin: its last reels, evaluation and payout, as Spin goes on. `drawn`,
  // when given, receives the last reels' stops.
  SpinWin FinishHead(const FastLineWins& wins, bool freeSpins, int32_t bet, Game::Math::Rng& rng,
                     const Head& head, Game::Math::Grid& grid,
                     Game::Math::SpinEvaluator::Results out, Counts& counts,
                     Stops* drawn = nullptr) const;

  // Lists ahead, for every outcome and stops of the first three reels, whether a base spin may
  // win on its lines, only unlock by scatters on the last reels, or neither, so DrawHeads reads
  // two bits instead of judging the windows. For sets drawn head first; sets with specials always
  // go on, and larger sets than kMaxIndexedHeads are judged.
  void IndexHeads(const FastLineWins& wins);
  static constexpr size_t kMaxIndexedHeads = size_t{1} << 21;  // 512 KiB
  bool HeadsIndexed() const { return !headKinds_.empty(); }

  // A uniform index below n from 32 random bits, by Lemire's multiply-and-shift; the rare biased
  // values are redrawn.
  static uint32_t Bounded(uint32_t x, uint32_t n, Game::Math::Rng& rng) {
    uint64_t m = uint64_t{x} * n;
    if (static_cast<uint32_t>(m) < n) {
      const uint32_t threshold = (0u - n) % n;
      while (static_cast<uint32_t>(m) < threshold) m = (rng.Next() >> 32) * n;
    }
    return static_cast<uint32_t>(m >> 32);
  }

 private:
  // Entry of (reel, stop, outcome): the stop's own for windows no outcome changes.
  size_t Entry(int reel, uint32_t stop, int outcome) const {
    if (outcomes_ == 1) return stop;
    return entries_[reel][static_cast<size_t>(outcome) * lengths_[reel] + stop];
  }
  // What an indexed head leaves to its last reels.
  enum HeadKind : uint64_t { kQuiet = 0, kScattersOnly = 1, kLines = 2 };
  // Index of (outcome, first three stops) in headKinds_, two bits each.
  size_t HeadIndex(int outcome, uint32_t s0, uint32_t s1, uint32_t s2) const {
    return ((static_cast<size_t>(outcome) * lengths_[0] + s0) * lengths_[1] + s1) * lengths_[2] +
           s2;
  }
  uint64_t KindOf(size_t index) const { return (headKinds_[index >> 5] >> ((index & 31) * 2)) & 3; }
  template <bool kIndexed>
  int DrawHeadsAs(const FastLineWins& wins, bool freeSpins, Game::Math::Rng& rng, int outcome,
                  const Game::Math::WeightTable* outcomes, std::span<Head> heads,
                  uint16_t* busy) const;
  // What the first three windows of a spin tell at a glance.
  struct HeadView {
    std::array<size_t, Game::Math::kMaxReels> at;  // entries; the first three set
    int32_t scatters;
    bool handled;  // the masks take them
  };
  HeadView View(const FastLineWins& wins, bool freeSpins, const std::array<uint32_t, 3>& stops,
                int outcome) const;
  // Fills the judged part of a drawn head; true when the spin goes on past its first reels.
  bool Judge(const FastLineWins& wins, bool freeSpins, Head& h) const;
  bool HeadHandled(const FastLineWins& wins, bool freeSpins,
                   const std::array<size_t, Game::Math::kMaxReels>& at) const {
    return wins.Enabled(freeSpins) &&
           (allHandled_ || (handled_[0][at[0]] & handled_[1][at[1]] & handled_[2][at[2]]) != 0);
  }
  // The lines the first three reels leave as candidates (and whether the masks take them).
  uint64_t HeadCandidates(const FastLineWins& wins, bool freeSpins,
                          const std::array<size_t, Game::Math::kMaxReels>& at,
                          bool& handledHead) const;
  // Draws reels 3 and up (their stops into `last`, entries into `at`) from `spare` first;
  // returns the scatters they show.
  int DrawLast(Game::Math::Rng& rng, int outcome, uint64_t spare,
               std::array<size_t, Game::Math::kMaxReels>& at,
               std::array<uint32_t, Game::Math::kMaxReels - 3>& last) const;
  SpinWin Tail(const FastLineWins& wins, bool freeSpins, int32_t bet, Game::Math::Rng& rng,
               Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out, Counts& counts,
               int outcome, std::array<size_t, Game::Math::kMaxReels>& at, uint64_t spare,
               Stops* drawn, uint64_t candidates, bool handledHead, int scat) const;
  // Evaluation and payout of a spin whose every reel is drawn, `scat` its scatters.
  SpinWin Settle(const FastLineWins& wins, bool freeSpins, int32_t bet, Game::Math::Grid& grid,
                 Game::Math::SpinEvaluator::Results out, Counts& counts,
                 const std::array<size_t, Game::Math::kMaxReels>& at, uint64_t candidates,
                 bool handledHead, int scat) const;
  SpinWin Finish(const FastLineWins& wins, bool freeSpins, int32_t bet, Game::Math::Rng& rng,
                 Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out, Counts& counts,
                 int outcome, std::array<size_t, Game::Math::kMaxReels>& at, uint64_t spare,
                 Stops* drawn) const;

  int rows_;
  int reels_count_;
  int outcomes_;
  bool countSpecials_;
  // Per reel: the summary (16 bytes, what most spins read) and the window of each stop, then
  // for the windows outcomes change one entry per outcome; variant_ points to the first of them.
  std::array<std::vector<Game::Math::WindowSummary>, Game::Math::kMaxReels> summaries_;
  std::array<std::vector<std::array<Game::Math::Cell, 3>>, Game::Math::kMaxReels> cells_;
  std::array<std::vector<std::array<uint8_t, 3>>, Game::Math::kMaxReels> specials_;
  std::array<std::vector<uint8_t>, Game::Math::kMaxReels> replacedRows_;  // per entry
  std::array<std::vector<uint8_t>, Game::Math::kMaxReels> handled_;       // FastLineWins::Handles
  bool allHandled_ = true;                                                // no window refused
  std::array<std::vector<int32_t>, Game::Math::kMaxReels> variant_;
  // Entry by outcome and stop (outcome-major), so a drawn outcome costs one load.
  std::array<std::vector<uint32_t>, Game::Math::kMaxReels> entries_;
  std::array<uint32_t, Game::Math::kMaxReels> lengths_{};
  int maxLateScatters_ = 0;          // the most scatters reels 3 and up can add
  uint64_t shownMask_ = 0;           // every code a window shows, for a run's wild set
  bool masked_ = true;               // every code shown fits the summaries' masks
  std::vector<uint64_t> headKinds_;  // HeadKind by HeadIndex, base spins; empty when not indexed
};

// Inline: the spins are the simulator's inner loop.
inline SpinWin FastReelSet::Spin(const FastLineWins& wins, bool freeSpins, int32_t bet,
                                 Game::Math::Rng& rng, Game::Math::Grid& grid,
                                 Game::Math::SpinEvaluator::Results out, Counts& counts,
                                 int outcome, Stops* drawn) const {
  std::array<size_t, Game::Math::kMaxReels> at;
  const uint64_t first = rng.Next();
  const uint32_t s0 = Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng);
  const uint32_t s1 = Bounded(static_cast<uint32_t>(first), lengths_[1], rng);
  const uint64_t second = rng.Next();
  const uint32_t s2 = Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng);
  at[0] = Entry(0, s0, outcome);
  at[1] = Entry(1, s1, outcome);
  at[2] = Entry(2, s2, outcome);
  if (drawn)
    *drawn = {static_cast<int>(s0), static_cast<int>(s1), static_cast<int>(s2), -1, -1, -1};
  return Finish(wins, freeSpins, bet, rng, grid, out, counts, outcome, at, second << 32, drawn);
}

inline SpinWin FastReelSet::SpinDrawingOutcome(const FastLineWins& wins, bool freeSpins,
                                               int32_t bet, const Game::Math::WeightTable& outcomes,
                                               Game::Math::Rng& rng, Game::Math::Grid& grid,
                                               Game::Math::SpinEvaluator::Results out,
                                               Counts& counts, Stops* drawn,
                                               int* drawnOutcome) const {
  std::array<size_t, Game::Math::kMaxReels> at;
  const uint64_t first = rng.Next();
  const uint64_t second = rng.Next();
  const int outcome = outcomes.Pick(Bounded(static_cast<uint32_t>(second), outcomes.Total(), rng));
  const uint32_t s0 = Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng);
  const uint32_t s1 = Bounded(static_cast<uint32_t>(first), lengths_[1], rng);
  const uint32_t s2 = Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng);
  at[0] = Entry(0, s0, outcome);
  at[1] = Entry(1, s1, outcome);
  at[2] = Entry(2, s2, outcome);
  if (drawn)
    *drawn = {static_cast<int>(s0), static_cast<int>(s1), static_cast<int>(s2), -1, -1, -1};
  if (drawnOutcome) *drawnOutcome = outcome;
  return Finish(wins, freeSpins, bet, rng, grid, out, counts, outcome, at, 0, drawn);
}

inline uint64_t FastReelSet::HeadCandidates(const FastLineWins& wins, bool freeSpins,
                                            const std::array<size_t, Game::Math::kMaxReels>& at,
                                            bool& handledHead) const {
  const Game::Math::LineEvaluator& lines = wins.Evaluator().Lines();
  const Game::Math::WindowSummary& w0 = summaries_[0][at[0]];
  const Game::Math::WindowSummary& w1 = summaries_[1][at[1]];
  const Game::Math::WindowSummary& w2 = summaries_[2][at[2]];
  // Real strips hold no window the masks refuse: then no flag needs reading.
  handledHead = HeadHandled(wins, freeSpins, at);
  if (handledHead) return wins.HeadLines(w0, w1, w2);
  if (!lines.UsesSummaries()) return ~uint64_t{0};
  return Game::Math::LineEvaluator::MayStartRun(w0, w1, w2) ? lines.CandidateLines(w0, w1, w2) : 0;
}

inline FastReelSet::HeadView FastReelSet::View(const FastLineWins& wins, bool freeSpins,
                                               const std::array<uint32_t, 3>& stops,
                                               int outcome) const {
  HeadView v;
  v.at = {Entry(0, stops[0], outcome), Entry(1, stops[1], outcome), Entry(2, stops[2], outcome)};
  v.scatters = summaries_[0][v.at[0]].scatters + summaries_[1][v.at[1]].scatters +
               summaries_[2][v.at[2]].scatters;
  v.handled = HeadHandled(wins, freeSpins, v.at);
  return v;
}

inline bool FastReelSet::Judge(const FastLineWins& wins, bool freeSpins, Head& h) const {
  constexpr int kUnlock = Game::Math::SlotRules::kScattersToUnlock;
  const HeadView v = View(wins, freeSpins, h.stops, h.outcome);
  h.at = {static_cast<uint32_t>(v.at[0]), static_cast<uint32_t>(v.at[1]),
          static_cast<uint32_t>(v.at[2])};
  h.scatters = v.scatters;
  h.candidates = HeadCandidates(wins, freeSpins, v.at, h.handled);
  return countSpecials_ || h.candidates != 0 || h.scatters + maxLateScatters_ >= kUnlock;
}

inline SpinWin FastReelSet::Finish(const FastLineWins& wins, bool freeSpins, int32_t bet,
                                   Game::Math::Rng& rng, Game::Math::Grid& grid,
                                   Game::Math::SpinEvaluator::Results out, Counts& counts,
                                   int outcome, std::array<size_t, Game::Math::kMaxReels>& at,
                                   uint64_t spare, Stops* drawn) const {
  constexpr int kUnlock = Game::Math::SlotRules::kScattersToUnlock;
  const int scat =
      summaries_[0][at[0]].scatters + summaries_[1][at[1]].scatters + summaries_[2][at[2]].scatters;
  bool handledHead = false;
  const uint64_t candidates = HeadCandidates(wins, freeSpins, at, handledHead);
  if (candidates == 0 && scat + maxLateScatters_ < kUnlock && !countSpecials_) {
    // Nothing the last reels show can make a win: they need not be drawn.
    counts.scatters = scat;
    return {};
  }
  return Tail(wins, freeSpins, bet, rng, grid, out, counts, outcome, at, spare, drawn, candidates,
              handledHead, scat);
}

inline SpinWin FastReelSet::Tail(const FastLineWins& wins, bool freeSpins, int32_t bet,
                                 Game::Math::Rng& rng, Game::Math::Grid& grid,
                                 Game::Math::SpinEvaluator::Results out, Counts& counts,
                                 int outcome, std::array<size_t, Game::Math::kMaxReels>& at,
                                 uint64_t spare, Stops* drawn, uint64_t candidates,
                                 bool handledHead, int scat) const {
  std::array<uint32_t, Game::Math::kMaxReels - 3> last;
  scat += DrawLast(rng, outcome, spare, at, last);
  if (drawn) {
    for (int r = 3; r < reels_count_; ++r) (*drawn)[r] = static_cast<int>(last[r - 3]);
  }
  return Settle(wins, freeSpins, bet, grid, out, counts, at, candidates, handledHead, scat);
}

inline int FastReelSet::DrawLast(Game::Math::Rng& rng, int outcome, uint64_t spare,
                                 std::array<size_t, Game::Math::kMaxReels>& at,
                                 std::array<uint32_t, Game::Math::kMaxReels - 3>& last) const {
  int scat = 0;
  uint64_t bits = spare;
  bool haveBits = spare != 0;
  for (int r = 3; r < reels_count_; ++r) {
    if (!haveBits) bits = rng.Next();
    last[r - 3] = Bounded(static_cast<uint32_t>(bits >> 32), lengths_[r], rng);
    at[r] = Entry(r, last[r - 3], outcome);
    bits <<= 32;
    haveBits = !haveBits;
    scat += summaries_[r][at[r]].scatters;
  }
  return scat;
}

inline SpinWin FastReelSet::Settle(const FastLineWins& wins, bool freeSpins, int32_t bet,
                                   Game::Math::Grid& grid, Game::Math::SpinEvaluator::Results out,
                                   Counts& counts,
                                   const std::array<size_t, Game::Math::kMaxReels>& at,
                                   uint64_t candidates, bool handledHead, int scat) const {
  constexpr int kUnlock = Game::Math::SlotRules::kScattersToUnlock;
  const Game::Math::SpinEvaluator& eval = wins.Evaluator();
  const Game::Math::LineEvaluator& lines = eval.Lines();
  const bool filtered = lines.UsesSummaries();
  counts.scatters = scat;
  if (countSpecials_) {
    std::array<int, 3> sp{};
    for (int r = 0; r < reels_count_; ++r) {
      for (int k = 0; k < 3; ++k) sp[k] += specials_[r][at[r]][k];
    }
    counts.specials = sp;
  }
  if (filtered && candidates == 0 && scat < kUnlock) return {};
  if (handledHead && reels_count_ == 5) {
    SpinWin win;
    if (allHandled_ || (handled_[3][at[3]] & handled_[4][at[4]]) != 0) {
      const std::array<const Game::Math::WindowSummary*, 5> summaries{
          &summaries_[0][at[0]], &summaries_[1][at[1]], &summaries_[2][at[2]],
          &summaries_[3][at[3]], &summaries_[4][at[4]]};
      if (wins.Evaluate(summaries, scat, freeSpins, bet, win)) return win;
    }
  }
  for (int r = 0; r < reels_count_; ++r) {
    const std::array<Game::Math::Cell, 3>& window = cells_[r][at[r]];
    for (int row = 0; row < rows_; ++row) grid.At(row, r) = window[row];
  }
  if (!filtered) candidates = lines.CandidateLines(grid);
  const int n = eval.CalCulateBaseSpinResult(grid, freeSpins, candidates, scat, out);
  return FastLineWins::Pay(eval, std::span(out.data(), static_cast<size_t>(n)), bet);
}

inline int FastReelSet::DrawHeads(const FastLineWins& wins, bool freeSpins, Game::Math::Rng& rng,
                                  int outcome, const Game::Math::WeightTable* outcomes,
                                  std::span<Head> heads, uint16_t* busy) const {
  // One loop per way of judging: the choice stays out of the loop.
  if (!freeSpins && !headKinds_.empty())
    return DrawHeadsAs<true>(wins, freeSpins, rng, outcome, outcomes, heads, busy);
  return DrawHeadsAs<false>(wins, freeSpins, rng, outcome, outcomes, heads, busy);
}

template <bool kIndexed>
int FastReelSet::DrawHeadsAs(const FastLineWins& wins, bool freeSpins, Game::Math::Rng& rng,
                             int outcome, const Game::Math::WeightTable* outcomes,
                             std::span<Head> heads, uint16_t* busy) const {
  if (heads.size() > kMaxDrawAhead) throw std::invalid_argument("too many heads drawn ahead");
  int listed = 0;
  int hoping = 0;  // heads only scatters could carry on
  std::array<uint16_t, kMaxDrawAhead> hope;
  for (size_t k = 0; k < heads.size(); ++k) {
    Head& h = heads[k];
    h.lastDrawn = false;
    const uint64_t first = rng.Next();
    const uint64_t second = rng.Next();
    if (outcomes) {
      h.outcome = outcomes->Pick(Bounded(static_cast<uint32_t>(second), outcomes->Total(), rng));
      h.spare = 0;
    } else {
      h.outcome = outcome;
      h.spare = second << 32;
    }
    h.stops = {Bounded(static_cast<uint32_t>(first >> 32), lengths_[0], rng),
               Bounded(static_cast<uint32_t>(first), lengths_[1], rng),
               Bounded(static_cast<uint32_t>(second >> 32), lengths_[2], rng)};
    // Listed without a branch: which spins go on is unpredictable.
    busy[listed] = static_cast<uint16_t>(k);
    if constexpr (kIndexed) {
      const uint64_t kind = KindOf(HeadIndex(h.outcome, h.stops[0], h.stops[1], h.stops[2]));
      listed += kind == kLines;
      hope[hoping] = static_cast<uint16_t>(k);
      hoping += kind == kScattersOnly;
    } else {
      listed += Judge(wins, freeSpins, h);
    }
  }
  if constexpr (kIndexed) {
    // The last reels of the hopeful heads, drawn now: few of them unlock.
    constexpr int kUnlock = Game::Math::SlotRules::kScattersToUnlock;
    int unlocked = 0;
    std::array<uint16_t, kMaxDrawAhead> unlocks;
    for (int i = 0; i < hoping; ++i) {
      Head& h = heads[hope[i]];
      std::array<size_t, Game::Math::kMaxReels> at;
      const int scat = summaries_[0][Entry(0, h.stops[0], h.outcome)].scatters +
                       summaries_[1][Entry(1, h.stops[1], h.outcome)].scatters +
                       summaries_[2][Entry(2, h.stops[2], h.outcome)].scatters +
                       DrawLast(rng, h.outcome, h.spare, at, h.last);
      h.lastDrawn = true;
      unlocks[unlocked] = hope[i];
      unlocked += scat >= kUnlock;
    }
    // Merged into the list from the back, keeping it in order.
    for (int a = listed - 1, b = unlocked - 1, out = listed + unlocked - 1; b >= 0; --out) {
      busy[out] = a >= 0 && busy[a] > unlocks[b] ? busy[a--] : unlocks[b--];
    }
    listed += unlocked;
  }
  return listed;
}

inline SpinWin FastReelSet::FinishHead(const FastLineWins& wins, bool freeSpins, int32_t bet,
                                       Game::Math::Rng& rng, const Head& head,
                                       Game::Math::Grid& grid,
                                       Game::Math::SpinEvaluator::Results out, Counts& counts,
                                       Stops* drawn) const {
  if (freeSpins || headKinds_.empty()) {
    std::array<size_t, Game::Math::kMaxReels> at{head.at[0], head.at[1], head.at[2]};
    return Tail(wins, freeSpins, bet, rng, grid, out, counts, head.outcome, at, head.spare, drawn,
                head.candidates, head.handled, head.scatters);
  }
  // Listed by the index alone, which tells the spin may win or unlock: its candidate lines are
  // needed only where the masks refuse its windows, and then every line stands in for them.
  constexpr uint64_t kAnyLine = ~uint64_t{0};
  HeadView v = View(wins, freeSpins, head.stops, head.outcome);
  if (!head.lastDrawn) {
    return Tail(wins, freeSpins, bet, rng, grid, out, counts, head.outcome, v.at, head.spare, drawn,
                kAnyLine, v.handled, v.scatters);
  }
  int scat = v.scatters;
  for (int r = 3; r < reels_count_; ++r) {
    v.at[r] = Entry(r, head.last[r - 3], head.outcome);
    scat += summaries_[r][v.at[r]].scatters;
    if (drawn) (*drawn)[r] = static_cast<int>(head.last[r - 3]);
  }
  return Settle(wins, freeSpins, bet, grid, out, counts, v.at, kAnyLine, v.handled, scat);
}

}  // namespace Game::Slotsim
