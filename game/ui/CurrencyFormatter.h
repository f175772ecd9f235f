#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Game::Utility {

// Coin amounts as shown on screen: whole numbers with US-English thousands separators.
class CurrencyFormatter {
 public:
  // "1,234,567" for 1234567, "-2,500" for -2500, "0" for 0.
  static std::string FormatCurrency(int64_t amount);
  // The amount in a shown text: every character other than a digit, "." or "-" is dropped and
  // the rest read as a number with an optional leading or trailing sign and a zero fraction
  // ("GC 50,000" is 50000). Anything else logs "Invalid currency format: <text>" and gives 0.
  static int64_t ParseCurrency(std::string_view formattedAmount);
};

}  // namespace Game::Utility
