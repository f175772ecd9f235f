#pragma once
#include <cstdint>

namespace Game::Data {

// One bet tier: the experience a spin earns from this bet per line upwards.
struct GCWiseXPData {
  int32_t goldCoin = 0;  // smallest bet of the tier
  float xp = 0;          // experience per spin
};

}  // namespace Game::Data
