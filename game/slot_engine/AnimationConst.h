/*
 * Shares the animator names as constants, so the code that fires them cannot drift apart in
 * spelling.
 */
#pragma once

namespace Game::SlotEngine {

// State and trigger names of the slot's animation players.
struct AnimationConst {
  static constexpr const char* ANIMATE_SYMBOL = "StartAnimation";
  static constexpr const char* STOP_ANIMATING_SYMBOL = "StopAnimation";
  static constexpr const char* RESET = "Reset";
  // BaseReelAnimator uses this both as a state to play and as a trigger to fire.
  static constexpr const char* IDLE = "Idle";
  static constexpr const char* FIVE_OF_KIND = "FiveOfKind";
  static constexpr const char* BIG_WIN = "BigWin";
  static constexpr const char* BIG_MEGA_WIN = "BigMegaWin";
  static constexpr const char* BIG_MEGA_EPIC_WIN = "BigMegaEpicWin";
};

}  // namespace Game::SlotEngine
