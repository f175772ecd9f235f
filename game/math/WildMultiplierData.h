#pragma once
#include <cstdint>

namespace Game::Math {

// One FiestaParade free-spin option's all-wins multiplier. totalWilds documents the option (the
// wilds on its strips) and is not read by the rules.
struct WildMultiplierData {
  int32_t totalWilds = 0;
  int32_t multiplier = 0;
};

}  // namespace Game::Math
