/*
 * Looks for a five-symbol result without the wild code, stopping at the first one found; an empty
 * list gives false.
 */
#include "game/math/WinTier.h"

namespace Game::Math {

bool IsFiveOfKind(std::span<const LineResult> results, int32_t wildCode) {
  for (const LineResult& r : results) {
    if (r.count != 5) continue;
    bool anyWild = false;
    for (int i = 0; i < 5 && !anyWild; ++i) anyWild = r.paylineSymbols[i] == wildCode;
    if (!anyWild) return true;
  }
  return false;
}

}  // namespace Game::Math
