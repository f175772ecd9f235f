/*
 * Fills the pay table one symbol at a time and raises the errors for failed lookups. A presence
 * bit per count sits beside the multipliers, so a stored pay of 0 stays distinct from an absent
 * one.
 */
#include "game/math/PayTable.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

void PayTable::SetSymbol(int32_t code, std::span<const LineWinPay> lineWinPays) {
  if (code < 0 || code > kMaxSymbolCode) {
    throw std::out_of_range("pay table symbol code " + std::to_string(code) + " is outside 0.." +
                            std::to_string(kMaxSymbolCode));
  }
  // Cleared first, so counts of an earlier entry do not survive a replacement.
  pay_[code] = {};
  present_[code] = 0;
  hasSymbol_[code] = true;
  for (const LineWinPay& p : lineWinPays) {
    if (p.winCount < 0 || p.winCount > kMaxCount) continue;
    pay_[code][p.winCount] = p.payMultiplier;
    present_[code] |= static_cast<uint8_t>(1u << p.winCount);
  }
}

void PayTable::Missing(int32_t code, int count) const {
  if (code < 0 || code > kMaxSymbolCode || !hasSymbol_[code]) {
    throw std::out_of_range("no pay table entry for symbol " + std::to_string(code));
  }
  // Reports the clamped count that was looked up: 7 appears as 5.
  throw std::out_of_range("no pay for " + std::to_string(Clamp(count)) + " of symbol " +
                          std::to_string(code));
}

}  // namespace Game::Math
