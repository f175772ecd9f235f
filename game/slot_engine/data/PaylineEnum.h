#pragma once
#include <vector>

namespace Game::SlotEngine {

// A row of symbol codes, one per reel: grids held as rows of codes, and fixed test grids.
template <class T>
struct PaylineEnum {
  std::vector<T> payLine;
};

}  // namespace Game::SlotEngine
