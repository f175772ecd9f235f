#pragma once
#include <cstdint>
#include <vector>

namespace Game::Math {

// One payline as authored: for each reel from left to right, the row index the line crosses.
struct Payline {
  std::vector<int32_t> payLine;

  bool operator==(const Payline&) const = default;
};

}  // namespace Game::Math
