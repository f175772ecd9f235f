#pragma once
#include <memory>
#include <vector>

#include "game/brisk/modules/ModuleConfig.h"

namespace BriskTools {

// The data asset listing the module assets the game starts with, in set-up order.
struct GameConfig {
  std::vector<std::shared_ptr<ModuleConfig<>>> allConfigs;
};

}  // namespace BriskTools
