#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace Game::SlotEngine {

// Authoring record: wild images per wild value.
struct WildIconData {
  int32_t isIconWild = 0;
  std::vector<std::string> wildImages;  // image asset names
};

}  // namespace Game::SlotEngine
