#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Backdrop drawn behind a symbol.
enum class BackGroundType : int32_t {
  NONE = 0,
  Base = 1,
  Girl = 2,
  Gold = 3,
};

}  // namespace Game::GlobalConstants
