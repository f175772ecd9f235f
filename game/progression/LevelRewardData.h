#pragma once
#include <cstdint>

namespace Game::Data {

// One level of the level table.
struct LevelRewardData {
  float xpRequired = 0;
  int32_t reWardGC = 0;  // paid when this level is left upwards
};

}  // namespace Game::Data
