#pragma once
#include <cstdint>

namespace Game::SlotEngine {

// One candidate of a weighted replacement.
template <class T>
struct WeightSymbol {
  T symbol{};
  int32_t weight = 0;
};

}  // namespace Game::SlotEngine
