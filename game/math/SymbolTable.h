#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "game/math/CodeSet.h"
#include "game/math/Limits.h"

namespace Game::Math {

// The math's view of a theme's symbols: which code is the wild, which codes are named wild, and
// the wild value each code carries when placed from the symbol table.
class SymbolTable {
 public:
  struct Member {
    int32_t code;
    std::string_view name;  // the code enumeration's member name
  };

  SymbolTable() = default;
  // From the code enumeration's members: the wild code is the member named exactly "WILD", and a
  // code is named wild when its name is "wild" in any letter case. Throws std::invalid_argument
  // when no member is named "WILD" or a code is outside 0..kMaxSymbolCode.
  static SymbolTable FromMembers(std::span<const Member> members);

  // Records the symbol table's wild value of `code` (0 = not a wild).
  void SetWildValue(int32_t code, int32_t isWild);

  int32_t WildCode() const { return wildCode_; }
  bool IsNamedWild(int32_t code) const { return namedWild_.Contains(code); }
  const CodeSet& NamedWilds() const { return namedWild_; }
  // Wild value of `code` as the symbol table gives it; 0 for codes without an entry.
  int32_t WildValue(int32_t code) const {
    return static_cast<uint32_t>(code) <= static_cast<uint32_t>(kMaxSymbolCode) ? wildValue_[code]
                                                                                : 0;
  }

 private:
  int32_t wildCode_ = -1;
  CodeSet namedWild_;
  std::array<int32_t, kMaxSymbolCode + 1> wildValue_{};
};

}  // namespace Game::Math
