#pragma once
#include <cstdint>
#include <span>

#include "game/math/LineResult.h"
#include "game/math/PayTable.h"

namespace Game::Math {

// Pays evaluated wins: multiplier from the pay table, the wild-line upgrade, and the coins at a
// bet. All amounts are 32-bit with wrap-around, as the game's integers are.
class Payout {
 public:
  // A line of symbol X that starts with 3 or more named wilds becomes a wild line cut to its
  // leading wilds when those wilds alone pay more than the X line (payoutX must be set).
  static void CheckForWildPayout(LineResult& result, const PayTable& pays, int32_t wildCode) {
    if (result.symbolCode == wildCode || result.startsWithWild != 1 || result.noOfWilds < 3) return;
    const int32_t w = pays.GetPayoutData(result.paylineSymbols[0], result.noOfWilds);
    if (result.payoutX < w) {
      result.symbolCode = wildCode;
      result.payoutX = w;
      result.Truncate(result.noOfWilds);
    }
  }

  // Sets payoutX (count clamped to 5), applies the wild-line upgrade and sets
  // earnedGD = bet * lines * payoutX, times wildX when above 0. Returns earnedGD.
  // Throws std::out_of_range for a missing pay table entry.
  static int32_t PayResult(LineResult& result, const PayTable& pays, int32_t wildCode, int32_t bet,
                           int32_t lines) {
    result.payoutX = pays.GetPayoutData(result.symbolCode, result.count);
    CheckForWildPayout(result, pays, wildCode);
    result.earnedGD = Mul(Mul(bet, lines), result.payoutX);
    if (result.wildX > 0) result.earnedGD = Mul(result.earnedGD, result.wildX);
    return result.earnedGD;
  }

  // Pays every result except those whose code is skipCode (-1 skips none); returns the sum.
  static int32_t PayResults(std::span<LineResult> results, const PayTable& pays, int32_t wildCode,
                            int32_t skipCode, int32_t bet, int32_t lines) {
    int32_t total = 0;
    for (LineResult& r : results) {
      if (r.symbolCode == skipCode) continue;
      total = Add(total, PayResult(r, pays, wildCode, bet, lines));
    }
    return total;
  }

  // a * b in 32 bits with wrap-around.
  static int32_t Mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
  }
  // a + b in 32 bits with wrap-around.
  static int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
  }
};

}  // namespace Game::Math
