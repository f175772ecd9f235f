#pragma once
#include <cstdint>
#include <span>

#include "game/math/LineResult.h"

namespace Game::Math {

// Win presentation tier of a spin's win.
enum class WinTier : int32_t { None = 0, Big = 1, Mega = 2, Epic = 3 };

// Big above 100,000 GC, mega above 175,000, epic above 350,000; none at 100,000 or less.
inline WinTier WinTierFor(int32_t totalWonCoin) {
  if (totalWonCoin > 350000) return WinTier::Epic;
  if (totalWonCoin > 175000) return WinTier::Mega;
  if (totalWonCoin > 100000) return WinTier::Big;
  return WinTier::None;
}

// True when some result has exactly 5 symbols and none of them is the wild code.
inline bool IsFiveOfKind(std::span<const LineResult> results, int32_t wildCode) {
  for (const LineResult& r : results) {
    if (r.count != 5) continue;
    bool anyWild = false;
    for (int i = 0; i < 5 && !anyWild; ++i) anyWild = r.paylineSymbols[i] == wildCode;
    if (!anyWild) return true;
  }
  return false;
}

}  // namespace Game::Math
