#pragma once
#include "game/frame/Singleton.h"

namespace Game::SlotEngine {

// "TAP SPIN TO SKIP" between the reels and the panel while a long presentation (the scatter
// lead-in to free spins) waits on nothing but time, so the player knows a tap moves on.
class WinSkipHint : public Utility::Singleton<WinSkipHint> {
 public:
  static constexpr const char* kText = "TAP SPIN TO SKIP";
  // Shows or hides the hint (its object).
  static void SetShown(bool shown);
  static bool Shown();
};

}  // namespace Game::SlotEngine
