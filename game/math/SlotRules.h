#pragma once
#include <cstdint>

#include "game/math/CodeSet.h"

namespace Game::Math {

// What a theme's game class fixes about evaluating its grids (code, not data): its scatter, the
// payline ignore lists of both modes, and how the scatter result is used.
struct SlotRules {
  // Scatters anywhere on a grid that unlock free spins (and retrigger them where a theme does).
  static constexpr int kScattersToUnlock = 3;
  // Free spins every run starts with.
  static constexpr int32_t kFreeSpinsPerRun = 10;

  int32_t scatterCode = -1;
  CodeSet ignoreBase;               // payline ignore list in the base game
  CodeSet ignoreFree;               // ... and in free spins
  bool scatterPaid = false;         // the scatter result pays from the pay table by its count
  bool scatterInFreeSpins = false;  // a scatter result is built in free spins too
};

}  // namespace Game::Math
