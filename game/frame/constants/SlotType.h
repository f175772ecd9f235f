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

// The slot's name as the player reads it ("Brew Haul"); the wallet journal keeps a free-spin run
// under it.
constexpr const char* SlotTitle(SlotType slot) {
  switch (slot) {
    case SlotType::GrillKing:
      return "Grill King";
    case SlotType::BrewHaul:
      return "Brew Haul";
    case SlotType::FiestaParade:
      return "Fiesta Parade";
    default:
      return "the slot";
  }
}

}  // namespace Game::GlobalConstants
