#pragma once
#include <cstdint>

namespace Game::GlobalConstants {

// The slot theme of the current scene.
enum class SlotType : int32_t {
  GrillKing = 0,
  BrewHaul = 1,
  FiestaParade = 2,
  None = 3,
};

}  // namespace Game::GlobalConstants
