#pragma once
#include <cstdint>

namespace Game::SlotEngine {

// Authoring record: a cell by row and column.
struct ReelHighlightData {
  int32_t rawNo = 0;
  int32_t columnNo = 0;
};

}  // namespace Game::SlotEngine
