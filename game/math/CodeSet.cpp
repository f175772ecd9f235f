/*
 * Builds the bit mask behind Contains, one range-checked code at a time.
 */
#include "game/math/CodeSet.h"

#include <stdexcept>
#include <string>

namespace Game::Math {

CodeSet::CodeSet(std::span<const int32_t> codes) {
  for (int32_t code : codes) Add(code);
}

void CodeSet::Add(int32_t code) {
  if (code < 0 || code > kMaxSymbolCode) {
    throw std::out_of_range("symbol code " + std::to_string(code) + " is outside 0.." +
                            std::to_string(kMaxSymbolCode));
  }
  // The check above keeps the shift below 64, where it is defined; code 5 sets bit value 32.
  mask_ |= uint64_t{1} << code;
}

}  // namespace Game::Math
