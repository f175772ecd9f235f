#pragma once
#include <array>
#include <cstdint>

#include "game/math/Grid.h"
#include "game/math/Limits.h"
#include "game/math/SymbolTable.h"

namespace Game::Math {

// The wild value of every code on a run's fixed strip positions, as GrillKing's ingredient wilds
// and rewards change it. Positions replaced at each spin start carry wild value 0 whatever the
// table says: the replacement puts fresh cells there.
class WildValueTable {
 public:
  WildValueTable() = default;
  // The symbol table's wild values, as strips are built at a run's start.
  explicit WildValueTable(const SymbolTable& symbols) { Reset(symbols); }

  void Reset(const SymbolTable& symbols);

  // Wild value of a fixed position showing `code` (0 outside 0..kMaxSymbolCode).
  int32_t Of(int32_t code) const {
    return static_cast<uint32_t>(code) <= uint32_t{kMaxSymbolCode} ? values_[code] : 0;
  }

  // Bit c set when code c has a wild value of 1 or more.
  uint64_t WildCodes() const { return wildCodes_; }

  // ChangeWildX(x, code): every entry and grid cell holding `code` gets wild value x; with code
  // -1, every entry and grid cell whose wild value is above 0 does.
  void ChangeWildX(int32_t x, int32_t code, Grid& grid);

 private:
  std::array<int32_t, kMaxSymbolCode + 1> values_{};
  uint64_t wildCodes_ = 0;
};

}  // namespace Game::Math
