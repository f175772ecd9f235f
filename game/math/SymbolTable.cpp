/*
 * Builds the lookup from symbol codes to wildness in two steps: FromMembers finds the wild codes
 * by name, then SetWildValue fills in the numeric values. The two are independent, so setting a
 * value changes neither the wild code nor the named wilds.
 */
#include "game/math/SymbolTable.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <string>

namespace Game::Math {
namespace {
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // The cast matters because std::tolower is undefined for negative char values.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}
}  // namespace

SymbolTable SymbolTable::FromMembers(std::span<const Member> members) {
  SymbolTable table;
  for (const Member& m : members) {
    if (m.code < 0 || m.code > kMaxSymbolCode) {
      throw std::invalid_argument("symbol code " + std::string(m.name) + " = " +
                                  std::to_string(m.code) + " is outside 0.." +
                                  std::to_string(kMaxSymbolCode));
    }
    // Both tests can match one member: "WILD" sets the wild code and joins the named wilds, while
    // "Wild" only joins them.
    if (m.name == "WILD") table.wildCode_ = m.code;
    if (EqualsIgnoreCase(m.name, "wild")) table.namedWild_.Add(m.code);
  }
  if (table.wildCode_ < 0) throw std::invalid_argument("no symbol code is named WILD");
  return table;
}

void SymbolTable::SetWildValue(int32_t code, int32_t isWild) {
  if (code < 0 || code > kMaxSymbolCode) {
    throw std::out_of_range("symbol code " + std::to_string(code) + " is outside 0.." +
                            std::to_string(kMaxSymbolCode));
  }
  wildValue_[code] = isWild;
}

}  // namespace Game::Math
