/*
 * Turns a stopped grid into line and scatter results, then into coins. CalCulateBaseSpinResult
 * fills a caller's buffer and returns how many entries are valid, and Calculatepayout must be
 * given just those entries. SpinWin chains the two on a stack buffer, while PlainSpinWin first
 * counts scatters to set aside grids whose round goes on.
 */
#include "game/math/SpinEvaluator.h"

#include "game/math/Payout.h"

namespace Game::Math {

SpinEvaluator::SpinEvaluator(const PaylineSet& lines, const SymbolTable& symbols,
                             const PayTable& pays, SlotRules rules)
    : lines_(&lines), symbols_(&symbols), pays_(&pays), rules_(rules), evaluator_(lines, symbols) {}

int SpinEvaluator::CalCulateBaseSpinResult(const Grid& grid, bool freeSpins, Results out) const {
  int n = evaluator_.GetPayLine(grid, freeSpins ? rules_.ignoreFree : rules_.ignoreBase, out);
  // The scatter result goes into the slot right after the n line results, which is why Results has
  // one more slot than kMaxLines. When the call returns false, n stays put and that slot is not
  // counted.
  if ((!freeSpins || rules_.scatterInFreeSpins) &&
      LineEvaluator::GetSpecificSymbolWOPayline(grid, rules_.scatterCode,
                                                SlotRules::kScattersToUnlock, out[n])) {
    ++n;
  }
  return n;
}

int SpinEvaluator::CalCulateBaseSpinResult(const Grid& grid, bool freeSpins, uint64_t candidates,
                                           int scatters, Results out) const {
  // No candidate lines means no line pass at all, and fewer than 3 scatters skips the grid scan
  // below.
  int n = candidates == 0
              ? 0
              : evaluator_.GetPayLine(grid, freeSpins ? rules_.ignoreFree : rules_.ignoreBase,
                                      candidates, out);
  if ((!freeSpins || rules_.scatterInFreeSpins) && scatters >= SlotRules::kScattersToUnlock &&
      LineEvaluator::GetSpecificSymbolWOPayline(grid, rules_.scatterCode,
                                                SlotRules::kScattersToUnlock, out[n])) {
    ++n;
  }
  return n;
}

int32_t SpinEvaluator::Calculatepayout(std::span<LineResult> results, int32_t bet) const {
  // -1 means no code is skipped, so a paid scatter goes through the pay table with the line
  // results.
  const int32_t skip = rules_.scatterPaid ? -1 : rules_.scatterCode;
  return Payout::PayResults(results, *pays_, symbols_->WildCode(), skip, bet, lines_->Count());
}

std::optional<int32_t> SpinEvaluator::PlainSpinWin(const Grid& grid, int32_t bet) const {
  // With 3 scatters the answer is nullopt, with 2 it is SpinWin's amount; a returned 0 is a
  // finished round without a win.
  if (UnlocksFreeSpins(CountScatters(grid))) return std::nullopt;
  return SpinWin(grid, bet);
}

int32_t SpinEvaluator::SpinWin(const Grid& grid, int32_t bet) const {
  LineResult results[kMaxResults];
  const int n = CalCulateBaseSpinResult(grid, false, Results(results, kMaxResults));
  return Calculatepayout(std::span<LineResult>(results, static_cast<std::size_t>(n)), bet);
}

int SpinEvaluator::CountScatters(const Grid& grid) const {
  int n = 0;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int reel = 0; reel < grid.Reels(); ++reel)
      n += grid.At(row, reel).code == rules_.scatterCode;
  }
  return n;
}

}  // namespace Game::Math
