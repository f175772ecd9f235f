#pragma once
#include <vector>

namespace Game::SlotEngine {

// The strip of one reel from its first to its last position.
template <class T>
struct ReelSetupData {
  std::vector<T> symbols;
};

}  // namespace Game::SlotEngine
