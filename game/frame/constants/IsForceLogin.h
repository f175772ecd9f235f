#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Login flag exchanged with the backend; it has no member 0.
enum class IsForceLogin : int32_t {
  True = 1,
  False = 2,
};

}  // namespace Game::GlobalConstants
