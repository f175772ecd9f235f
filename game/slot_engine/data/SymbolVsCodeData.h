#pragma once
#include <cstdint>
#include <string>

namespace Game::SlotEngine {

// One symbol of a theme's catalogue. C = code enum, N = name enum, T = backdrop enum.
template <class C, class N, class T>
struct SymbolVsCodeData {
  C symbolCode{};
  N symbolName{};
  T backGroundType{};
  std::string sprite;  // name of the symbol's image asset
  int32_t isWild = 0;  // 0 = not a wild, 1 or more = a wild with this win multiplier
};

}  // namespace Game::SlotEngine
