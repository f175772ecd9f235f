#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// State of a game played, for analytics.
enum class GameStatus : int32_t {
  started = 0,
  finished = 1,
  error = 2,
};

}  // namespace Game::GlobalConstants
