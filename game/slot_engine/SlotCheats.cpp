/*
 * Turns the forced outcomes typed by a developer into tokens and codes. GridRows cuts the text
 * into rows and cells and checks the shape only; CodeOf then resolves each token against the names
 * its caller supplies.
 */
#include "game/slot_engine/SlotCheats.h"

#include <charconv>
#include <stdexcept>

namespace Game::SlotEngine {

namespace {

// Cuts the text at each separator and trims spaces, but not tabs, from both ends of a part. Empty
// parts are kept: "a, b," gives "a", "b" and "". Empty text gives one empty part, so the result is
// never empty.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    std::string part = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const size_t first = part.find_first_not_of(' ');
    const size_t last = part.find_last_not_of(' ');
    parts.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

}  // namespace

std::optional<std::vector<std::vector<std::string>>> SlotCheats::GridRows(int rows, int reels) {
  if (grid.empty()) return std::nullopt;
  std::vector<std::vector<std::string>> cells;
  for (const std::string& row : Split(grid, ';')) cells.push_back(Split(row, ','));
  // A trailing ';' counts as one more row, since Split keeps the empty part after it.
  if (static_cast<int>(cells.size()) != rows)
    throw std::invalid_argument("--cheat-grid wants " + std::to_string(rows) + " rows, not " +
                                std::to_string(cells.size()));
  for (const auto& row : cells)
    if (static_cast<int>(row.size()) != reels)
      throw std::invalid_argument("--cheat-grid wants " + std::to_string(reels) +
                                  " cells a row, not " + std::to_string(row.size()));
  return cells;
}

int SlotCheats::CodeOf(const std::string& token, const std::vector<std::string>& names) {
  int code = 0;
  const char* end = token.data() + token.size();
  // The whole token must be a number: "12" gives 12, while "12x" stops before the end and is
  // looked up as a name. Numbers are not compared with the size of names.
  if (!token.empty() && std::from_chars(token.data(), end, code).ptr == end) return code;
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == token) return static_cast<int>(i);
  throw std::invalid_argument("unknown symbol " + token);
}

}  // namespace Game::SlotEngine
