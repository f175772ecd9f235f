#pragma once
#include <cstdint>
#include <vector>

namespace Game::SlotEngine {

// Plain free-spin record; themes that collect ingredients keep their own.
template <class T>
struct FreeSpinData {
  std::vector<T> collectedIngrediants;
  int32_t freeSpinLeft = 0;
  int32_t ingrediantsLeft = 0;
};

}  // namespace Game::SlotEngine
