#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// Whether account linking is forced.
enum class IsFacebookForceLink : int32_t {
  False = 0,
  True = 1,
};

}  // namespace Game::GlobalConstants
