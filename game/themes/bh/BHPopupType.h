#pragma once
#include <cstdint>

namespace Game::BH {

// BrewHaul's popups.
enum class BHPopupType : int32_t {
  FreeSpin = 0,
  Congratulation = 1,
};

}  // namespace Game::BH
