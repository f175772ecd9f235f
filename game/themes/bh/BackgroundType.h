#pragma once
#include <cstdint>

namespace Game::BH {

// BrewHaul's village: day in the base game, night in free spins.
enum class BackgroundType : int32_t {
  Day = 0,
  Night = 1,
};

}  // namespace Game::BH
