#include "tools/slotsim/FastLineWins.h"

#include <algorithm>
#include <bit>

#include "game/math/Payout.h"
#include "game/math/WinTier.h"

namespace Game::Slotsim {

using Game::Math::Payout;
using Game::Math::WindowSummary;

namespace {
constexpr uint64_t kAll = ~uint64_t{0};

// Set bits without a branch or a library call (the build targets plain x86-64).
uint32_t BitCount(uint64_t x) {
  x = x - ((x >> 1) & 0x5555555555555555ull);
  x = (x & 0x3333333333333333ull) + ((x >> 2) & 0x3333333333333333ull);
  x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0full;
  return static_cast<uint32_t>((x * 0x0101010101010101ull) >> 56);
}

// Rows of a window whose plain cell shows a code of `set`.
uint32_t RowsIn(const WindowSummary& w, uint64_t set) {
  uint32_t rows = 0;
  for (int row = 0; row < 3; ++row) {
    const int32_t c = w.code[row];
    rows |= static_cast<uint32_t>(c >= 0 && ((set >> (c & 63)) & 1) && !((w.wildRows >> row) & 1))
            << row;
  }
  return rows;
}
}  // namespace

FastLineWins::FastLineWins(const Game::Math::SpinEvaluator& eval, const Game::Math::PayTable& pays)
    : eval_(&eval), pays_(&pays) {
  const Game::Math::SlotRules& rules = eval.Rules();
  const Game::Math::PaylineSet& lines = eval.Lines().Lines();
  const Game::Math::SymbolTable& symbols = eval.Lines().Symbols();
  wild_ = symbols.WildCode();
  scatter_ = rules.scatterCode;
  skip_ = rules.scatterPaid ? -1 : rules.scatterCode;
  lines_ = lines.Count();
  named_ = symbols.NamedWilds().Mask();
  // The masks model five reels of up to 3 rows, every line across all five, and a wild code
  // that is named wild (so leading wilds count toward the wild-line upgrade).
  bool fits = lines.Rows() <= 3 && lines.Reels() == 5 && lines_ >= 1 &&
              lines_ <= Game::Math::kMaxLines && wild_ >= 0 &&
              wild_ <= Game::Math::kMaxSymbolCode && symbols.IsNamedWild(wild_) &&
              wild_ != scatter_;
  for (int l = 0; fits && l < lines_; ++l) fits = lines.At(l).length == 5;
  if (fits) {
    for (int l = 0; l < lines_; ++l) {
      const auto& pl = lines.At(l);
      all_ |= uint64_t{1} << l;
      for (int r = 0; r < 5; ++r) {
        for (int m = 0; m < 8; ++m) {
          if ((m >> pl.row[r]) & 1) through_[r][m] |= uint64_t{1} << l;
        }
      }
      for (int count = 3; count <= 5; ++count) {
        for (int e = 0; e < l; ++e) {
          const auto& el = lines.At(e);
          if (std::equal(pl.row.begin(), pl.row.begin() + count, el.row.begin())) {
            samePrefix_[count][l] |= uint64_t{1} << e;
          }
        }
        if (samePrefix_[count][l] != 0) hasSamePrefix_[count] |= uint64_t{1} << l;
      }
    }
  }
  for (int code = 0; code <= Game::Math::kMaxSymbolCode; ++code) {
    for (int count = 0; count <= Game::Math::PayTable::kMaxCount; ++count) {
      pay_[code][count] = pays.PayOrZero(code, count);
      if (pays.Has(code, count)) hasPay_[count] |= uint64_t{1} << code;
      if (count >= 3 && count <= 5 && !pays.Has(code, count)) unpaid_[code] |= 1u << count;
    }
  }
  for (int free = 0; free < 2; ++free) {
    Mode& m = modes_[free];
    const Game::Math::CodeSet ignore = free ? rules.ignoreFree : rules.ignoreBase;
    m.ignore = ignore.Mask();
    m.scatterResult = !free || rules.scatterInFreeSpins;
    // An ignored wild code cuts every wild line to nothing: left to the evaluator.
    m.enabled = fits && !ignore.Contains(wild_);
  }
}

bool FastLineWins::Handles(const Game::Math::Cell* topDown, int rows) const {
  const Game::Math::SymbolTable& symbols = eval_->Lines().Symbols();
  if (rows > 3 || all_ == 0) return false;
  for (int row = 0; row < rows; ++row) {
    const Game::Math::Cell& c = topDown[row];
    if (c.code < 0 || c.code > Game::Math::kMaxSymbolCode) return false;
    if (c.IsWild() ? (c.code != wild_ || c.isWild != 1) : symbols.IsNamedWild(c.code)) return false;
  }
  return true;
}

bool FastLineWins::Evaluate(std::span<const WindowSummary* const, 5> reels, int scatters,
                            bool freeSpins, int32_t bet, SpinWin& out) const {
  const Mode& mode = modes_[freeSpins ? 1 : 0];
  if (!mode.enabled) return false;
  const WindowSummary& w0 = *reels[0];
  const WindowSummary& w1 = *reels[1];
  const WindowSummary& w2 = *reels[2];
  std::array<uint64_t, 5> wilds;
  for (int r = 0; r < 5; ++r) wilds[r] = through_[r][reels[r]->wildRows];
  // Most grids: no line starts with 3 wilds, so no wild line, cut or upgrade, and each line's
  // count is where its run of s or wilds ends. Taken without branches per count.
  if ((wilds[0] & wilds[1] & wilds[2]) != 0) return EvaluateAll(reels, scatters, mode, bet, out);
  uint64_t symbols = (w0.wildRows ? kAll : w0.codes) & (w1.wildRows ? kAll : w1.codes) &
                     (w2.wildRows ? kAll : w2.codes) & (w0.codes | w1.codes | w2.codes) &
                     ~mode.ignore;
  // Unpaid results that still count for five of a kind: left to the evaluator.
  if (skip_ >= 0 && ((symbols >> skip_) & 1)) return false;
  const uint64_t anyWild = wilds[0] | wilds[1] | wilds[2] | wilds[3] | wilds[4];
  const int32_t stake = Payout::Mul(bet, lines_);
  uint32_t win = 0;
  uint32_t missing = 0;  // bit c: a run of c of a code without a multiplier for c
  bool five = false;
  // Lines whose result equals an earlier line's (same count, same rows): those are dropped.
  // Equal rows show equal cells, so such results have the same symbol.
  auto dropped = [this](int count, uint64_t exact) {
    uint32_t n = 0;
    for (uint64_t c = exact & hasSamePrefix_[count]; c != 0; c &= c - 1) {
      n += (samePrefix_[count][std::countr_zero(c)] & exact) != 0;
    }
    return n;
  };
  for (; symbols != 0; symbols &= symbols - 1) {
    const int32_t s = std::countr_zero(symbols);
    const uint64_t run3 =
        through_[0][RowsOf(w0, s)] & through_[1][RowsOf(w1, s)] & through_[2][RowsOf(w2, s)];
    if (run3 == 0) continue;
    const uint64_t run4 = run3 & through_[3][RowsOf(*reels[3], s)];
    const uint64_t run5 = run4 & through_[4][RowsOf(*reels[4], s)];
    const uint64_t e3 = run3 & ~run4, e4 = run4 & ~run5;
    const uint32_t present =
        uint32_t{e3 != 0} << 3 | uint32_t{e4 != 0} << 4 | uint32_t{run5 != 0} << 5;
    missing |= present & unpaid_[s];
    win += static_cast<uint32_t>(Payout::Mul(stake, pay_[s][3])) * (BitCount(e3) - dropped(3, e3));
    if (run4 == 0) continue;  // most runs end on the third reel
    win +=
        static_cast<uint32_t>(Payout::Mul(stake, pay_[s][4])) * (BitCount(e4) - dropped(4, e4)) +
        static_cast<uint32_t>(Payout::Mul(stake, pay_[s][5])) * (BitCount(run5) - dropped(5, run5));
    five |= (run5 & ~anyWild) != 0;
  }
  if (missing != 0) return false;  // the payout throws: let the evaluator do it
  return Finish(win, five, scatters, mode, stake, out);
}

bool FastLineWins::EvaluateWithValues(std::span<const WindowSummary, 5> reels,
                                      std::span<const std::array<int32_t, 3>, 5> values,
                                      int32_t bet, SpinWin& out) const {
  const Mode& mode = modes_[1];
  if (!mode.enabled || mode.scatterResult) return false;
  const WindowSummary& w0 = reels[0];
  const WindowSummary& w1 = reels[1];
  const WindowSummary& w2 = reels[2];
  std::array<uint64_t, 5> wilds;
  uint64_t plain = 0;
  for (int r = 0; r < 5; ++r) {
    wilds[r] = through_[r][reels[r].wildRows];
    plain |= reels[r].codes;
  }
  if ((wilds[0] & wilds[1] & wilds[2]) != 0 || (plain & named_) != 0) return false;
  // A wild of code X followed by a plain X on the next reel.
  for (int r = 0; r < 4; ++r) {
    const WindowSummary& a = reels[r];
    const WindowSummary& b = reels[r + 1];
    for (uint32_t rows = a.wildRows; rows != 0; rows &= rows - 1) {
      const int row = std::countr_zero(rows);
      const int32_t x = a.code[row];
      if (((b.codes >> x) & 1) == 0) continue;
      const uint32_t plainX = (RowsOf(b, x) & ~uint32_t{b.wildRows}) & 7u;
      if ((through_[r][1u << row] & through_[r + 1][plainX]) != 0) return false;
    }
  }
  // Wild values above 1, ascending; steps[t]: lines with a cell of at least the t-th value on
  // the first 3, 4 or 5 reels, and what that value adds over the one before.
  struct Step {
    int32_t add;
    std::array<uint64_t, 6> lines;
  };
  std::array<int32_t, 15> distinct;
  int nDistinct = 0;
  uint64_t wildCodeLines = 0;  // lines through a cell of the wild code
  for (int r = 0; r < 5; ++r) {
    for (int row = 0; row < 3; ++row) {
      const int32_t v = values[r][row];
      wildCodeLines |= reels[r].code[row] == wild_ ? through_[r][1u << row] : 0;
      if (v <= 1 || ((reels[r].wildRows >> row) & 1) == 0) continue;
      bool seen = false;
      for (int i = 0; i < nDistinct; ++i) seen |= distinct[i] == v;
      if (!seen) distinct[nDistinct++] = v;
    }
  }
  std::sort(distinct.begin(), distinct.begin() + nDistinct);
  std::array<Step, 15> steps;
  int32_t below = 1;
  for (int t = 0; t < nDistinct; ++t) {
    Step& st = steps[t];
    st.add = distinct[t] - below;
    below = distinct[t];
    uint64_t any = 0;
    for (int r = 0; r < 5; ++r) {
      uint32_t rows = 0;
      for (int row = 0; row < 3; ++row) {
        rows |= static_cast<uint32_t>(((reels[r].wildRows >> row) & 1) != 0 &&
                                      values[r][row] >= distinct[t])
                << row;
      }
      any |= through_[r][rows];
      st.lines[r + 1] = any;
    }
  }
  uint64_t symbols = (w0.wildRows ? kAll : w0.codes) & (w1.wildRows ? kAll : w1.codes) &
                     (w2.wildRows ? kAll : w2.codes) & (w0.codes | w1.codes | w2.codes) &
                     ~mode.ignore;
  if (skip_ >= 0 && ((symbols >> skip_) & 1)) return false;
  const int32_t stake = Payout::Mul(bet, lines_);
  uint32_t win = 0;
  uint64_t missing = 0;
  bool five = false;
  // Lines kept of those with a run of exactly `count`: a result equal to an earlier line's
  // (same count, same rows, so the same cells) is dropped.
  auto kept = [this](int count, uint64_t exact) {
    uint64_t drop = 0;
    for (uint64_t c = exact & hasSamePrefix_[count]; c != 0; c &= c - 1) {
      const int l = std::countr_zero(c);
      drop |= uint64_t{(samePrefix_[count][l] & exact) != 0} << l;
    }
    return exact & ~drop;
  };
  // Sum of the wild multipliers (1 without wilds) of `lines`, runs of `count`.
  auto multiplied = [&](int count, uint64_t lines) {
    uint32_t n = BitCount(lines);
    for (int t = 0; t < nDistinct; ++t) {
      n += static_cast<uint32_t>(steps[t].add) * BitCount(lines & steps[t].lines[count]);
    }
    return n;
  };
  for (; symbols != 0; symbols &= symbols - 1) {
    const int32_t s = std::countr_zero(symbols);
    const uint64_t run3 =
        through_[0][RowsOf(w0, s)] & through_[1][RowsOf(w1, s)] & through_[2][RowsOf(w2, s)];
    if (run3 == 0) continue;
    const uint64_t run4 = run3 & through_[3][RowsOf(reels[3], s)];
    const uint64_t run5 = run4 & through_[4][RowsOf(reels[4], s)];
    const std::array<uint64_t, 3> exact{run3 & ~run4, run4 & ~run5, run5};
    for (int count = 3; count <= 5; ++count) {
      const uint64_t e = exact[count - 3];
      if (e == 0) continue;
      if (((hasPay_[count] >> s) & 1) == 0) missing = 1;
      win += static_cast<uint32_t>(Payout::Mul(stake, pay_[s][count])) *
             multiplied(count, kept(count, e));
    }
    five |= (run5 & ~wildCodeLines) != 0;
  }
  if (missing != 0) return false;  // the payout throws: let the evaluator do it
  return Finish(win, five, 0, mode, stake, out);
}

bool FastLineWins::Finish(uint32_t win, bool five, int scatters, const Mode& mode, int32_t stake,
                          SpinWin& out) const {
  bool scatterResult = false;
  if (mode.scatterResult && scatters >= Game::Math::SlotRules::kScattersToUnlock) {
    scatterResult = true;
    five |= scatters == 5;
    if (skip_ != scatter_) {
      const int c = Game::Math::PayTable::Clamp(scatters);
      if (((hasPay_[c] >> scatter_) & 1) == 0) return false;
      win += static_cast<uint32_t>(Payout::Mul(stake, pay_[scatter_][c]));
    }
  }
  out = {static_cast<int32_t>(win), five, scatterResult};
  return true;
}

bool FastLineWins::EvaluateAll(std::span<const WindowSummary* const, 5> reels, int scatters,
                               const Mode& mode, int32_t bet, SpinWin& out) const {
  const WindowSummary& w0 = *reels[0];
  const WindowSummary& w1 = *reels[1];
  const WindowSummary& w2 = *reels[2];
  const WindowSummary& w3 = *reels[3];
  const WindowSummary& w4 = *reels[4];
  // wilds[r]: lines with a wild on reel r; lead[n]: lines whose first n cells are all wild.
  std::array<uint64_t, 5> wilds;
  for (int r = 0; r < 5; ++r) wilds[r] = through_[r][reels[r]->wildRows];
  std::array<uint64_t, 6> lead;
  lead[0] = all_;
  for (int r = 0; r < 5; ++r) lead[r + 1] = lead[r] & wilds[r];

  // Results by their count before the wild-line cut, in classes of lines paying one multiplier.
  struct Class {
    uint64_t lines;
    int count;
    int32_t pay;
  };
  std::array<Class, Game::Math::kMaxLines + 2> classes;
  int classCount = 0;
  std::array<uint64_t, 6> results{};
  const int32_t stake = Payout::Mul(bet, lines_);
  uint32_t win = 0;
  bool known = true;  // every multiplier the payout looks up has a pay table entry
  auto payOf = [&](int32_t code, int count, bool needed) {
    const int c = Game::Math::PayTable::Clamp(count);
    known &= !needed || ((hasPay_[c] >> code) & 1) != 0;
    return pay_[code][c];
  };
  auto add = [&](uint64_t lines, int count, int32_t pay) {
    results[count] |= lines;
    classes[classCount++] = {lines, count, pay};
    win += static_cast<uint32_t>(Payout::Mul(stake, pay)) * BitCount(lines);
  };

  // Five wilds: a wild line. Leading wilds followed by an ignored code: a wild line of those.
  if (lead[3] != 0) {
    if (lead[5] != 0) add(lead[5], 5, payOf(wild_, 5, true));
    const uint64_t cut3 = lead[3] & ~lead[4] & through_[3][RowsIn(w3, mode.ignore)];
    const uint64_t cut4 = lead[4] & ~lead[5] & through_[4][RowsIn(w4, mode.ignore)];
    if (cut3 != 0) add(cut3, 3, payOf(wild_, 3, true));
    if (cut4 != 0) add(cut4, 4, payOf(wild_, 4, true));
  }

  // A line's symbol is its first plain cell's code: on the first three reels for runs of 3 or
  // more, or on the fourth or fifth after 3 or 4 leading wilds.
  uint64_t symbols = (w0.wildRows ? kAll : w0.codes) & (w1.wildRows ? kAll : w1.codes) &
                     (w2.wildRows ? kAll : w2.codes) & (w0.codes | w1.codes | w2.codes);
  symbols |= (lead[3] != 0 ? w3.codes : 0) | (lead[4] != 0 ? w4.codes : 0);
  symbols &= ~mode.ignore;
  // Unpaid results that still count for five of a kind: left to the evaluator.
  if (skip_ >= 0 && ((symbols >> skip_) & 1)) return false;
  const uint64_t anyWild = wilds[0] | wilds[1] | wilds[2] | wilds[3] | wilds[4];
  bool five = false;
  for (; symbols != 0; symbols &= symbols - 1) {
    const int32_t s = std::countr_zero(symbols);
    // runs[n]: lines whose first n cells show s or a wild, not all of them wild, so the run of
    // s reaches n.
    std::array<uint64_t, 6> runs;
    uint64_t through = kAll;
    for (int r = 0; r < 5; ++r) {
      through &= through_[r][RowsOf(*reels[r], s)];
      runs[r + 1] = through & ~lead[r + 1];
    }
    for (int count = 3; count <= 5; ++count) {
      const uint64_t exact = count == 5 ? runs[5] : runs[count] & ~runs[count + 1];
      if (exact == 0) continue;
      const int32_t pay = payOf(s, count, true);
      if ((exact & lead[3]) == 0) {
        add(exact, count, pay);
        continue;
      }
      // 3 or 4 leading wilds: the wild line instead when it pays more.
      const uint64_t three = exact & lead[3] & ~lead[4];
      const uint64_t four = exact & lead[4];
      if (exact & ~lead[3]) add(exact & ~lead[3], count, pay);
      if (three) add(three, count, std::max(pay, payOf(wild_, 3, true)));
      if (four) add(four, count, std::max(pay, payOf(wild_, 4, true)));
    }
    five |= (runs[5] & ~anyWild) != 0;
  }

  // A result equal to an earlier one (same count, same rows) is dropped. Equal rows show the same
  // cells, so the dropped result would have paid the same as its class.
  for (int count = 3; count <= 5; ++count) {
    for (uint64_t c = results[count] & hasSamePrefix_[count]; c != 0; c &= c - 1) {
      const int l = std::countr_zero(c);
      if ((samePrefix_[count][l] & results[count]) == 0) continue;
      for (int i = 0; i < classCount; ++i) {
        if (classes[i].count == count && ((classes[i].lines >> l) & 1)) {
          win -= static_cast<uint32_t>(Payout::Mul(stake, classes[i].pay));
        }
      }
    }
  }
  if (!known) return false;  // the payout throws: let the evaluator do it
  return Finish(win, five, scatters, mode, stake, out);
}

SpinWin FastLineWins::Pay(const Game::Math::SpinEvaluator& eval,
                          std::span<Game::Math::LineResult> results, int32_t bet) {
  if (results.empty()) return {};
  SpinWin w;
  w.win = eval.Calculatepayout(results, bet);
  w.fiveOfKind = Game::Math::IsFiveOfKind(results, eval.WildCode());
  w.scatterResult = results.back().line < 0;
  return w;
}

}  // namespace Game::Slotsim
