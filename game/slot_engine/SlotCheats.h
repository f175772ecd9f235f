#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Game::SlotEngine {

// The developer's forced outcomes, set from the command line (--cheat-grid "R0;R1;R2",
// --cheat-extra CODE) and read by the theme scenes when they start. Empty: cheat mode stays off.
class SlotCheats {
 public:
  // Rows top to bottom separated by ';', cells separated by ',' (a code's number or its name).
  static inline std::string grid;
  // The extra reel's forced code (a number or a name).
  static inline std::string extra;

  // The grid's cells as written, rows of tokens; none when no grid is set. Throws
  // std::invalid_argument naming the fault when the rows are not `rows` x `reels`.
  static std::optional<std::vector<std::vector<std::string>>> GridRows(int rows, int reels);
  // A token as a code: a number, or the index of `name` in `names`; throws
  // std::invalid_argument ("unknown symbol X") otherwise.
  static int CodeOf(const std::string& token, const std::vector<std::string>& names);
};

}  // namespace Game::SlotEngine
