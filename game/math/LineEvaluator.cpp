#include "game/math/LineEvaluator.h"

#include <algorithm>
#include <stdexcept>

namespace Game::Math {

int LineEvaluator::GetPayLine(const Grid& grid, CodeSet ignoreSymbols,
                              std::span<LineResult> out) const {
  const int lineCount = lines_->Count();
  if (static_cast<int>(out.size()) < lineCount) {
    throw std::length_error("GetPayLine needs room for one result per payline");
  }
  const int32_t wildCode = symbols_->WildCode();
  std::array<Cell, kMaxReels> run;
  int kept = 0;
  for (int line = 0; line < lineCount; ++line) {
    const PaylineSet::Line& pl = lines_->At(line);
    if (pl.length < 3) continue;
    // A cell joins the run only when it has the previous cell's code or one of them is a wild,
    // so most lines are rejected here without walking the rules.
    const Cell& c0 = grid.AtIndex(pl.cell[0]);
    const Cell& c1 = grid.AtIndex(pl.cell[1]);
    const Cell& c2 = grid.AtIndex(pl.cell[2]);
    const bool w1 = c1.IsWild();
    if (!((c0.code == c1.code) | c0.IsWild() | w1) || !((c1.code == c2.code) | w1 | c2.IsWild())) {
      continue;
    }
    const int n = FindMaxMatchingSymbols(grid, line, run);
    if (n < 3) continue;
    LineResult& r = out[kept];
    r.symbolCode = run[0].code;
    r.startsWithWild = symbols_->IsNamedWild(run[0].code) ? 1 : 0;
    r.noOfWilds = 0;
    r.wildX = 0;
    r.payoutX = 0;
    r.earnedGD = 0;
    r.line = line;
    bool allWild = true;
    for (int i = 0; i < n; ++i) {
      const Cell& cell = run[i];
      r.payLine[i] = pl.row[i];
      if (!cell.IsWild()) {
        r.symbolCode = cell.code;
        allWild = false;
        if (r.startsWithWild == 1 && r.noOfWilds <= 2) r.startsWithWild = 0;
      } else if (r.startsWithWild == 1 && symbols_->IsNamedWild(r.symbolCode)) {
        ++r.noOfWilds;
      }
      r.wildX = std::max(r.wildX, cell.isWild);
      r.paylineSymbols[i] = cell.code;
    }
    r.count = n;
    if (allWild) r.symbolCode = wildCode;
    if (!ignoreSymbols.Empty() && ignoreSymbols.Contains(r.symbolCode)) {
      int k = 0;
      while (k < n && !ignoreSymbols.Contains(r.paylineSymbols[k])) ++k;
      r.count = k;
      r.symbolCode = wildCode;
    }
    if (r.count <= 2) continue;
    bool duplicate = false;
    for (int j = 0; j < kept && !duplicate; ++j) duplicate = out[j].Equals(r);
    if (!duplicate) ++kept;
  }
  return kept;
}

bool LineEvaluator::GetSpecificSymbolWOPayline(const Grid& grid, int32_t code, int minCount,
                                               LineResult& out) {
  out.symbolCode = code;
  out.payoutX = 0;
  out.wildX = 0;
  out.earnedGD = 0;
  out.startsWithWild = 0;
  out.noOfWilds = 0;
  out.line = -1;
  int n = 0;
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int reel = 0; reel < grid.Reels(); ++reel) {
      if (grid.At(row, reel).code == code) {
        out.payLine[n] = reel;
        out.paylineSymbols[n] = code;
        ++n;
      }
    }
  }
  out.count = n;
  return n >= minCount;
}

std::vector<std::vector<int32_t>> LineEvaluator::CheckPaylines(
    const std::vector<std::vector<int32_t>>& reels) const {
  std::vector<std::vector<int32_t>> found;
  for (int line = 0; line < lines_->Count(); ++line) {
    const PaylineSet::Line& pl = lines_->At(line);
    std::vector<int32_t> rows{pl.row[0]};
    for (int reel = 1; reel < pl.length; ++reel) {
      if (reels[pl.row[reel]][reel] != reels[pl.row[reel - 1]][reel - 1]) break;
      rows.push_back(pl.row[reel]);
    }
    if (rows.size() >= 3) found.push_back(std::move(rows));
  }
  return found;
}

bool LineEvaluator::IsSubset(std::span<const int32_t> list1, std::span<const int32_t> list2) {
  return list1.size() < list2.size() && std::equal(list1.begin(), list1.end(), list2.begin());
}

int LineEvaluator::RemoveSubsets(std::span<LineResult> results) {
  auto rows = [](const LineResult& r) {
    return std::span<const int32_t>(r.payLine.data(), static_cast<size_t>(r.count));
  };
  const size_t n = results.size();
  std::vector<char> drop(n, 0);  // not on the game's path, so a small allocation is fine
  for (size_t i = 0; i < n; ++i) {
    for (size_t j = 0; j < n && !drop[i]; ++j) {
      if (i != j && IsSubset(rows(results[i]), rows(results[j]))) drop[i] = 1;
    }
  }
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (!drop[i]) results[kept++] = results[i];
  }
  return static_cast<int>(kept);
}

}  // namespace Game::Math
