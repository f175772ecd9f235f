#include "game/math/Payout.h"

namespace Game::Math {

void Payout::CheckForWildPayout(LineResult& result, const PayTable& pays, int32_t wildCode) {
  if (result.symbolCode == wildCode || result.startsWithWild != 1 || result.noOfWilds < 3) return;
  const int32_t w = pays.GetPayoutData(result.paylineSymbols[0], result.noOfWilds);
  if (result.payoutX < w) {
    result.symbolCode = wildCode;
    result.payoutX = w;
    result.Truncate(result.noOfWilds);
  }
}

int32_t Payout::PayResult(LineResult& result, const PayTable& pays, int32_t wildCode, int32_t bet,
                          int32_t lines) {
  result.payoutX = pays.GetPayoutData(result.symbolCode, result.count);
  CheckForWildPayout(result, pays, wildCode);
  result.earnedGD = Mul(Mul(bet, lines), result.payoutX);
  if (result.wildX > 0) result.earnedGD = Mul(result.earnedGD, result.wildX);
  return result.earnedGD;
}

int32_t Payout::PayResults(std::span<LineResult> results, const PayTable& pays, int32_t wildCode,
                           int32_t skipCode, int32_t bet, int32_t lines) {
  int32_t total = 0;
  for (LineResult& r : results) {
    if (r.symbolCode == skipCode) continue;
    total = Add(total, PayResult(r, pays, wildCode, bet, lines));
  }
  return total;
}

}  // namespace Game::Math
