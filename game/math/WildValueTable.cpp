/*
 * Keeps wild values per code together with a bit mask of the codes at 1 or more; both must change
 * together.
 */
#include "game/math/WildValueTable.h"

namespace Game::Math {

void WildValueTable::Reset(const SymbolTable& symbols) {
  wildCodes_ = 0;
  for (int32_t code = 0; code <= kMaxSymbolCode; ++code) {
    values_[code] = symbols.WildValue(code);
    wildCodes_ |= uint64_t{values_[code] >= 1} << code;
  }
}

void WildValueTable::ChangeWildX(int32_t x, int32_t code, Grid& grid) {
  if (code == -1) {
    for (int32_t& v : values_) v = v > 0 ? x : v;
    // With x of 1 or more the same codes stay wild, so the mask only changes when x drops below 1.
    if (x < 1) wildCodes_ = 0;
  } else if (static_cast<uint32_t>(code) <= uint32_t{kMaxSymbolCode}) {
    values_[code] = x;
    wildCodes_ = (wildCodes_ & ~(uint64_t{1} << code)) | uint64_t{x >= 1} << code;
  }
  for (int row = 0; row < grid.Rows(); ++row) {
    for (int reel = 0; reel < grid.Reels(); ++reel) {
      Cell& cell = grid.At(row, reel);
      // Cells are tested by their own wild value, which may differ from the table's.
      if (code == -1 ? cell.isWild > 0 : cell.code == code) cell.isWild = x;
    }
  }
}

}  // namespace Game::Math
