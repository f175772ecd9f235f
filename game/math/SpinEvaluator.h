#pragma once
#include <cstdint>
#include <optional>
#include <span>

#include "game/math/Grid.h"
#include "game/math/LineEvaluator.h"
#include "game/math/LineResult.h"
#include "game/math/PayTable.h"
#include "game/math/PaylineSet.h"
#include "game/math/SlotRules.h"
#include "game/math/SymbolTable.h"

namespace Game::Math {

// A theme's evaluation and payout of one stopped grid, as its game class runs them: line wins,
// the scatter result, the wild-line upgrade and the coins. Allocates nothing.
class SpinEvaluator {
 public:
  // Room for every payline's result and the scatter result.
  static constexpr int kMaxResults = kMaxLines + 1;
  using Results = std::span<LineResult, kMaxResults>;

  // `lines`, `symbols` and `pays` must outlive the evaluator.
  SpinEvaluator(const PaylineSet& lines, const SymbolTable& symbols, const PayTable& pays,
                SlotRules rules);

  const SlotRules& Rules() const { return rules_; }
  const LineEvaluator& Lines() const { return evaluator_; }
  int32_t WildCode() const { return symbols_->WildCode(); }
  int32_t TotalPayLines() const { return lines_->Count(); }
  // The stake of a spin: lines x bet per line (32-bit, as the game charges it).
  int32_t TotalBet(int32_t bet) const { return TotalPayLines() * bet; }

  // Line wins with the mode's ignore list, then the scatter result when 3 or more scatters stand
  // anywhere and the mode builds one. Writes into out; returns the count.
  int CalCulateBaseSpinResult(const Grid& grid, bool freeSpins, Results out) const;
  // The same for a caller that already knows the grid's candidate lines (LineEvaluator::
  // CandidateLines) and its number of scatters.
  int CalCulateBaseSpinResult(const Grid& grid, bool freeSpins, uint64_t candidates, int scatters,
                              Results out) const;

  // Pays every result at `bet` per line (pay table, wild-line upgrade, wildX) and returns the spin
  // win, totalWonCoin. A scatter the theme does not pay is skipped. Throws std::out_of_range for a
  // missing pay table entry.
  int32_t Calculatepayout(std::span<LineResult> results, int32_t bet) const;

  // What a base-game grid pays at `bet` per line when that is the whole round; nothing when it
  // unlocks free spins, whose run is still to be played.
  std::optional<int32_t> PlainSpinWin(const Grid& grid, int32_t bet) const;
  // What a base-game grid's results pay at `bet` per line, free spins it unlocks aside.
  int32_t SpinWin(const Grid& grid, int32_t bet) const;

  // Scatter symbols anywhere on the grid (what LookForScatterSymbols counts).
  int CountScatters(const Grid& grid) const;
  // True when `scatters` unlock free spins in the base game (or retrigger them in FiestaParade).
  static bool UnlocksFreeSpins(int scatters) { return scatters >= SlotRules::kScattersToUnlock; }

 private:
  const PaylineSet* lines_;
  const SymbolTable* symbols_;
  const PayTable* pays_;
  SlotRules rules_;
  LineEvaluator evaluator_;
};

}  // namespace Game::Math
