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

// Rows of a window showing `s` as a plain cell, or a wild.
uint32_t RowsOf(const WindowSummary& w, int32_t s) {
  return uint32_t{w.wildRows} | static_cast<uint32_t>(w.code[0] == s) |
         static_cast<uint32_t>(w.code[1] == s) << 1 | static_cast<uint32_t>(w.code[2] == s) << 2;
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
  if (rows > 3) return false;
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
  std::array<Class, 64> classes;
  int classCount = 0;
  std::array<uint64_t, 6> results{};
  bool known = true;  // every multiplier looked up has a pay table entry
  auto payOf = [&](int32_t code, int count) {
    known &= pays_->Has(code, count);
    return pays_->PayOrZero(code, count);
  };
  auto add = [&](uint64_t lines, int count, int32_t pay) {
    if (lines == 0) return;
    results[count] |= lines;
    classes[classCount++] = {lines, count, pay};
  };

  // Five wilds: a wild line. Leading wilds followed by an ignored code: a wild line of those.
  add(lead[5], 5, lead[5] ? payOf(wild_, 5) : 0);
  const uint64_t cut3 = lead[3] & ~lead[4] & through_[3][RowsIn(w3, mode.ignore)];
  const uint64_t cut4 = lead[4] & ~lead[5] & through_[4][RowsIn(w4, mode.ignore)];
  add(cut3, 3, cut3 ? payOf(wild_, 3) : 0);
  add(cut4, 4, cut4 ? payOf(wild_, 4) : 0);

  // A line's symbol is its first plain cell's code: on the first three reels for runs of 3 or
  // more, or on the fourth or fifth after 3 or 4 leading wilds.
  uint64_t symbols = (w0.wildRows ? kAll : w0.codes) & (w1.wildRows ? kAll : w1.codes) &
                     (w2.wildRows ? kAll : w2.codes) & (w0.codes | w1.codes | w2.codes);
  if (lead[3] != 0) symbols |= w3.codes;
  if (lead[4] != 0) symbols |= w4.codes;
  symbols &= ~mode.ignore;
  const uint64_t anyWild = wilds[0] | wilds[1] | wilds[2] | wilds[3] | wilds[4];
  bool five = false;
  for (; symbols != 0; symbols &= symbols - 1) {
    const int32_t s = std::countr_zero(symbols);
    if (s == skip_) return false;  // unpaid results that still count for five of a kind
    // runs[n]: lines whose first n cells show s or a wild, not all of them wild, so the run of
    // s reaches n.
    std::array<uint64_t, 6> runs{};
    uint64_t through = kAll;
    for (int r = 0; r < 5; ++r) {
      through &= through_[r][RowsOf(*reels[r], s)];
      runs[r + 1] = through & ~lead[r + 1];
    }
    if ((runs[3] | runs[4] | runs[5]) == 0) continue;
    for (int count = 3; count <= 5; ++count) {
      const uint64_t exact = count == 5 ? runs[5] : runs[count] & ~runs[count + 1];
      if (exact == 0) continue;
      const int32_t pay = payOf(s, count);
      add(exact & ~lead[3], count, pay);
      // 3 or 4 leading wilds: the wild line instead when it pays more.
      const uint64_t three = exact & lead[3] & ~lead[4];
      const uint64_t four = exact & lead[4];
      if (three) add(three, count, std::max(pay, payOf(wild_, 3)));
      if (four) add(four, count, std::max(pay, payOf(wild_, 4)));
    }
    five |= (runs[5] & ~anyWild) != 0;
  }

  // A result equal to an earlier one (same count, same rows) is dropped. Equal rows show the same
  // cells, so the dropped result would have paid the same.
  std::array<uint64_t, 6> dropped{};
  for (int count = 3; count <= 5; ++count) {
    for (uint64_t c = results[count] & hasSamePrefix_[count]; c != 0; c &= c - 1) {
      const int l = std::countr_zero(c);
      if (samePrefix_[count][l] & results[count]) dropped[count] |= uint64_t{1} << l;
    }
  }
  const int32_t stake = Payout::Mul(bet, lines_);
  int32_t win = 0;
  for (int i = 0; i < classCount; ++i) {
    const Class& c = classes[i];
    const int kept = std::popcount(c.lines & ~dropped[c.count]);
    win = Payout::Add(win, Payout::Mul(Payout::Mul(stake, c.pay), kept));
  }
  bool scatterResult = false;
  if (mode.scatterResult && scatters >= Game::Math::SlotRules::kScattersToUnlock) {
    scatterResult = true;
    five |= scatters == 5;
    if (skip_ != scatter_) win = Payout::Add(win, Payout::Mul(stake, payOf(scatter_, scatters)));
  }
  if (!known) return false;  // the payout throws: let the evaluator do it
  out = {win, five, scatterResult};
  return true;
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
