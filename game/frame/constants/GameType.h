#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Kind of game played, for analytics.
enum class GameType : int32_t {
  Slots = 0,
  SpinWheel = 1,
};

}  // namespace Game::GlobalConstants
