/*
 * Pays a batch of wins and sums them with 32-bit wrap-around; skipped results keep whatever
 * payoutX and earnedGD they had.
 */
#include "game/math/Payout.h"

namespace Game::Math {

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
