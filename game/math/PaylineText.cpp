/*
 * Reads payline text leniently and integers strictly. ParsePaylines cuts the text into lines and
 * the lines into pieces, and TryParseInt32 decides which pieces count as rows.
 */
#include "game/math/PaylineText.h"

#include <limits>

namespace Game::Math {
namespace {
bool IsBlank(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Tabs are left in place here; TryParseInt32 strips them around each number.
std::string_view TrimLinePiece(std::string_view s) {
  auto strip = [](char c) { return c == '\r' || c == '\n' || c == ' '; };
  while (!s.empty() && strip(s.front())) s.remove_prefix(1);
  while (!s.empty() && strip(s.back())) s.remove_suffix(1);
  return s;
}
}  // namespace

std::optional<int32_t> TryParseInt32(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  // The negative limit is one larger, so -2147483648 parses while 2147483648 is refused.
  const int64_t limit = negative ? -int64_t{std::numeric_limits<int32_t>::min()}
                                 : int64_t{std::numeric_limits<int32_t>::max()};
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Checked after every digit, so value never grows far enough to overflow 64 bits, however long
    // the text.
    if (value > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -value : value);
}

std::vector<Payline> ParsePaylines(std::string_view input) {
  std::vector<Payline> lines;
  size_t start = 0;
  while (true) {
    // "{1,1},{0,0}" yields the pieces "{1,1" and "{0,0}"; the leftover braces act as separators
    // below.
    const size_t end = input.find("},", start);
    std::string_view piece =
        TrimLinePiece(input.substr(start, end == std::string_view::npos ? end : end - start));
    Payline line;
    size_t p = 0;
    while (p <= piece.size()) {
      const size_t q = piece.find_first_of(",{}", p);
      std::string_view sub = piece.substr(p, q == std::string_view::npos ? q : q - p);
      if (!sub.empty()) {
        // An unreadable piece is dropped without a gap, so later rows move one reel left.
        if (auto v = TryParseInt32(sub)) line.payLine.push_back(*v);
      }
      if (q == std::string_view::npos) break;
      p = q + 1;
    }
    // Empty input, or text after a final "},", still adds a line without rows, which
    // PaylineSet::Build rejects.
    lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return lines;
}

}  // namespace Game::Math
