#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Outcome of a game played, for analytics; none omits the result.
enum class GameResult : int32_t {
  won = 0,
  lost = 1,
  push = 2,
  none = 3,
};

}  // namespace Game::GlobalConstants
