/*
 * Turns authored paylines into the flat form that evaluation walks. Each line is checked in full
 * before it is stored, and an exception discards the whole set, so a caller gets either every line
 * or none.
 */
#include "game/math/PaylineSet.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

PaylineSet PaylineSet::Build(std::span<const Payline> lines, int rows, int reels) {
  Grid shape(rows, reels);  // checks the bounds
  PaylineSet set;
  set.rows_ = rows;
  set.reels_ = reels;
  set.lines_.reserve(lines.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    const auto& rowsOfLine = lines[i].payLine;
    const std::string name = "payline " + std::to_string(i + 1);
    if (rowsOfLine.empty()) throw std::invalid_argument(name + " has no rows");
    if (static_cast<int>(rowsOfLine.size()) > reels) {
      throw std::invalid_argument(name + " has " + std::to_string(rowsOfLine.size()) +
                                  " entries for " + std::to_string(reels) + " reels");
    }
    Line line;
    // Entries of row and cell past this length stay 0, which is also a valid index, so readers
    // must stop at length.
    line.length = static_cast<int32_t>(rowsOfLine.size());
    for (int reel = 0; reel < line.length; ++reel) {
      const int32_t row = rowsOfLine[reel];
      if (row < 0 || row >= rows) {
        throw std::invalid_argument(name + " crosses row " + std::to_string(row) + " on reel " +
                                    std::to_string(reel + 1) + "; the grid has " +
                                    std::to_string(rows) + " rows");
      }
      line.row[reel] = static_cast<int8_t>(row);
      // Row 2 on reel 3 becomes 2 * kStride + 3, letting evaluation fetch the cell with one index.
      line.cell[reel] = static_cast<uint8_t>(row * Grid::kStride + reel);
    }
    set.lines_.push_back(line);
  }
  return set;
}

}  // namespace Game::Math
