#include "game/math/LineEvaluator.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <string>

namespace Game::Math {

LineEvaluator::LineEvaluator(const PaylineSet& lines, const SymbolTable& symbols)
    : lines_(&lines), symbols_(&symbols) {
  if (lines.Count() > kMaxLines) {
    throw std::invalid_argument("at most " + std::to_string(kMaxLines) + " paylines");
  }
  for (int line = 0; line < lines.Count(); ++line) {
    const PaylineSet::Line& pl = lines.At(line);
    if (pl.length < 3) continue;
    heads_[headCount_++] = {static_cast<uint8_t>(line), {pl.cell[0], pl.cell[1], pl.cell[2]}};
  }
  if (lines.Rows() <= 3) {
    byRowSets_.assign(512, 0);
    for (int sets = 0; sets < 512; ++sets) {
      for (int h = 0; h < headCount_; ++h) {
        const PaylineSet::Line& pl = lines.At(heads_[h].line);
        bool in = true;
        for (int reel = 0; reel < 3; ++reel) in &= ((sets >> (3 * reel + pl.row[reel])) & 1) != 0;
        if (in) byRowSets_[sets] |= uint64_t{1} << heads_[h].line;
      }
    }
  }
}

uint64_t LineEvaluator::CandidateLines(const Grid& grid) const {
  if (grid.Reels() < 3 || headCount_ == 0) return 0;
  if (byRowSets_.empty()) return CandidateLinesByHeads(grid);
  const int rows = lines_->Rows();
  const Cell* column = &grid.At(0, 0);
  return CandidateLines(Summarize(column, rows, -1, Grid::kStride),
                        Summarize(column + 1, rows, -1, Grid::kStride),
                        Summarize(column + 2, rows, -1, Grid::kStride));
}

uint64_t LineEvaluator::CandidateLines(const WindowSummary& reel0, const WindowSummary& reel1,
                                       const WindowSummary& reel2) const {
  // A run needs a symbol s that each of the three reels shows or replaces by a wild; the lines
  // through such cells come from the row-set table.
  if (reel0.unmasked | reel1.unmasked | reel2.unmasked ||
      (reel1.wildRows && SameCodeJoin(reel1, reel2))) {
    return AllHeads();
  }
  constexpr uint64_t kAll = ~uint64_t{0};
  uint64_t symbols = (reel0.wildRows ? kAll : reel0.codes) & (reel1.wildRows ? kAll : reel1.codes) &
                     (reel2.wildRows ? kAll : reel2.codes) &
                     (reel0.codes | reel1.codes | reel2.codes);
  uint64_t candidates = 0;
  if (reel0.wildRows && reel1.wildRows && reel2.wildRows) {
    candidates = byRowSets_[reel0.wildRows | reel1.wildRows << 3 | reel2.wildRows << 6];
  }
  // Rows of a reel that hold s or a wild (a wild cell is in wildRows whatever its code).
  auto rowsOf = [](const WindowSummary& w, int32_t s) {
    return uint32_t{w.wildRows} | static_cast<uint32_t>(w.code[0] == s) |
           static_cast<uint32_t>(w.code[1] == s) << 1 | static_cast<uint32_t>(w.code[2] == s) << 2;
  };
  for (; symbols != 0; symbols &= symbols - 1) {
    const int32_t s = std::countr_zero(symbols);
    candidates |= byRowSets_[rowsOf(reel0, s) | rowsOf(reel1, s) << 3 | rowsOf(reel2, s) << 6];
  }
  return candidates;
}

uint64_t LineEvaluator::CandidateLinesByHeads(const Grid& grid) const {
  // Masks of the first three reels; a line is a candidate when its three masks share a bit.
  // Every row of the fixed storage is read, so lines behave as without the filter whatever
  // the grid's shape.
  std::array<uint64_t, kMaxCells> mask;
  for (int reel = 0; reel < 3; ++reel) {
    for (int row = 0; row < kMaxRows; ++row) {
      const int i = row * Grid::kStride + reel;
      mask[i] = MatchMask(grid.AtIndex(i));
    }
  }
  uint64_t candidates = 0;
  for (int h = 0; h < headCount_; ++h) {
    const Head& head = heads_[h];
    const uint64_t common = mask[head.cell[0]] & mask[head.cell[1]] & mask[head.cell[2]];
    const Cell& c1 = grid.AtIndex(head.cell[1]);
    const Cell& c2 = grid.AtIndex(head.cell[2]);
    const bool sameCodeJoin = c1.IsWild() && !c2.IsWild() && c1.code == c2.code;
    candidates |= uint64_t{common != 0 || sameCodeJoin} << head.line;
  }
  return candidates;
}

uint64_t LineEvaluator::AllHeads() const {
  uint64_t all = 0;
  for (int h = 0; h < headCount_; ++h) all |= uint64_t{1} << heads_[h].line;
  return all;
}

int LineEvaluator::GetPayLine(const Grid& grid, CodeSet ignoreSymbols, uint64_t candidates,
                              std::span<LineResult> out) const {
  const int lineCount = lines_->Count();
  if (static_cast<int>(out.size()) < lineCount) {
    throw std::length_error("GetPayLine needs room for one result per payline");
  }
  const int32_t wildCode = symbols_->WildCode();
  std::array<uint32_t, kMaxLines> keys;
  int kept = 0;
  for (; candidates != 0; candidates &= candidates - 1) {
    const int line = std::countr_zero(candidates);
    if (line >= lineCount) break;
    const PaylineSet::Line& pl = lines_->At(line);
    if (pl.length < 3) continue;
    // The run (FindMaxMatchingSymbols' rule) and the result built in one walk: each cell is
    // added to the result as it joins the run. Branch-free but for the run's end, since the
    // cells' wildness is unpredictable.
    LineResult& r = out[kept];
    const uint64_t named = symbols_->NamedWilds().Mask();
    auto isNamed = [named](int32_t code) {
      return (static_cast<uint32_t>(code) <= uint32_t{kMaxSymbolCode}) &
             static_cast<bool>((named >> (code & kMaxSymbolCode)) & 1);
    };
    Cell prev = grid.AtIndex(pl.cell[0]);
    int32_t symbolCode = prev.code;
    bool startsWithWild = isNamed(prev.code);
    int32_t noOfWilds = 0;
    int32_t wildX = 0;
    bool allWild = true;
    auto add = [&](int i, const Cell& cell) {
      r.payLine[i] = pl.row[i];
      r.paylineSymbols[i] = cell.code;
      const bool wild = cell.IsWild();
      // A plain cell sets the symbol and ends a wild start of fewer than 3; a wild extends it
      // while the symbol is still a named wild.
      noOfWilds += wild & startsWithWild & isNamed(symbolCode);
      startsWithWild &= wild | (noOfWilds > 2);
      symbolCode = wild ? symbolCode : cell.code;
      allWild &= wild;
      wildX = std::max(wildX, cell.isWild);
    };
    add(0, prev);
    int n = 1;
    bool known = false;  // whether the run's symbol is known yet
    int32_t symbol = 0;
    for (int reel = 1; reel < pl.length; ++reel) {
      const Cell next = grid.AtIndex(pl.cell[reel]);
      const bool pWild = prev.IsWild();
      const bool nWild = next.IsWild();
      const bool same = prev.code == next.code;
      // One wild and one plain cell: the plain one's code must be the symbol, if known.
      const bool mixed = !same & (pWild != nWild);
      const int32_t plain = pWild ? next.code : prev.code;
      if (!(same | (pWild & nWild) | (mixed & (!known | (symbol == plain))))) break;
      const bool sets = (same & !pWild) | mixed;  // same codes after a plain cell, or mixed
      symbol = sets ? plain : symbol;
      known |= sets;
      add(n++, next);
      prev = next;
    }
    r.symbolCode = symbolCode;
    r.startsWithWild = startsWithWild ? 1 : 0;
    r.noOfWilds = noOfWilds;
    r.wildX = wildX;
    r.payoutX = 0;
    r.earnedGD = 0;
    r.line = line;
    if (n < 3) continue;
    r.count = n;
    if (allWild) r.symbolCode = wildCode;
    if (!ignoreSymbols.Empty() && ignoreSymbols.Contains(r.symbolCode)) {
      int k = 0;
      while (k < n && !ignoreSymbols.Contains(r.paylineSymbols[k])) ++k;
      r.count = k;
      r.symbolCode = wildCode;
    }
    if (r.count <= 2) continue;
    // Equal results have equal rows: compare a packed key of count and rows (2 bits a row) first.
    uint32_t key = static_cast<uint32_t>(r.count);
    for (int i = 0; i < r.count; ++i) key |= static_cast<uint32_t>(r.payLine[i] & 3) << (3 + 2 * i);
    bool duplicate = false;
    for (int j = 0; j < kept && !duplicate; ++j) duplicate = keys[j] == key && out[j].Equals(r);
    if (!duplicate) keys[kept++] = key;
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
  const int rows = grid.Rows();
  const int reels = grid.Reels();
  int n = 0;
  for (int row = 0; row < rows; ++row) {
    for (int reel = 0; reel < reels; ++reel) n += grid.At(row, reel).code == code;
  }
  out.count = n;
  if (n < minCount) return false;  // most grids: no need to record the cells
  n = 0;
  for (int row = 0; row < rows; ++row) {
    for (int reel = 0; reel < reels; ++reel) {
      if (grid.At(row, reel).code == code) {
        out.payLine[n] = reel;
        out.paylineSymbols[n] = code;
        ++n;
      }
    }
  }
  return true;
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
