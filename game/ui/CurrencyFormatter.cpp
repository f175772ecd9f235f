#include "game/ui/CurrencyFormatter.h"

#include <limits>
#include <optional>

#include "engine/core/Log.h"

namespace Game::Utility {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Reads "[-]digits[.zeros][-]" with at most one sign; nullopt when it is not such a number or
// does not fit in 64 bits.
std::optional<int64_t> ReadWholeNumber(std::string_view s) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  if (!s.empty() && s.back() == '-') {
    if (negative) return std::nullopt;
    negative = true;
    s.remove_suffix(1);
  }
  const size_t point = s.find('.');
  const std::string_view whole = s.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : s.substr(point + 1);
  if (whole.empty() && fraction.empty()) return std::nullopt;
  for (char c : fraction)
    if (c != '0') return std::nullopt;  // also rejects a second point or an inner sign
  const uint64_t limit = negative ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  uint64_t value = 0;
  for (char c : whole) {
    if (!IsDigit(c)) return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (!negative) return static_cast<int64_t>(value);
  return value == (uint64_t{1} << 63) ? std::numeric_limits<int64_t>::min()
                                      : -static_cast<int64_t>(value);
}

}  // namespace

std::string CurrencyFormatter::FormatCurrency(int64_t amount) {
  // The magnitude as unsigned, so that the most negative amount formats too.
  const uint64_t magnitude =
      amount < 0 ? ~static_cast<uint64_t>(amount) + 1 : static_cast<uint64_t>(amount);
  const std::string digits = std::to_string(magnitude);
  std::string out = amount < 0 ? "-" : "";
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

int64_t CurrencyFormatter::ParseCurrency(std::string_view formattedAmount) {
  std::string kept;
  for (char c : formattedAmount)
    if (IsDigit(c) || c == '.' || c == '-') kept += c;
  if (auto value = ReadWholeNumber(kept)) return *value;
  engine::Log::Error("Invalid currency format: " + std::string(formattedAmount));
  return 0;
}

}  // namespace Game::Utility
