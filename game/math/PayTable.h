#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "game/math/Limits.h"

namespace Game::Math {

// Pay multipliers by symbol and win count in one flat table. Counts are clamped to 0..5, so a
// line of 6 or more pays as 5.
class PayTable {
 public:
  static constexpr int kMaxCount = 5;

  struct LineWinPay {
    int32_t winCount;
    int32_t payMultiplier;
  };

  // Sets the whole entry of `code`, replacing an earlier one; a later duplicate count replaces
  // an earlier one. Counts outside 0..5 can never be looked up and are dropped. Throws
  // std::out_of_range for a code outside 0..kMaxSymbolCode.
  void SetSymbol(int32_t code, std::span<const LineWinPay> lineWinPays);

  // True when `code` has a multiplier for `count` (clamped).
  bool Has(int32_t code, int count) const {
    return code >= 0 && code <= kMaxSymbolCode && ((present_[code] >> Clamp(count)) & 1u) != 0;
  }
  // Multiplier of `code` for `count` (clamped); throws std::out_of_range when missing.
  int32_t GetPayoutData(int32_t code, int count) const {
    if (!Has(code, count)) Missing(code, count);  // inline: it runs for every paid line
    return pay_[code][Clamp(count)];
  }
  // Multiplier, 0 when missing; for inner loops over data already checked with Has.
  int32_t PayOrZero(int32_t code, int count) const {
    return static_cast<uint32_t>(code) <= static_cast<uint32_t>(kMaxSymbolCode)
               ? pay_[code][Clamp(count)]
               : 0;
  }

  static int Clamp(int count) { return count < 0 ? 0 : (count > kMaxCount ? kMaxCount : count); }

 private:
  [[noreturn]] void Missing(int32_t code, int count) const;

  std::array<std::array<int32_t, kMaxCount + 1>, kMaxSymbolCode + 1> pay_{};
  std::array<uint8_t, kMaxSymbolCode + 1> present_{};  // bit per count
  std::array<bool, kMaxSymbolCode + 1> hasSymbol_{};
};

}  // namespace Game::Math
