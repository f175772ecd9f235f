#pragma once
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/math/CodeSet.h"
#include "game/math/Grid.h"
#include "game/math/LineEvaluator.h"
#include "game/math/Payline.h"
#include "game/math/PaylineSet.h"
#include "game/math/SymbolTable.h"
#include "game/slot_engine/data/EnumNames.h"
#include "game/slot_engine/data/PayLineResult.h"
#include "game/slot_engine/data/PaylineEnum.h"
#include "game/slot_engine/data/ReelIconData.h"

namespace Game::SlotEngine {

using Payline = Game::Math::Payline;

// A slot's paylines and their evaluation of a stopped grid (rows of cells, row 0 at the top).
class PaylinesScriptable {
 public:
  std::vector<Payline> payLinesList;
  std::string input;  // authoring text, e.g. "{1,1,1,1,1},{0,0,0,0,0}"

  // Rebuilds payLinesList from input.
  void ParsePaylines();

  // Checks payLinesList against a grid of rows x reels; throws std::invalid_argument naming the
  // first bad line. The evaluation checks it on first use for each grid shape.
  const Game::Math::PaylineSet& Compiled(int rows, int reels) const;

  // Line wins of sg in payline order, later duplicates dropped; runs of an ignored symbol keep
  // only their leading wilds as a wild line. The wild code is T's member named "WILD".
  template <NamedEnum T>
  std::vector<PayLineResult<T>> GetPayLine(const std::vector<std::vector<ReelIconData>>& sg,
                                           std::span<const T> ignoreSymbols = {}) const {
    const Game::Math::Grid grid = ToGrid(sg);
    const Game::Math::LineEvaluator evaluator(Compiled(grid.Rows(), grid.Reels()),
                                              NamedSymbols<T>());
    Game::Math::CodeSet ignore;
    for (T code : ignoreSymbols) ignore.Add(ToInt(code));
    std::vector<Game::Math::LineResult> buffer(payLinesList.size());
    const int n = evaluator.GetPayLine(grid, ignore, buffer);
    std::vector<PayLineResult<T>> results;
    results.reserve(n);
    for (int i = 0; i < n; ++i) results.push_back(PayLineResult<T>::FromMath(buffer[i]));
    return results;
  }

  // Anywhere win of code: one entry per matching cell (its reel), rows from the top; present
  // when at least minCount cells match.
  template <NamedEnum T>
  std::optional<PayLineResult<T>> GetSpecificSymbolWOPayline(
      const std::vector<std::vector<ReelIconData>>& sg, T code, int minCount) const {
    Game::Math::LineResult r;
    if (!Game::Math::LineEvaluator::GetSpecificSymbolWOPayline(ToGrid(sg), ToInt(code), minCount,
                                                               r)) {
      return std::nullopt;
    }
    return PayLineResult<T>::FromMath(r);
  }

  // Rows of each payline whose leading codes are equal for 3 or more reels (no wilds).
  template <class T>
  std::vector<std::vector<int32_t>> CheckPaylines(const std::vector<PaylineEnum<T>>& reels) const {
    std::vector<std::vector<int32_t>> codes;
    for (const auto& row : reels) {
      std::vector<int32_t> r;
      for (T c : row.payLine) r.push_back(ToInt(c));
      codes.push_back(std::move(r));
    }
    const int rows = static_cast<int>(codes.size());
    const int columns = rows > 0 ? static_cast<int>(codes[0].size()) : 0;
    Game::Math::SymbolTable none;
    return Game::Math::LineEvaluator(Compiled(rows, columns), none).CheckPaylines(codes);
  }

  // True when list1 is shorter than list2 and equals its beginning.
  static bool IsSubset(const std::vector<int32_t>& list1, const std::vector<int32_t>& list2) {
    return Game::Math::LineEvaluator::IsSubset(list1, list2);
  }

  // Removes every result whose payLine is the beginning of another result's payLine.
  template <class T>
  static void RemoveSubsets(std::vector<PayLineResult<T>>& results) {
    std::vector<char> drop(results.size(), 0);
    for (size_t i = 0; i < results.size(); ++i) {
      for (size_t j = 0; j < results.size() && !drop[i]; ++j) {
        if (i != j && IsSubset(results[i].payLine, results[j].payLine)) drop[i] = 1;
      }
    }
    size_t kept = 0;
    for (size_t i = 0; i < results.size(); ++i) {
      if (!drop[i]) results[kept++] = std::move(results[i]);
    }
    results.resize(kept);
  }

  // The grid as evaluation reads it; rows must be equally long (std::invalid_argument).
  static Game::Math::Grid ToGrid(const std::vector<std::vector<ReelIconData>>& sg);

  // Wild code and named wilds of T's members.
  template <NamedEnum T>
  static const Game::Math::SymbolTable& NamedSymbols() {
    static const Game::Math::SymbolTable table = [] {
      std::vector<Game::Math::SymbolTable::Member> members;
      for (const auto& m : EnumTraits<T>::kMembers) members.push_back({ToInt(m.value), m.name});
      return Game::Math::SymbolTable::FromMembers(members);
    }();
    return table;
  }

 private:
  mutable std::optional<Game::Math::PaylineSet> compiled_;
  mutable std::vector<Payline> compiledFrom_;
};

}  // namespace Game::SlotEngine
