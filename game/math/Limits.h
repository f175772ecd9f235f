#pragma once

namespace Game::Math {

// Fixed bounds let evaluation run on flat arrays with no allocation.
inline constexpr int kMaxReels = 6;
inline constexpr int kMaxRows = 4;
inline constexpr int kMaxCells = kMaxReels * kMaxRows;
// Sets of paylines are 64-bit masks.
inline constexpr int kMaxLines = 64;
// Symbol codes are small enum values; sets of codes are 64-bit masks.
inline constexpr int kMaxSymbolCode = 63;

}  // namespace Game::Math
