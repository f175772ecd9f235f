#include "game/math/WinTier.h"

namespace Game::Math {

WinTier WinTierFor(int32_t totalWonCoin) {
  if (totalWonCoin > 350000) return WinTier::Epic;
  if (totalWonCoin > 175000) return WinTier::Mega;
  if (totalWonCoin > 100000) return WinTier::Big;
  return WinTier::None;
}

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
