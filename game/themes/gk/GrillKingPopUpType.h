/*
 * Numbers the popup kinds that GrillKingPopUpHandler compares with its list entries to pick a
 * popup.
 */
#pragma once
#include <cstdint>

namespace Game::GK {

// GrillKing's popups by purpose.
enum class GrillKingPopUpType : int32_t {
  BigWin = 0,
  MegaWin = 1,
  EpicWin = 2,
  FreeSpinStart = 3,
  FreeSpinIncreament0 = 4,
  FreeSpinIncreament1 = 5,
  FreeSpinIncreament2 = 6,
  FreeSpinEnd = 7,
  JackpotWon = 8,
};

}  // namespace Game::GK
